// Dialogs: windows and controls made from the templates, the creation order of
// CreateDialogIndirect, DoModal around the backend's modal loop, EndDialog, and the dialog
// manager's default window procedure.
#include <algorithm>
#include <charconv>

#include "platform/Messages.h"
#include "platform/Placement.h"
#include "platform/Resources.h"
#include "platform/Styles.h"
#include "platform/WinApp.h"
#include "platform/model/Model.h"

namespace mfx::model {

namespace {

// Dialog units are relative to the font: a horizontal unit is a quarter of the base width. With
// units.x = 6, 50 units give 50 * 6 / 4 = 75 pixels.
long ToPixelsX(int du, BaseUnits units) {
    return MulDiv(du, units.x, 4);
}
// A vertical unit is an eighth of the base height: with units.y = 13, 16 units give 26 pixels.
long ToPixelsY(int du, BaseUnits units) {
    return MulDiv(du, units.y, 8);
}

// The button type is a number held in the masked bits, not a set of flags, so it is compared
// whole. The window must have a record, since r is not tested for null.
bool IsDefaultButton(HWND hwnd) {
    const WindowHandle* r = Record(hwnd);
    return r->kind == WindowKind::Button &&
           (r->style & style::kBsTypeMask) == style::kBsDefPushButton;
}

// The world's list takes ownership, and the returned handle is the record's own address. Records
// are added at the end, which HandleKey relies on when it searches backwards for the newest
// window.
HWND AddWindow(std::unique_ptr<WindowHandle> record) {
    World& w = TheWorld();
    w.windows.push_back(std::move(record));
    return w.windows.back().get();
}

void AddControl(HWND dialog, const ControlTemplate& c, BaseUnits units) {
    auto r = std::make_unique<WindowHandle>();
    r->kind = KindOf(c.className);
    r->id = c.id;
    r->style = c.style;
    r->parent = dialog;
    r->text = std::string(c.text);
    r->visible = (c.style & style::kVisible) != 0;
    r->enabled = (c.style & style::kDisabled) == 0;
    r->rect = {ToPixelsX(c.x, units), ToPixelsY(c.y, units), ToPixelsX(c.x + c.cx, units),
               ToPixelsY(c.y + c.cy, units)};
    if (r->kind == WindowKind::Static && (c.style & style::kSsTypeMask) == style::kSsIcon) {
        // An icon control is as large as the icon, whatever the template says, as Win32 sizes it.
        r->rect.right = r->rect.left + GetSystemMetrics(SM_CXICON);
        r->rect.bottom = r->rect.top + GetSystemMetrics(SM_CYICON);
        // The text names the icon resource by number; anything else shows no icon.
        UINT iconId = 0;
        const auto [end, error] =
            std::from_chars(c.text.data(), c.text.data() + c.text.size(), iconId);
        if (error == std::errc() && end == c.text.data() + c.text.size()) {
            r->bigIcon = LoadIcon(iconId);
        }
        r->text.clear();
    }
    HWND control = AddWindow(std::move(r));
    Record(dialog)->children.push_back(control);
    if (IsDefaultButton(control)) {
        Record(dialog)->defaultId = c.id;
    }
}

// Centres the window by its window rectangle (platform/Placement.h); the records hold what is
// inside the frames, which the view tells.
void CentreOver(HWND hwnd, HWND owner) {
    WindowHandle* r = Record(hwnd);
    const FrameWidths frame = TheView().FrameOf(hwnd);
    const long width = r->rect.right - r->rect.left;
    const long height = r->rect.bottom - r->rect.top;
    const RECT work = TheView().WorkArea();
    RECT area = work;
    if (IsLive(owner) && Record(owner)->visible && !Record(owner)->minimized) {
        const FrameWidths around = TheView().FrameOf(owner);
        const RECT& o = Record(owner)->rect;
        area = {o.left - around.left, o.top - around.top, o.right + around.right,
                o.bottom + around.bottom};
    }
    const POINT outer = CentredTopLeft(width + frame.left + frame.right,
                                       height + frame.top + frame.bottom, area, work);
    const long left = outer.x + frame.left;
    const long top = outer.y + frame.top;
    const bool moved = left != r->rect.left || top != r->rect.top;
    r->rect = {left, top, left + width, top + height};
    r->centred = true;
    TheView().Changed(hwnd, Aspect::Shown);
    if (moved) {
        // Win32 moves the window with SetWindowPos, whose default handling sends WM_MOVE.
        Deliver(hwnd, WM_MOVE, 0, ClientOrigin(*r));
    }
}

// Creates a dialog's window and its controls from the template and runs the creation order.
// A dialog shown becomes the active window, and the dialog manager gives the focus back to its
// control that had it, or else to the first tab stop: also after an OnInitDialog that answered
// FALSE and set no focus.
void FocusOnActivation(HWND dialog) {
    const HWND focus = TheWorld().focus;
    if (!IsLive(dialog) || !Record(dialog)->visible || !Record(dialog)->enabled ||
        (IsLive(focus) && TopLevelOf(focus) == dialog)) {
        return;
    }
    if (HWND first = NextTabStop(dialog, nullptr, false)) {
        ChangeFocus(first);
    }
}

HWND CreateDialogWindow(CDialog& dialog, const DialogTemplate& tmpl, HWND owner, bool modal) {
    const BaseUnits units = DialogBaseUnits(tmpl);
    auto record = std::make_unique<WindowHandle>();
    WindowHandle* r = record.get(); // records stay allocated while a handler of theirs runs
    r->kind = WindowKind::Dialog;
    r->style = tmpl.style & ~style::kVisible;
    r->owner = owner;
    r->text = std::string(tmpl.caption);
    r->dialogTemplate = &tmpl;
    r->modal = modal;
    long left = ToPixelsX(tmpl.x, units);
    long top = ToPixelsY(tmpl.y, units);
    if (IsLive(owner) && (tmpl.style & style::kDsAbsAlign) == 0) {
        left += Record(owner)->rect.left;
        top += Record(owner)->rect.top;
    }
    r->rect = {left, top, left + ToPixelsX(tmpl.cx, units), top + ToPixelsY(tmpl.cy, units)};
    HWND hwnd = AddWindow(std::move(record));
    if (const MenuTemplate* menu = tmpl.menuId != 0 ? FindMenuTemplate(tmpl.menuId) : nullptr) {
        r->menu = MenuFromTemplate(*menu, hwnd);
    }
    if (!dialog.Attach(hwnd)) {
        r->destroyed = true;
        return nullptr;
    }
    TheView().DialogCreated(hwnd);
    // The record's size is the client area's; a menu bar comes on top of it.
    r->nonClientHeight = TheView().MenuBarHeight(hwnd);
    r->rect.bottom += r->nonClientHeight;
    // A program that ended its process in a handler gets no further messages.
    const auto gone = [r] { return r->destroyed || TheWorld().exitRequested; };

    const int x = static_cast<int>(left), y = static_cast<int>(top);
    CREATESTRUCT cs{.hwndParent = owner,
                    .cy = static_cast<int>(r->rect.bottom - top),
                    .cx = static_cast<int>(r->rect.right - left),
                    .y = y,
                    .x = x,
                    .style = r->style,
                    .lpszName = r->text.c_str(),
                    .lpszClass = "#32770",
                    .dwExStyle = tmpl.exStyle};
    if (Deliver(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DiscardRefused(hwnd);
        return nullptr;
    }
    if (gone()) {
        return nullptr;
    }
    Deliver(hwnd, WM_SIZE, SIZE_RESTORED, ClientSize(*r));
    Deliver(hwnd, WM_MOVE, 0, ClientOrigin(*r));
    if (gone()) {
        return nullptr;
    }
    for (const ControlTemplate& c : tmpl.controls) {
        AddControl(hwnd, c, units);
    }
    TheView().ControlsCreated(hwnd);

    const bool hiddenBefore = !r->visible;
    const LRESULT wantsFocus = Deliver(
        hwnd, WM_INITDIALOG, reinterpret_cast<WPARAM>(NextTabStop(hwnd, nullptr, false)), 0);
    if (gone()) {
        return nullptr;
    }
    if (HWND first = NextTabStop(hwnd, nullptr, false); wantsFocus != 0 && first != nullptr) {
        ChangeFocus(first);
    }
    const bool moved = r->rect.left != x || r->rect.top != y;
    if (IsUnplaced(tmpl.style, !hiddenBefore, r->visible, moved)) {
        CentreOver(hwnd, owner);
        if (gone()) {
            return nullptr;
        }
    }
    if ((tmpl.style & style::kVisible) != 0 && !r->visible) {
        Show(hwnd, SW_SHOWNORMAL);
        FocusOnActivation(hwnd);
    }
    return IsLive(hwnd) ? hwnd : nullptr;
}

} // namespace

LRESULT DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowHandle& r = *Record(hwnd);
    switch (message) {
    case DM_GETDEFID: {
        // Without an id set, the first default push button is the default.
        const auto def = std::find_if(r.children.begin(), r.children.end(), IsDefaultButton);
        const int id = r.defaultId != 0          ? r.defaultId
                       : def != r.children.end() ? Record(*def)->id
                                                 : 0;
        return id != 0 ? static_cast<LRESULT>(MAKELPARAM(static_cast<unsigned>(id), DC_HASDEFID))
                       : 0;
    }
    case msg::kDmSetDefId:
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
    // Stored before the window exists, so handlers that run during creation already see them.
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
    const CWnd* parent = m_pParentWnd != nullptr ? m_pParentWnd : AfxGetMainWnd();
    const HWND owner =
        parent != nullptr && IsLive(parent->m_hWnd) ? TopLevelOf(parent->m_hWnd) : nullptr;
    if (owner != nullptr && Record(owner)->enabled) {
        Enable(owner, false);
    }
    const HWND ownerFocus = owner != nullptr ? Record(owner)->focus : nullptr;

    HWND hwnd = CreateDialogWindow(*this, *tmpl, owner, true);
    INT_PTR result = -1;
    if (hwnd != nullptr) {
        WindowHandle* r = Record(hwnd);
        if (!r->endRequested) {
            Show(hwnd, SW_SHOWNORMAL); // the modal loop shows the dialog
            FocusOnActivation(hwnd);
        }
        if (!r->endRequested && IsLive(hwnd)) {
            TheView().RunModalLoop(hwnd);
        }
        result = r->endRequested ? r->endResult : -1;
    }
    // EndDialog enables the owner, also one that was disabled before the dialog, as Win32's
    // does.
    if (IsLive(owner)) {
        Enable(owner, true);
    }
    if (IsLive(owner)) {
        ChangeFocus(IsLive(ownerFocus) ? ownerFocus : owner);
    }
    DestroyWindow();
    return result;
}

void CDialog::EndDialog(int nResult) {
    WindowHandle* r = Live(m_hWnd);
    if (r == nullptr) {
        return;
    }
    // EndDialog hides the window without WM_SHOWWINDOW, modal or modeless.
    r->visible = false;
    TheView().Changed(m_hWnd, Aspect::Shown);
    // A modeless dialog is just hidden and its window lives on. For a modal one the flag is what
    // DoModal tests, so ending works even before the loop has started.
    if (r->modal) {
        r->endRequested = true;
        r->endResult = nResult;
        TheView().EndModalLoop(m_hWnd);
    }
}

} // namespace mfx
