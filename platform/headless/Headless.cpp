// The test interface of the headless backend: queries of the world and the user's actions.
#include "platform/headless/Headless.h"

#include <algorithm>

#include "platform/Styles.h"
#include "platform/WinApp.h"
#include "platform/headless/State.h"

namespace mfx::headless {

using namespace detail;

namespace {

constexpr DWORD kLbsNotify = 0x0001;
constexpr DWORD kGrayed = 0x0001;

WindowHandle* LiveRecord(HWND hwnd) {
    return IsLive(hwnd) ? Record(hwnd) : nullptr;
}

bool IsTopLevel(HWND hwnd) {
    return IsLive(hwnd) && Record(hwnd)->parent == nullptr;
}

bool IsKind(HWND hwnd, WindowKind kind) {
    return IsLive(hwnd) && Record(hwnd)->kind == kind;
}

std::vector<MenuEntry> Entries(const MenuHandle* menu) {
    std::vector<MenuEntry> out;
    if (menu == nullptr) {
        return out;
    }
    for (const MenuItem& item : menu->items) {
        out.push_back({item.text, item.id, item.flags, Entries(item.popup.get())});
    }
    return out;
}

const MenuItem* FindCommand(const MenuHandle* menu, UINT id) {
    if (menu == nullptr) {
        return nullptr;
    }
    for (const MenuItem& item : menu->items) {
        if (!item.popup && (item.flags & MF_SEPARATOR) == 0 && item.id == id) {
            return &item;
        }
        if (const MenuItem* inner = FindCommand(item.popup.get(), id)) {
            return inner;
        }
    }
    return nullptr;
}

MenuHandle* SystemMenuOf(HWND top) {
    WindowHandle* r = LiveRecord(top);
    if (r == nullptr || (r->style & style::kSysMenu) == 0) {
        return nullptr;
    }
    if (!r->systemMenu) {
        r->systemMenu = DefaultSystemMenu(r->style);
    }
    return r->systemMenu.get();
}

// After a user's action the message loop delivers what the action posted.
bool Done() {
    PumpPosted();
    return true;
}

} // namespace

void Reset() {
    World& w = TheWorld();
    for (auto& r : w.windows) {
        if (CWnd* object = CWnd::FromHandlePermanent(r.get())) {
            object->Detach();
        }
        r->destroyed = true;
    }
    if (CWinApp* app = AfxGetApp()) {
        app->m_pMainWnd = nullptr;
    }
    auto retired = std::move(w.retired);
    for (auto& r : w.windows) {
        retired.push_back(std::move(r));
    }
    w.windows.clear();
    w.clipboardText.reset();
    const int liveBlocks = w.liveBlocks;
    const DWORD clipboardSequence = w.clipboardSequence + 1;
    w = World{};
    w.retired = std::move(retired);
    w.liveBlocks = liveBlocks;
    w.clipboardSequence = clipboardSequence;
}

// ---- Windows and controls

HWND FindDialog(UINT templateId) {
    const auto& windows = TheWorld().windows;
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        const WindowHandle& r = **it;
        if (!r.destroyed && r.parent == nullptr && r.dialogTemplate != nullptr &&
            r.dialogTemplate->id == templateId) {
            return it->get();
        }
    }
    return nullptr;
}

std::vector<HWND> TopLevelWindows() {
    std::vector<HWND> out;
    for (const auto& r : TheWorld().windows) {
        if (!r->destroyed && r->parent == nullptr) {
            out.push_back(r.get());
        }
    }
    return out;
}

HWND Control(HWND dialog, int id) {
    return FindChild(dialog, id);
}

std::vector<HWND> Controls(HWND dialog) {
    const WindowHandle* r = LiveRecord(dialog);
    return r != nullptr ? r->children : std::vector<HWND>{};
}

bool Exists(HWND hwnd) {
    return IsLive(hwnd);
}
bool IsVisible(HWND hwnd) {
    return IsLive(hwnd) && Record(hwnd)->visible;
}
bool IsMinimized(HWND hwnd) {
    return IsLive(hwnd) && Record(hwnd)->minimized;
}
bool IsEnabled(HWND hwnd) {
    return IsLive(hwnd) && Record(hwnd)->enabled;
}

std::string Text(HWND hwnd) {
    const WindowHandle* r = Record(hwnd);
    return r != nullptr ? r->text : std::string();
}

int ControlId(HWND hwnd) {
    return Record(hwnd) != nullptr ? Record(hwnd)->id : 0;
}

std::string ClassName(HWND hwnd) {
    return Record(hwnd) != nullptr ? Record(hwnd)->className : std::string();
}

