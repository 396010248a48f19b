// What this program last put on the clipboard by itself (the converter's Copy, a table's Copy),
// so that the converter's automatic paste can tell its own copy from what others put there.
#pragma once

#include <string_view>

#include "platform/Wnd.h"

// Replaces the clipboard's contents with the text (the owner window opens and empties it) and
// remembers it as the program's own copy. Nothing is remembered when the clipboard refuses.
void CopyAsOwn(mfx::CWnd& owner, std::string_view text);

// Whether the clipboard, whose text is given, still holds this program's last copy: the same
// text, and no change of the clipboard since (another program copying the same text counts
// as a change).
bool IsOwnCopy(std::string_view clipboardText);
