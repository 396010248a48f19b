// Dialogs in memory: windows and controls made from the templates, the creation order of
// CreateDialogIndirect, the modal loop of DoModal, EndDialog, and the dialog manager's default
// window procedure.
#include <algorithm>
#include <charconv>

#include "platform/Resources.h"
#include "platform/Styles.h"
#include "platform/WinApp.h"
#include "platform/headless/State.h"

namespace mfx::headless::detail {

namespace {

// Turns dialog templates into windows and runs them. CreateDialogWindow makes the record, attaches
// the CDialog, sends the creation messages, adds the controls, then settles focus, position and
// visibility; it gives up with null if a handler destroys the window or ends the program on the
// way. Create stops there, while DoModal also disables the owner, runs one queued handler, pumps
// posted messages and cleans up. EndDialog only notes the result in the record, which DoModal
// reads afterwards. DialogProc supplies the default answers to a dialog's messages.
constexpr UINT kScMove = 0xF010;
constexpr UINT kScSize = 0xF000;
constexpr UINT kScMaximize = 0xF030;

struct BaseUnits {
    int x, y;
};

BaseUnits UnitsOf(const DialogTemplate& tmpl) {
    return tmpl.fontName == "System" ? BaseUnits{8, 16} : BaseUnits{6, 13};
}

// A horizontal dialog unit is a quarter of the base width, rounded down: 7 units at width 6 give
// 42 / 4 = 10 pixels.
long ToPixelsX(int du, BaseUnits units) {
    return static_cast<long>(du * units.x / 4);
}
// A vertical unit is an eighth of the base height: 14 units at height 13 give 182 / 8 = 22 pixels.
long ToPixelsY(int du, BaseUnits units) {
    return static_cast<long>(du * units.y / 8);
}

// The match is exact and case-sensitive; an unlisted name becomes Other, which has only the
// system's default behaviour.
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
    // The far edges are converted from the sum, so neighbouring controls meet without rounding
    // gaps. With x and cx both 7 at width 6, the edges are 10 and 21, a width of 11 rather than
    // 10.
    r->rect = {ToPixelsX(c.x, units), ToPixelsY(c.y, units), ToPixelsX(c.x + c.cx, units),
               ToPixelsY(c.y + c.cy, units)};
    if (r->kind == WindowKind::Static && (c.style & 0x1Fu) == 0x03u) { // SS_ICON
        // The text names the icon resource by number; anything else shows no icon.
        UINT iconId = 0;
        const auto [end, error] =
            std::from_chars(c.text.data(), c.text.data() + c.text.size(), iconId);
        // The whole text must be a number: "12a" stops early and loads nothing.
        if (error == std::errc() && end == c.text.data() + c.text.size()) {
            r->bigIcon = LoadIcon(iconId);
        }
        r->text.clear();
    }
    const bool isDefault =
        r->kind == WindowKind::Button && (c.style & 0x0Fu) == style::kBsDefPushButton;
    // Saved now because the record is moved away on the next line.
    const int id = r->id;
    HWND control = AddWindow(std::move(r));
    WindowHandle* d = Record(dialog);
    // Children keep template order, which is the order in which FirstTabStop searches.
    d->children.push_back(control);
    // If several buttons carry the default style, the last one in the template wins.
    if (isDefault) {
        d->defaultId = id;
    }
}

HWND FirstTabStop(HWND dialog) {
    for (HWND c : Record(dialog)->children) {
        const WindowHandle* r = Record(c);
        if (!r->destroyed && (r->style & style::kTabStop) && r->visible && r->enabled) {
            return c;
        }
    }
    return nullptr;
}

void CentreOver(HWND hwnd, HWND owner) {
    WindowHandle* r = Record(hwnd);
    const long width = r->rect.right - r->rect.left;
    const long height = r->rect.bottom - r->rect.top;
    RECT area{0, 0, kScreenWidth, kScreenHeight};
    if (IsLive(owner) && Record(owner)->visible && !Record(owner)->minimized) {
        area = Record(owner)->rect;
    }
    // A 200 by 100 dialog over an owner at 100,50 to 500,350 lands at 200,150. A dialog larger
    // than the area sticks out evenly on both sides, and no WM_MOVE is sent.
    const long left = area.left + (area.right - area.left - width) / 2;
    const long top = area.top + (area.bottom - area.top - height) / 2;
    r->rect = {left, top, left + width, top + height};
    r->centred = true;
}

void AddMenuItems(MenuHandle& menu, std::span<const MenuItemTemplate> items) {
    for (const MenuItemTemplate& t : items) {
        MenuItem item;
        item.id = t.id;
        item.flags = t.flags;
        item.text = std::string(t.text);
        if (!t.children.empty()) {
            item.popup = std::make_unique<MenuHandle>();
            // The wrapper points at the heap object, whose address survives moving the item into
            // the list.
            item.popup->wrapper.m_hMenu = item.popup.get();
            AddMenuItems(*item.popup, t.children);
        }
        menu.items.push_back(std::move(item));
    }
}

void AppendItem(MenuHandle& menu, UINT id, DWORD flags, std::string text) {
    MenuItem item;
    item.id = id;
    item.flags = flags;
    item.text = std::move(text);
    menu.items.push_back(std::move(item));
}

} // namespace