DWORD Style(HWND hwnd) {
    const WindowHandle* r = Record(hwnd);
    if (r == nullptr) {
        return 0;
    }
    DWORD style = r->style & ~0x10000000u;
    if (r->visible) {
        style |= 0x10000000u; // WS_VISIBLE
    }
    if (r->minimized) {
        style |= 0x20000000u; // WS_MINIMIZE
    }
    return style;
}

UINT TemplateId(HWND dialog) {
    const WindowHandle* r = Record(dialog);
    return r != nullptr && r->dialogTemplate != nullptr ? r->dialogTemplate->id : 0;
}

HWND Owner(HWND hwnd) {
    return Record(hwnd) != nullptr ? Record(hwnd)->owner : nullptr;
}

RECT WindowRect(HWND hwnd) {
    return Record(hwnd) != nullptr ? Record(hwnd)->rect : RECT{};
}

bool WasCentred(HWND dialog) {
    return Record(dialog) != nullptr && Record(dialog)->centred;
}

HICON WindowIcon(HWND hwnd, bool big) {
    const WindowHandle* r = Record(hwnd);
    if (r == nullptr) {
        return nullptr;
    }
    return big ? r->bigIcon : r->smallIcon;
}

HWND Focus() {
    return IsLive(TheWorld().focus) ? TheWorld().focus : nullptr;
}

std::pair<int, int> Selection(HWND edit) {
    const WindowHandle* r = Record(edit);
    if (r == nullptr) {
        return {0, 0};
    }
    return {std::min(r->selStart, r->selEnd), std::max(r->selStart, r->selEnd)};
}

int ScrollCaretCount(HWND edit) {
    return Record(edit) != nullptr ? Record(edit)->scrollCaretCount : 0;
}

std::vector<std::string> Items(HWND comboOrList) {
    const WindowHandle* r = Record(comboOrList);
    return r != nullptr ? r->items : std::vector<std::string>{};
}

int CurSel(HWND comboOrList) {
    return Record(comboOrList) != nullptr ? Record(comboOrList)->curSel : -1;
}

bool IsDroppedDown(HWND combo) {
    return Record(combo) != nullptr && Record(combo)->droppedDown;
}

// ---- User actions

bool ClickInto(HWND control) {
    if (!IsUsable(control) || IsTopLevel(control)) {
        return false;
    }
    ChangeFocus(control);
    return Done();
}

bool TypeText(HWND edit, std::string_view text) {
    if (!IsUsable(edit) ||
        !(IsKind(edit, WindowKind::Edit) || IsKind(edit, WindowKind::ComboBox))) {
        return false;
    }
    if (IsKind(edit, WindowKind::Edit) && (Record(edit)->style & style::kEsReadOnly) != 0) {
        return false;
    }
    if (TheWorld().focus != edit) {
        ChangeFocus(edit);
    }
    for (char c : text) {
        if (!IsUsable(edit)) {
            return false; // a handler hid or disabled the field mid-way
        }
        Deliver(edit, WM_CHAR, static_cast<unsigned char>(c), 0);
        PumpPosted();
    }
    return true;
}

bool SelectAll(HWND edit) {
    if (!IsUsable(edit) ||
        !(IsKind(edit, WindowKind::Edit) || IsKind(edit, WindowKind::ComboBox))) {
        return false;
    }
    Deliver(edit, EM_SETSEL, 0, -1);
    return Done();
}

bool PasteIntoEdit(HWND edit) {
    if (!IsUsable(edit) || !IsKind(edit, WindowKind::Edit)) {
        return false;
    }
    if (TheWorld().focus != edit) {
        ChangeFocus(edit);
    }
    Deliver(edit, kWmPaste, 0, 0);
    return Done();
}

bool ChooseComboItem(HWND combo, int index) {
    if (!IsUsable(combo) || !IsKind(combo, WindowKind::ComboBox) || index < 0 ||
        index >= static_cast<int>(Record(combo)->items.size())) {
        return false;
    }
    ChangeFocus(combo);
    Deliver(combo, CB_SHOWDROPDOWN, TRUE, 0);
    if (!IsLive(combo)) {
        return Done();
    }
    WindowHandle* r = Record(combo);
    r->curSel = index;
    Notify(combo, CBN_SELCHANGE);
    if (IsLive(combo) && r->curSel >= 0 && r->curSel < static_cast<int>(r->items.size())) {
        r->text = r->items[static_cast<std::size_t>(r->curSel)];
        r->selStart = 0;
        r->selEnd = static_cast<int>(r->text.size());
    }
    if (IsLive(combo)) {
        Deliver(combo, CB_SHOWDROPDOWN, FALSE, 0);
    }
    return Done();
}

