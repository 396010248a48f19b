// Dialogs: windows and controls made from the templates, the creation order of
// CreateDialogIndirect, DoModal around the backend's modal loop, EndDialog, and the dialog
// manager's default window procedure.
#include <algorithm>
#include <charconv>

#include "platform/Resources.h"
#include "platform/Styles.h"
#include "platform/WinApp.h"
#include "platform/model/Model.h"

namespace mfx::model {

namespace {

long ToPixelsX(int du, BaseUnits units) {
    return MulDiv(du, units.x, 4);
}
long ToPixelsY(int du, BaseUnits units) {
    return MulDiv(du, units.y, 8);
}

WindowKind KindOf(std::string_view className) {
    if (className == "EDIT") {
        return WindowKind::Edit;
    }
    if (className == "COMBOBOX") {
        return WindowKind::ComboBox;
    }
    if (className == "LISTBOX") {
        return WindowKind::ListBox;
    }
    if (className == "BUTTON") {
        return WindowKind::Button;
    }
    if (className == "STATIC") {
        return WindowKind::Static;
    }
    return WindowKind::Other;
}

HWND AddWindow(std::unique_ptr<WindowHandle> record) {
    World& w = TheWorld();
    w.windows.push_back(std::move(record));
    return w.windows.back().get();
}

void AddControl(HWND dialog, const ControlTemplate& c, BaseUnits units) {
    auto r = std::make_unique<WindowHandle>();
    r->kind = KindOf(c.className);
    r->className = std::string(c.className);
    r->id = c.id;
    r->style = c.style;
    r->exStyle = c.exStyle;
    r->parent = dialog;
    r->text = std::string(c.text);
    r->visible = (c.style & style::kVisible) != 0;
    r->enabled = (c.style & style::kDisabled) == 0;
    r->rect = {ToPixelsX(c.x, units), ToPixelsY(c.y, units), ToPixelsX(c.x + c.cx, units),
               ToPixelsY(c.y + c.cy, units)};
    if (r->kind == WindowKind::Static && (c.style & style::kSsTypeMask) == style::kSsIcon) {
        // The text names the icon resource by number; anything else shows no icon.
        UINT iconId = 0;
        const auto [end, error] =
            std::from_chars(c.text.data(), c.text.data() + c.text.size(), iconId);
        if (error == std::errc() && end == c.text.data() + c.text.size()) {
            r->bigIcon = LoadIcon(iconId);
        }
        r->text.clear();
    }
    const bool isDefault =
        r->kind == WindowKind::Button && (c.style & style::kBsTypeMask) == style::kBsDefPushButton;
    const int id = r->id;
    HWND control = AddWindow(std::move(r));
    WindowHandle* d = Record(dialog);
    d->children.push_back(control);
    if (isDefault) {
        d->defaultId = id;
    }
}

void CentreOver(HWND hwnd, HWND owner) {
    WindowHandle* r = Record(hwnd);
    const long width = r->rect.right - r->rect.left;
    const long height = r->rect.bottom - r->rect.top;
    RECT area = TheView().WorkArea();
    if (IsLive(owner) && Record(owner)->visible && !Record(owner)->minimized) {
        area = Record(owner)->rect;
    }
    const long left = area.left + (area.right - area.left - width) / 2;
    const long top = area.top + (area.bottom - area.top - height) / 2;
    r->rect = {left, top, left + width, top + height};
    r->centred = true;
}

} // namespace

HWND CreateDialogWindow(CDialog& dialog, const DialogTemplate& tmpl, HWND owner, bool modal) {
    World& w = TheWorld();
    const BaseUnits units = TheView().DialogBaseUnits(tmpl);
    auto record = std::make_unique<WindowHandle>();
    record->kind = WindowKind::Dialog;
    record->className = "#32770";
    record->style = tmpl.style & ~style::kVisible;
    record->exStyle = tmpl.exStyle;
    record->owner = owner;
    record->text = std::string(tmpl.caption);
    record->dialogTemplate = &tmpl;
    record->modal = modal;
    long left = ToPixelsX(tmpl.x, units);
    long top = ToPixelsY(tmpl.y, units);
    if (IsLive(owner) && (tmpl.style & style::kDsAbsAlign) == 0) {
        left += Record(owner)->rect.left;
        top += Record(owner)->rect.top;
    }
    record->rect = {left, top, left + ToPixelsX(tmpl.cx, units), top + ToPixelsY(tmpl.cy, units)};
    HWND hwnd = AddWindow(std::move(record));
    if (tmpl.menuId != 0) {
        if (const MenuTemplate* menu = FindMenuTemplate(tmpl.menuId)) {
            Record(hwnd)->menu = MenuFromTemplate(*menu, hwnd);
        }
    }
    if (!dialog.Attach(hwnd)) {
        Record(hwnd)->destroyed = true;
        return nullptr;
    }
    TheView().DialogCreated(hwnd);

    CREATESTRUCT cs;
    cs.hwndParent = owner;
    cs.x = static_cast<int>(Record(hwnd)->rect.left);
    cs.y = static_cast<int>(Record(hwnd)->rect.top);
    cs.cx = static_cast<int>(Record(hwnd)->rect.right - Record(hwnd)->rect.left);
    cs.cy = static_cast<int>(Record(hwnd)->rect.bottom - Record(hwnd)->rect.top);
    cs.style = Record(hwnd)->style;
    cs.dwExStyle = Record(hwnd)->exStyle;
    cs.lpszName = Record(hwnd)->text.c_str();
    cs.lpszClass = "#32770";
    if (Deliver(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        Destroy(hwnd);
        return nullptr;
    }
    // A program that ended its process in WM_CREATE gets no further messages.
    if (w.exitRequested || !IsLive(hwnd)) {
        return nullptr;
    }
    Deliver(hwnd, WM_SIZE, SIZE_RESTORED, ClientSize(*Record(hwnd)));
    Deliver(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<unsigned>(cs.x), static_cast<unsigned>(cs.y)));
    if (!IsLive(hwnd) || w.exitRequested) {
        return nullptr;
    }
    for (const ControlTemplate& c : tmpl.controls) {
        AddControl(hwnd, c, units);
    }
    TheView().ControlsCreated(hwnd);

    const bool hiddenBefore = !Record(hwnd)->visible;
    const LRESULT wantsFocus =
        Deliver(hwnd, WM_INITDIALOG, reinterpret_cast<WPARAM>(FirstTabStop(hwnd)), 0);
    if (!IsLive(hwnd) || w.exitRequested) {
        return nullptr;
    }
    if (wantsFocus != 0) {
        if (HWND first = FirstTabStop(hwnd)) {
            ChangeFocus(first);
        }
    }
    WindowHandle* r = Record(hwnd);
    const bool moved = r->rect.left != cs.x || r->rect.top != cs.y;
    const bool placed =
        moved || tmpl.x != 0 || tmpl.y != 0 ||
        (tmpl.style & (style::kDsCenter | style::kDsCenterMouse | style::kDsAbsAlign)) != 0;
    if (hiddenBefore && !r->visible && !placed && (owner == nullptr || modal)) {
        CentreOver(hwnd, owner);
        TheView().Changed(hwnd, Aspect::Shown);
    }
    if ((tmpl.style & style::kVisible) != 0 && !r->visible) {
        Show(hwnd, SW_SHOWNORMAL);
    }
    return IsLive(hwnd) ? hwnd : nullptr;
}

LRESULT DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowHandle& r = *Record(hwnd);
    switch (message) {
    case DM_GETDEFID: {
        int id = r.defaultId;
        if (id == 0) {
            for (HWND c : r.children) {
                if (IsPushButton(c) &&
                    (Record(c)->style & style::kBsTypeMask) == style::kBsDefPushButton) {
                    id = Record(c)->id;
                    break;
                }
            }
        }
        if (id == 0) {
            return 0;
        }
        return static_cast<LRESULT>(MAKELPARAM(static_cast<unsigned>(id), DC_HASDEFID));
    }
    case style::kDmSetDefId:
        r.defaultId = static_cast<int>(wParam);
        return TRUE;
    case WM_CLOSE:
        // The dialog manager turns the close box into Cancel.
        Post(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
             reinterpret_cast<LPARAM>(FindChild(hwnd, IDCANCEL)));
        return 0;
    case WM_SETFOCUS:
        if (IsLive(r.focus) && TheWorld().focus != r.focus) {
            ChangeFocus(r.focus);
        }
        return 0;
    case WM_INITDIALOG:
        return TRUE;
    default:
        return SystemDefault(hwnd, message, wParam, lParam);
    }
}

} // namespace mfx::model

