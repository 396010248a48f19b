// What a view asks of the model: the window system's answers that it shows (the dialog units,
// a label's text without its '&' marks, a message box's buttons). The view decides none of
// them itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/Templates.h"
#include "platform/WinDefs.h"
#include "platform/model/View.h"

namespace mfx::model {

// Pixel arithmetic as Windows does it: a * b / c rounded half away from zero.
int MulDiv(int a, int b, int c);

// The dialog base units of the template's font as the view measures it.
BaseUnits DialogBaseUnits(const DialogTemplate& tmpl);

// The letter that a text underlines with '&', upper case, or 0 ("&&" is '&' itself).
char Mnemonic(std::string_view text);
// The text as a label draws it: each '&' marks the next character, "&&" is '&'.
std::string ShownText(std::string_view text);

// A message box's buttons (MB_OK to MB_RETRYCANCEL; another type is MB_OK), as the ids they
// answer, and the id that Escape answers, 0 when Escape does nothing: a box without Cancel
// takes no Escape, except that OK alone answers it.
struct MessageBoxButtons {
    std::vector<int> ids;
    int escape = 0;
};
MessageBoxButtons ButtonsOf(UINT type);

} // namespace mfx::model