std::unique_ptr<MenuHandle> MenuFromTemplate(const MenuTemplate& tmpl) {
    auto menu = std::make_unique<MenuHandle>();
    menu->wrapper.m_hMenu = menu.get();
    AddMenuItems(*menu, tmpl.items);
    return menu;
}

std::unique_ptr<MenuHandle> DefaultSystemMenu(DWORD style) {
    auto menu = std::make_unique<MenuHandle>();
    menu->wrapper.m_hMenu = menu.get();
    constexpr DWORD kGrayed = 0x0001;
    AppendItem(*menu, SC_RESTORE, kGrayed, "&Restore");
    AppendItem(*menu, kScMove, 0, "&Move");
    AppendItem(*menu, kScSize, kGrayed, "&Size");
    AppendItem(*menu, SC_MINIMIZE, (style & style::kMinimizeBox) ? 0 : kGrayed, "Mi&nimize");
    AppendItem(*menu, kScMaximize, (style & style::kMaximizeBox) ? 0 : kGrayed, "Ma&ximize");
    AppendItem(*menu, 0, MF_SEPARATOR, "");
    AppendItem(*menu, SC_CLOSE, 0, "&Close\tAlt+F4");
    return menu;
}

HWND CreateDialogWindow(CDialog& dialog, const DialogTemplate& tmpl, HWND owner, bool modal) {
    World& w = TheWorld();
    const BaseUnits units = UnitsOf(tmpl);
    auto record = std::make_unique<WindowHandle>();
    record->kind = WindowKind::Dialog;
    record->className = "#32770";
    // The visible bit is left out of the record; the template's own bit decides at the end whether
    // to show the window.
    record->style = tmpl.style & ~style::kVisible;
    record->exStyle = tmpl.exStyle;
    record->owner = owner;
    record->text = std::string(tmpl.caption);
    // Only the address is kept, so the template must outlive the record.
    record->dialogTemplate = &tmpl;
    record->modal = modal;
    long left = ToPixelsX(tmpl.x, units);
    long top = ToPixelsY(tmpl.y, units);
    // Template positions are relative to the owner's corner unless the style asks for absolute
    // ones.
    if (IsLive(owner) && (tmpl.style & style::kDsAbsAlign) == 0) {
        left += Record(owner)->rect.left;
        top += Record(owner)->rect.top;
    }
    record->rect = {left, top, left + ToPixelsX(tmpl.cx, units), top + ToPixelsY(tmpl.cy, units)};
    if (tmpl.menuId != 0) {
        if (const MenuTemplate* menu = FindMenuTemplate(tmpl.menuId)) {
            record->menu = MenuFromTemplate(*menu);
        }
    }
    HWND hwnd = AddWindow(std::move(record));
    // Attached before the first message, so that Deliver finds the dialog object and its handlers
    // see WM_CREATE. On failure the record is only marked destroyed, with no messages.
    if (!dialog.Attach(hwnd)) {
        Record(hwnd)->destroyed = true;
        return nullptr;
    }

    CREATESTRUCT cs;
    cs.hwndParent = owner;
    cs.x = static_cast<int>(Record(hwnd)->rect.left);
    cs.y = static_cast<int>(Record(hwnd)->rect.top);
    cs.cx = static_cast<int>(Record(hwnd)->rect.right - Record(hwnd)->rect.left);
    cs.cy = static_cast<int>(Record(hwnd)->rect.bottom - Record(hwnd)->rect.top);
    cs.style = Record(hwnd)->style;
    cs.dwExStyle = Record(hwnd)->exStyle;
    // Points into the record's own text, so it holds only while that text is unchanged.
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
    Deliver(hwnd, WM_SIZE, SIZE_RESTORED,
            MAKELPARAM(static_cast<unsigned>(cs.cx), static_cast<unsigned>(cs.cy)));
    Deliver(hwnd, WM_MOVE, 0, MAKELPARAM(static_cast<unsigned>(cs.x), static_cast<unsigned>(cs.y)));
    if (!IsLive(hwnd) || w.exitRequested) {
        return nullptr;
    }
    // Controls appear only now: handlers of WM_CREATE and the first WM_SIZE and WM_MOVE find no
    // children, while WM_INITDIALOG finds them all.
    for (const ControlTemplate& c : tmpl.controls) {
        AddControl(hwnd, c, units);
    }

    const bool hiddenBefore = !Record(hwnd)->visible;
    const LRESULT wantsFocus =
        Deliver(hwnd, WM_INITDIALOG, reinterpret_cast<WPARAM>(FirstTabStop(hwnd)), 0);
    if (!IsLive(hwnd) || w.exitRequested) {
        return nullptr;
    }
    // A zero answer means that the handler chose the focus itself. Otherwise the tab stop is
    // looked up again, since the handler may have hidden or disabled the earlier one.
    if (wantsFocus != 0) {
        if (HWND first = FirstTabStop(hwnd)) {
            ChangeFocus(first);
        }
    }
    WindowHandle* r = Record(hwnd);
    // A nonzero template position or one of these styles rules out centring; so does being
    // modeless with an owner, by the test below.
    const bool placed =
        tmpl.x != 0 || tmpl.y != 0 ||
        (tmpl.style & (style::kDsCenter | style::kDsCenterMouse | style::kDsAbsAlign)) != 0;
    if (hiddenBefore && !r->visible && !placed && (owner == nullptr || modal)) {
        CentreOver(hwnd, owner);
    }
    if ((tmpl.style & style::kVisible) != 0 && !r->visible) {
        Show(hwnd, SW_SHOWNORMAL);
    }
    // Showing delivers messages too, so the window may be gone by now.
    return IsLive(hwnd) ? hwnd : nullptr;
}