namespace mfx {

using namespace model;

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    const DialogTemplate* tmpl = FindDialogTemplate(nIDTemplate);
    if (tmpl == nullptr || m_hWnd != nullptr) {
        return FALSE;
    }
    m_nIDTemplate = nIDTemplate;
    m_pParentWnd = pParentWnd;
    HWND owner = pParentWnd != nullptr ? TopLevelOf(pParentWnd->m_hWnd) : nullptr;
    return CreateDialogWindow(*this, *tmpl, owner, false) != nullptr ? TRUE : FALSE;
}

INT_PTR CDialog::DoModal() {
    const DialogTemplate* tmpl = FindDialogTemplate(m_nIDTemplate);
    if (tmpl == nullptr || m_hWnd != nullptr) {
        return -1;
    }
    HWND owner = nullptr;
    if (m_pParentWnd != nullptr) {
        owner = m_pParentWnd->m_hWnd;
    } else if (CWnd* main = AfxGetMainWnd()) {
        owner = main->m_hWnd;
    }
    owner = IsLive(owner) ? TopLevelOf(owner) : nullptr;
    bool reenableOwner = false;
    if (owner != nullptr && Record(owner)->enabled) {
        Enable(owner, false);
        reenableOwner = true;
    }
    HWND ownerFocus = owner != nullptr ? Record(owner)->focus : nullptr;

    HWND hwnd = CreateDialogWindow(*this, *tmpl, owner, true);
    INT_PTR result = -1;
    if (hwnd != nullptr) {
        WindowHandle* r = Record(hwnd);
        if (!r->endRequested) {
            Show(hwnd, SW_SHOWNORMAL); // the modal loop shows the dialog
        }
        if (!r->endRequested && IsLive(hwnd)) {
            TheView().RunModalLoop(hwnd);
        }
        result = r->endRequested ? r->endResult : -1;
    }
    if (reenableOwner) {
        Enable(owner, true);
    }
    if (IsLive(owner)) {
        ChangeFocus(IsLive(ownerFocus) ? ownerFocus : owner);
    }
    if (m_hWnd != nullptr) {
        DestroyWindow();
    }
    return result;
}

void CDialog::EndDialog(int nResult) {
    if (!IsLive(m_hWnd)) {
        return;
    }
    WindowHandle* r = Record(m_hWnd);
    // EndDialog hides the window without WM_SHOWWINDOW, modal or modeless.
    r->visible = false;
    TheView().Changed(m_hWnd, Aspect::Shown);
    if (r->modal) {
        r->endRequested = true;
        r->endResult = nResult;
        TheView().EndModalLoop(m_hWnd);
    }
}

} // namespace mfx