bool SelectListItem(HWND list, int index) {
    if (!IsUsable(list) || !IsKind(list, WindowKind::ListBox) || index < 0 ||
        index >= static_cast<int>(Record(list)->items.size())) {
        return false;
    }
    ChangeFocus(list);
    Record(list)->curSel = index;
    if ((Record(list)->style & kLbsNotify) != 0) {
        Notify(list, LBN_SELCHANGE);
    }
    return Done();
}

bool DoubleClickListItem(HWND list, int index) {
    if (!SelectListItem(list, index)) {
        return false;
    }
    if (IsLive(list) && (Record(list)->style & kLbsNotify) != 0) {
        Notify(list, LBN_DBLCLK);
    }
    return Done();
}

bool Click(HWND button) {
    if (!IsUsable(button) || !IsKind(button, WindowKind::Button) ||
        (Record(button)->style & 0x0Fu) == 0x07u) {
        return false;
    }
    Deliver(button, BM_CLICK, 0, 0);
    return Done();
}

bool PressKey(int vk, Modifiers modifiers) {
    const bool handled = HandleKey(vk, modifiers);
    PumpPosted();
    return handled;
}

bool MinimizeFromTitleBar(HWND top) {
    if (!IsTopLevel(top) || !IsUsable(top) || Record(top)->minimized ||
        (Record(top)->style & style::kMinimizeBox) == 0) {
        return false;
    }
    Deliver(top, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    return Done();
}

bool RestoreFromTaskbar(HWND top) {
    if (!IsTopLevel(top) || !IsUsable(top) || !Record(top)->minimized) {
        return false;
    }
    Deliver(top, WM_SYSCOMMAND, SC_RESTORE, 0);
    return Done();
}

bool ClickCloseBox(HWND top) {
    if (!IsTopLevel(top) || !IsUsable(top) || (Record(top)->style & style::kSysMenu) == 0) {
        return false;
    }
    Deliver(top, WM_SYSCOMMAND, SC_CLOSE, 0);
    return Done();
}

bool ChooseSystemMenuItem(HWND top, UINT id) {
    if (!IsTopLevel(top) || !IsUsable(top)) {
        return false;
    }
    const MenuItem* item = FindCommand(SystemMenuOf(top), id);
    if (item == nullptr || (item->flags & kGrayed) != 0) {
        return false;
    }
    Deliver(top, WM_SYSCOMMAND, id, 0);
    return Done();
}

bool ChooseMenuCommand(HWND top, UINT id) {
    if (!IsTopLevel(top) || !IsUsable(top)) {
        return false;
    }
    const MenuItem* item = FindCommand(Record(top)->menu.get(), id);
    if (item == nullptr || (item->flags & kGrayed) != 0) {
        return false;
    }
    Deliver(top, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    return Done();
}

void Paint(HWND hwnd) {
    Deliver(hwnd, WM_PAINT, 0, 0);
    PumpPosted();
}

// ---- Menus

const std::vector<PopupMenuRecord>& PopupMenus() {
    return TheWorld().popupMenus;
}

void ChooseInNextPopupMenu(UINT id) {
    TheWorld().popupChoices.push_back(id);
}

std::vector<MenuEntry> MenuBar(HWND top) {
    const WindowHandle* r = LiveRecord(top);
    return r != nullptr ? Entries(r->menu.get()) : std::vector<MenuEntry>{};
}

std::vector<MenuEntry> SystemMenu(HWND top) {
    return Entries(SystemMenuOf(top));
}

bool IsMenuChecked(HWND top, UINT id) {
    const WindowHandle* r = LiveRecord(top);
    const MenuItem* item = r != nullptr ? FindCommand(r->menu.get(), id) : nullptr;
    return item != nullptr && (item->flags & MF_CHECKED) != 0;
}

// ---- Message queue, timers, application

void PumpMessages() {
    PumpPosted();
}

std::size_t PostedMessageCount() {
    return TheWorld().queue.size();
}

std::vector<PendingTimer> PendingTimers() {
    std::vector<PendingTimer> out;
    for (const TimerEntry& t : TheWorld().timers) {
        out.push_back({t.hwnd, t.id, t.elapse});
    }
    return out;
}

void TickTimers() {
    const auto due = TheWorld().timers;
    for (const TimerEntry& t : due) {
        const auto& now = TheWorld().timers;
        const bool stillSet = std::any_of(now.begin(), now.end(), [&](const TimerEntry& e) {
            return e.hwnd == t.hwnd && e.id == t.id;
        });
        if (stillSet) {
            Deliver(t.hwnd, WM_TIMER, t.id, 0);
            PumpPosted();
        }
    }
}

bool QuitPosted() {
    return TheWorld().quitPosted;
}
int QuitCode() {
    return TheWorld().quitCode;
}
bool ExitRequested() {
    return TheWorld().exitRequested;
}
int ExitStatus() {
    return TheWorld().exitStatus;
}

void StartMessageLog() {
    TheWorld().log.clear();
    TheWorld().logging = true;
}

void StopMessageLog() {
    TheWorld().logging = false;
}

const std::vector<LoggedMessage>& MessageLog() {
    return TheWorld().log;
}

// ---- Modal dialogs

void OnNextModal(std::function<void(HWND dialog)> handler) {
    TheWorld().modalHandlers.push_back(std::move(handler));
}

const std::vector<ModalRun>& ModalRuns() {
    return TheWorld().modalRuns;
}

// ---- Clipboard

void SetClipboardBytes(std::vector<std::uint8_t> block) {
    World& w = TheWorld();
    auto b = std::make_shared<GlobalBlock>();
    b->bytes = std::move(block);
    w.clipboardText = std::move(b);
    w.clipboardOwner = nullptr; // another program's
    ++w.clipboardSequence;
}

void SetClipboardText(std::string_view text) {
    std::vector<std::uint8_t> block(text.begin(), text.end());
    block.push_back(0);
    SetClipboardBytes(std::move(block));
}

void ClearClipboard() {
    TheWorld().clipboardText.reset();
    TheWorld().clipboardOwner = nullptr;
    ++TheWorld().clipboardSequence;
}

std::optional<std::vector<std::uint8_t>> ClipboardBytes() {
    const auto& block = TheWorld().clipboardText;
    if (!block) {
        return std::nullopt;
    }
    return block->bytes;
}

HWND ClipboardOwner() {
    return TheWorld().clipboardOwner;
}
bool ClipboardIsOpen() {
    return TheWorld().clipboardOpen;
}
int ClipboardOpenCount() {
    return TheWorld().clipboardOpens;
}
const std::vector<std::vector<std::uint8_t>>& HandedOverBlocks() {
    return TheWorld().handedOver;
}
int LiveGlobalBlocks() {
    return TheWorld().liveBlocks;
}
void InjectClipboardFailures(ClipboardFailures failures) {
    TheWorld().clipboardFailures = failures;
}

// ---- Tray

const std::vector<TrayCall>& TrayCalls() {
    return TheWorld().trayCalls;
}
std::vector<NOTIFYICONDATA> TrayIcons() {
    return TheWorld().trayIcons;
}
void SetTrayAddFails(bool fails) {
    TheWorld().trayAddFails = fails;
}

bool SendTrayMouse(UINT uID, UINT mouseMessage) {
    const auto& icons = TheWorld().trayIcons;
    const auto it = std::find_if(icons.begin(), icons.end(),
                                 [&](const NOTIFYICONDATA& i) { return i.uID == uID; });
    if (it == icons.end()) {
        return false;
    }
    const NOTIFYICONDATA icon = *it;
    Deliver(icon.hWnd, icon.uCallbackMessage, icon.uID, static_cast<LPARAM>(mouseMessage));
    return Done();
}

void RestartShell() {
    TheWorld().trayIcons.clear();
    for (HWND top : TopLevelWindows()) {
        Deliver(top, kTaskbarCreated, 0, 0);
    }
    PumpPosted();
}

// ---- Message boxes, help, painting

const std::vector<MessageBoxRecord>& MessageBoxes() {
    return TheWorld().messageBoxes;
}
void AnswerNextMessageBox(int button) {
    TheWorld().messageBoxAnswers.push_back(button);
}
void WhileNextMessageBox(std::function<void()> handler) {
    TheWorld().messageBoxHandlers.push_back(std::move(handler));
}
const std::vector<HelpRequest>& HelpRequests() {
    return TheWorld().helpRequests;
}
void SetHelpFails(bool fails) {
    TheWorld().helpFails = fails;
}
const std::vector<IconDraw>& IconDraws() {
    return TheWorld().iconDraws;
}

// ---- Keyboard state and resources

void SetKeyDown(int vk, bool down) {
    TheWorld().keysDown[vk] = down;
}

void OverrideString(UINT id, std::optional<std::string> text) {
    TheWorld().stringOverrides[id] = std::move(text);
}

} // namespace mfx::headless