LRESULT DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    WindowHandle& r = *Record(hwnd);
    switch (message) {
    case DM_GETDEFID: {
        int id = r.defaultId;
        // An id that was set or noted at creation is preferred; only without one are the children
        // searched. The answer holds the id in the low word and DC_HASDEFID in the high word, or
        // is 0 if there is no default button.
        if (id == 0) {
            for (HWND c : r.children) {
                if (IsPushButton(c) && (Record(c)->style & 0x0Fu) == style::kBsDefPushButton) {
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
        TheWorld().queue.push_back({hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                                    reinterpret_cast<LPARAM>(FindChild(hwnd, IDCANCEL))});
        return 0;
    case WM_SETFOCUS:
        // The comparison with the current focus keeps this from passing the focus on again once
        // the control has it.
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

} // namespace mfx::headless::detail

namespace mfx {

using namespace headless::detail;

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd) {
    const DialogTemplate* tmpl = FindDialogTemplate(nIDTemplate);
    if (tmpl == nullptr || m_hWnd != nullptr) {
        return FALSE;
    }
    m_nIDTemplate = nIDTemplate;
    m_pParentWnd = pParentWnd;
    // The owner is the parent's top-level window, so a control may be given as the parent.
    HWND owner = pParentWnd != nullptr ? TopLevelOf(pParentWnd->m_hWnd) : nullptr;
    return CreateDialogWindow(*this, *tmpl, owner, false) != nullptr ? TRUE : FALSE;
}

INT_PTR CDialog::DoModal() {
    World& w = TheWorld();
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
    // Only an owner disabled here is enabled again at the end; one that was already disabled,
    // perhaps by an outer modal dialog, stays so.
    if (owner != nullptr && Record(owner)->enabled) {
        Enable(owner, false);
        reenableOwner = true;
    }
    HWND ownerFocus = owner != nullptr ? Record(owner)->focus : nullptr;

    HWND hwnd = CreateDialogWindow(*this, *tmpl, owner, true);
    INT_PTR result = -1;
    if (hwnd != nullptr) {
        // The pointer stays readable even if a handler destroys the window, which the result below
        // depends on.
        WindowHandle* r = Record(hwnd);
        // EndDialog may already have been called in WM_INITDIALOG; then the dialog is neither
        // shown nor given to a handler.
        if (!r->endRequested) {
            Show(hwnd, SW_SHOWNORMAL); // the modal loop shows the dialog
        }
        // Taken before the handler runs, so it describes the dialog as it opened; the result and
        // leftOpen are filled in later.
        headless::ModalRun run{
            m_nIDTemplate, hwnd,    owner, owner != nullptr && !Record(owner)->enabled,
            r->centred,    r->rect, 0,     false};
        if (!r->endRequested && IsLive(hwnd)) {
            if (!w.modalHandlers.empty()) {
                // Removed from the queue before the call, so a dialog opened inside the handler
                // takes the next one.
                auto handler = std::move(w.modalHandlers.front());
                w.modalHandlers.pop_front();
                handler(hwnd);
            }
        }
        PumpPosted();
        // A dialog still open after the pump is ended as Cancel, and leftOpen records that nobody
        // closed it.
        if (IsLive(hwnd) && !r->endRequested) {
            r->endRequested = true;
            r->endResult = IDCANCEL;
            run.leftOpen = true;
        }
        // A window destroyed after EndDialog still yields its result; one destroyed without it
        // yields -1.
        result = IsLive(hwnd) || r->endRequested ? r->endResult : -1;
        run.result = result;
        w.modalRuns.push_back(run);
    }
    // The owner is enabled and given the focus while the dialog's window still exists; destroying
    // the dialog comes last.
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
    // A modal dialog is not destroyed here; DoModal does that once it has read the result. A
    // second call before then replaces the first result.
    if (r->modal) {
        r->endRequested = true;
        r->endResult = nResult;
    }
    // EndDialog hides the window without WM_SHOWWINDOW, modal or modeless.
    r->visible = false;
}

} // namespace mfx
