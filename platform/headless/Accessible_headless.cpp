// The headless backend keeps what the program said for screen readers, for the ui tests to read.
// A label is taken only when the control's dialog has a static text of that text, as on every
// backend.
#include "platform/headless/Accessible_headless.h"

#include <map>

#include "platform/Accessible.h"
#include "platform/model/Model.h"

namespace mfx {

namespace headless {

namespace {

std::map<HWND, AccessibleText>& Texts() {
    static std::map<HWND, AccessibleText> texts;
    return texts;
}

} // namespace

AccessibleText AccessibleOf(HWND control) {
    const auto it = Texts().find(control);
    return it != Texts().end() ? it->second : AccessibleText{};
}

void ResetAccessible() {
    Texts().clear();
}

} // namespace headless

void SetAccessibleName(CWnd& control, std::string_view name) {
    if (control.m_hWnd != nullptr) {
        headless::Texts()[control.m_hWnd].name = name;
    }
}

void SetAccessibleDescription(CWnd& control, std::string_view description) {
    if (control.m_hWnd != nullptr) {
        headless::Texts()[control.m_hWnd].description = description;
    }
}

void SetAccessibleLabel(CWnd& control, std::string_view labelText) {
    const WindowHandle* r = model::Record(control.m_hWnd);
    const WindowHandle* dialog = r != nullptr ? model::Record(r->parent) : nullptr;
    if (dialog == nullptr) {
        return;
    }
    for (HWND child : dialog->children) {
        const WindowHandle* c = model::Record(child);
        if (c != nullptr && c->kind == WindowKind::Static && c->text == labelText) {
            headless::Texts()[control.m_hWnd].label = labelText;
            return;
        }
    }
}

} // namespace mfx
