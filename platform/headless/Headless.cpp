// The test interface of the headless backend: the model with a view that shows nothing and
// records what the program asked of the platform, and the queries of the model's records.
#include "platform/headless/Headless.h"
#include "platform/headless/Accessible_headless.h"

#include <algorithm>
#include <deque>

#include "platform/Styles.h"
#include "platform/WinApp.h"
#include "platform/model/Model.h"

namespace mfx::headless {

using namespace model;

namespace {

// What the program asked of the platform, and the answers and failures a test has set up.
struct Services : Records {
    std::deque<std::function<void(HWND)>> modalHandlers;
    std::shared_ptr<GlobalBlock> clipboardText; // CF_TEXT
    ClipboardFailures clipboardFailures;
    bool trayAddFails = false;
    std::deque<UINT> popupChoices;
    std::deque<int> messageBoxAnswers;
    std::deque<std::function<void()>> messageBoxHandlers;
    bool helpFails = false;
};

// The next of the answers or handlers that a test queued, if any.
template <typename T> std::optional<T> TakeNext(std::deque<T>& queue) {
    if (queue.empty()) {
        return std::nullopt;
    }
    T next = std::move(queue.front());
    queue.pop_front();
    return next;
}

constexpr UINT kTaskbarCreated = 0xC0F1;

// Counts every change of the clipboard's contents; Reset keeps it, so that a number seen in
// one test never names another test's clipboard.
DWORD& ClipboardSequenceCount() {
    static DWORD count = 1;
    return count;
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

// The view keeps the services; like the world, it lives until the process ends.
class HeadlessView : public View, public Services {
public:
    void RunModalLoop(HWND hwnd) override {
        WindowHandle* r = Record(hwnd);
        const HWND owner = r->owner;
        ModalRun run{r->dialogTemplate != nullptr ? r->dialogTemplate->id : 0,
                     hwnd,
                     owner,
                     owner != nullptr && !Record(owner)->enabled,
                     r->centred,
                     r->rect,
                     0,
                     false};
        if (auto handler = TakeNext(modalHandlers)) {
            (*handler)(hwnd);
        }
        PumpMessages();
        // Nothing waits for ever: a dialog still open is ended as Cancel would end it.
        if (IsLive(hwnd) && !r->endRequested) {
            r->endRequested = true;
            r->endResult = IDCANCEL;
            run.leftOpen = true;
        }
        run.result = r->endRequested ? r->endResult : -1;
        modalRuns.push_back(run);
    }

    int ShowMessageBox(HWND owner, std::string_view text, std::string_view caption,
                       UINT type) override {
        messageBoxes.push_back({owner, std::string(text), std::string(caption), type,
                                owner != nullptr && Record(owner)->visible});
        if (auto handler = TakeNext(messageBoxHandlers)) {
            (*handler)();
            PumpMessages(); // the box's own loop delivers what the handler posted
        }
        return TakeNext(messageBoxAnswers).value_or(IDOK);
    }

    bool OpenHelp(HWND hwnd, const std::string& path, UINT command, DWORD data) override {
        helpRequests.push_back({hwnd, command, data, path});
        return !helpFails;
    }

    bool CanOpenClipboard() override { return !clipboardFailures.open; }
    std::shared_ptr<GlobalBlock> ClipboardBlock() override {
        return clipboardFailures.getData ? nullptr : clipboardText;
    }
    bool PutClipboardBlock(std::shared_ptr<GlobalBlock> block) override {
        if (clipboardFailures.setData) {
            return false;
        }
        handedOver.push_back(block->bytes);
        clipboardText = std::move(block);
        ++ClipboardSequenceCount();
        return true;
    }
    void EmptyClipboard() override {
        clipboardText.reset();
        ++ClipboardSequenceCount();
    }
    DWORD ClipboardSequence() override { return ClipboardSequenceCount(); }
    bool CanAllocate() override { return !clipboardFailures.alloc; }

    bool TrayAvailable() override { return !trayAddFails; }
    void TrayCalled(DWORD message, const NOTIFYICONDATA& given, BOOL result) override {
        trayCalls.push_back({message, given, result});
    }
    UINT TaskbarCreatedMessage() override { return kTaskbarCreated; }
    UINT TrackTrayMenu(HWND owner, UINT menuId, const MenuHandle& dropDown) override {
        PopupMenuRecord record{owner, menuId, Entries(&dropDown),
                               TakeNext(popupChoices).value_or(0)};
        if (FindCommand(const_cast<MenuHandle*>(&dropDown), record.chosen) == nullptr) {
            record.chosen = 0; // not offered: dismissed
        }
        popupMenus.push_back(record);
        return record.chosen;
    }
};

HeadlessView& TheServices() {
    return InstalledView<HeadlessView>();
}

// The view is in place before any window of the program exists (a static object's constructor
// may already ask the backend).
[[maybe_unused]] const HeadlessView& g_view = TheServices();

} // namespace

void Reset() {
    TheServices(); // the view is in place before the windows go
    ForgetAllWindows();
    World& w = TheWorld();
    // The records of earlier tests keep their addresses, emptied, so that a stale handle names
    // no new window; the oldest go once there are many (a fuzzer resets for every input).
    static auto* const retired =
        std::make_unique<std::deque<std::unique_ptr<WindowHandle>>>().release();
    for (auto& r : w.windows) {
        std::string().swap(r->text);
        std::vector<HWND>().swap(r->children);
        std::vector<std::string>().swap(r->items);
        r->menu.reset();
        r->systemMenu.reset();
        retired->push_back(std::move(r));
    }
    constexpr std::size_t kKeptRecords = 1 << 16;
    while (retired->size() > kKeptRecords) {
        retired->pop_front();
    }
    w = World{};
    static_cast<Services&>(TheServices()) = Services{};
    ResetAccessible();
    ++ClipboardSequenceCount();
}

// ---- Windows and controls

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

const WindowRecord& Window(HWND hwnd) {
    static const WindowRecord none;
    const WindowRecord* r = Record(hwnd);
    return r != nullptr ? *r : none;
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

HWND Focus() {
    return IsLive(TheWorld().focus) ? TheWorld().focus : nullptr;
}

std::pair<int, int> Selection(HWND edit) {
    const WindowRecord& r = Window(edit);
    return {std::min(r.selStart, r.selEnd), std::max(r.selStart, r.selEnd)};
}

// ---- Menus

void ChooseInNextPopupMenu(UINT id) {
    TheServices().popupChoices.push_back(id);
}

std::vector<MenuEntry> SystemMenu(HWND top) {
    return Entries(SystemMenuOf(top));
}

bool IsMenuChecked(HWND top, UINT id) {
    const MenuItem* item = IsLive(top) ? FindCommand(Record(top)->menu.get(), id) : nullptr;
    return item != nullptr && (item->flags & MF_CHECKED) != 0;
}

// ---- Message queue, timers, application

const World& State() {
    return TheWorld();
}

void StartMessageLog() {
    TheWorld().log.clear();
    TheWorld().logging = true;
}

void StopMessageLog() {
    TheWorld().logging = false;
}

// ---- Modal dialogs

void OnNextModal(std::function<void(HWND dialog)> handler) {
    TheServices().modalHandlers.push_back(std::move(handler));
}

const Records& Recorded() {
    return TheServices();
}

// ---- Clipboard

void SetClipboardBytes(std::vector<std::uint8_t> block) {
    TheServices().clipboardText = std::make_shared<GlobalBlock>(std::move(block));
    TheWorld().clipboardOwner = nullptr; // another program's
    ++ClipboardSequenceCount();
}

void SetClipboardText(std::string_view text) {
    std::vector<std::uint8_t> block(text.begin(), text.end());
    block.push_back(0);
    SetClipboardBytes(std::move(block));
}

void ClearClipboard() {
    TheServices().clipboardText.reset();
    TheWorld().clipboardOwner = nullptr;
    ++ClipboardSequenceCount();
}

std::optional<std::vector<std::uint8_t>> ClipboardBytes() {
    const auto& block = TheServices().clipboardText;
    return block ? std::optional(block->bytes) : std::nullopt;
}

int LiveGlobalBlocks() {
    return LiveBlocks();
}
void InjectClipboardFailures(ClipboardFailures failures) {
    TheServices().clipboardFailures = failures;
}

// ---- Tray

void SetTrayAddFails(bool fails) {
    TheServices().trayAddFails = fails;
}

void RestartShell() {
    TheWorld().trayIcons.clear();
    for (HWND top : TopLevelWindows()) {
        Deliver(top, kTaskbarCreated, 0, 0);
    }
    PumpMessages();
}

// ---- Message boxes, help, painting

void AnswerNextMessageBox(int button) {
    TheServices().messageBoxAnswers.push_back(button);
}
void WhileNextMessageBox(std::function<void()> handler) {
    TheServices().messageBoxHandlers.push_back(std::move(handler));
}
void SetHelpFails(bool fails) {
    TheServices().helpFails = fails;
}

// ---- Keyboard state and resources

void SetKeyDown(int vk, bool down) {
    TheWorld().keysDown[vk] = down;
}

void OverrideString(UINT id, std::optional<std::string> text) {
    TheWorld().stringOverrides[id] = std::move(text);
}

} // namespace mfx::headless
