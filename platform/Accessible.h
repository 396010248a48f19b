// What a screen reader says of a dialog's controls beyond their own texts. The ui layer names
// the controls whose text names nothing (an edit field, a list) once, after they exist (in
// OnInitDialog), and relates a label on the screen to the control it labels; each backend
// hands that to its platform's accessibility layer (AT-SPI through Qt, MSAA on Win32).
//
// Every backend also keeps a static icon silent (it is a picture without a name).
#pragma once

#include <string_view>

#include "platform/Wnd.h"

namespace mfx {

// The name a screen reader speaks for the control, before its role.
void SetAccessibleName(CWnd& control, std::string_view name);

// What the control holds, spoken after its name and role (for instance a list's columns).
void SetAccessibleDescription(CWnd& control, std::string_view description);

// The static text of the control's dialog whose text is labelText (as in the template, the
// '&' included) labels the control: a screen reader names the control after it. Nothing
// happens when the dialog has no such text.
void SetAccessibleLabel(CWnd& control, std::string_view labelText);

} // namespace mfx
