// What this program last put on the clipboard by itself (the converter's Copy, a table's Copy),
// so that the converter's automatic paste can tell its own copy from what others put there.
#pragma once

#include <string_view>

// Called once a copy has been handed to the clipboard and the clipboard is closed again.
void NoteOwnCopy(std::string_view text);

// Whether the clipboard, whose text is given, still holds this program's last copy: the same
// text, and no change of the clipboard since (another program copying the same text counts
// as a change).
bool IsOwnCopy(std::string_view clipboardText);
