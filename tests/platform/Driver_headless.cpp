// The conformance driver on the headless backend: its test interface is the user, the window
// manager, the shell and the other programs.
#include "platform/headless/Headless.h"
#include "tests/platform/Driver.h"

namespace mfx::conformance {

namespace hl = mfx::headless;

std::string_view BackendName() {
    return "headless";
}

// The world is reset at both ends of a case, so a case starts from an empty one even when the case
// before it did not reach EndCase().
void BeginCase() {
    hl::Reset();
}

void EndCase() {
    hl::Reset();
}

// The backend plays the window manager and the notification area itself, so the answer does not
// depend on the feature asked for.
bool Has(Feature) {
    return true;
}

void Pump() {
    hl::PumpMessages();
}

bool PumpUntil(const std::function<bool()>& condition) {
    // Time does not pass in memory: each round lets every pending timer elapse once.
    for (int round = 0; round < 20; ++round) {
        // Messages are handled before the condition is asked, so work already posted counts
        // without a timer having to elapse.
        hl::PumpMessages();
        if (condition()) {
            return true;
        }
        hl::TickTimers();
    }
    // The last round lets the timers elapse after its own check, so the condition is asked once
    // more.
    return condition();
}

std::optional<int> QuitMessage() {
    // An empty answer means that no quit was posted, which keeps it apart from a quit with code 0.
    return hl::State().quitPosted ? std::optional<int>(hl::State().quitCode) : std::nullopt;
}

void OnNextModal(std::function<void(HWND)> handler) {
    hl::OnNextModal(std::move(handler));
}

void WhileNextMessageBox(std::function<void()> whileOpen) {
    hl::WhileNextMessageBox(std::move(whileOpen));
}

bool Click(HWND button) {
    return hl::Click(button);
}

bool ClickInto(HWND control) {
    return hl::ClickInto(control);
}

bool Type(std::string_view text) {
    return hl::TypeText(hl::Focus(), text);
}

bool PressKey(int vk, Modifiers m) {
    // The edit's own keys: Ctrl+V pastes.
    if (m.ctrl && !m.alt && vk == 'V') {
        return hl::PasteIntoEdit(hl::Focus());
    }
    return hl::PressKey(vk, {.shift = m.shift, .ctrl = m.ctrl, .alt = m.alt});
}

bool ChooseComboItem(HWND combo, int index) {
    return hl::ChooseComboItem(combo, index);
}

bool PressTrayIcon(HWND owner, UINT id, MouseButton button) {
    for (const NOTIFYICONDATA& icon : hl::State().trayIcons) {
        if (icon.hWnd == owner && icon.uID == id) {
            const bool left = button == MouseButton::Left;
            return hl::SendTrayMouse(id, left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN, owner) &&
                   hl::SendTrayMouse(id, left ? WM_LBUTTONUP : WM_RBUTTONUP, owner);
        }
    }
    return false;
}

void AnswerNextTrayMenu(UINT command) {
    hl::ChooseInNextPopupMenu(command);
}

bool DoubleClickListItem(HWND list, int index) {
    return hl::SelectListItem(list, index) && hl::NotifyDoubleClick(list);
}

std::optional<BoxShown> OpenMessageBox() {
    const auto& boxes = hl::Recorded().messageBoxes;
    if (boxes.empty()) {
        return std::nullopt;
    }
    const auto& box = boxes.back();
    constexpr UINT kIconMask = 0xF0;
    constexpr UINT kButtonMask = 0x0F;
    return BoxShown{box.text, box.caption, (box.type & kIconMask) == MB_ICONEXCLAMATION,
                    (box.type & kButtonMask) == MB_OK};
}

void MissingHelpPage() {
    hl::SetHelpFails(true);
}

bool MinimizeByWindowManager(HWND top) {
    return hl::MinimizeFromTitleBar(top);
}

bool RestoreByWindowManager(HWND top) {
    return hl::RestoreFromTaskbar(top);
}

bool CloseByWindowManager(HWND top) {
    return hl::ClickCloseBox(top);
}

bool MoveByWindowManager(HWND top, int dx, int dy) {
    const RECT r = hl::Window(top).rect;
    // The backend takes the new corner, not the distance: a window at (100, 50) moved by (20, -10)
    // goes to (120, 40).
    return hl::MovedByWindowManager(top, POINT{r.left + dx, r.top + dy});
}

bool EndSessionByDesktop() {
    return mfx::model::EndSession(/*askFirst=*/true);
}

void PutClipboardBlock(std::span<const std::uint8_t> block) {
    hl::SetClipboardBytes({block.begin(), block.end()});
}

std::optional<std::string> ReadClipboardText() {
    const auto bytes = hl::ClipboardBytes();
    if (!bytes) {
        return std::nullopt;
    }
    std::string text(bytes->begin(), bytes->end());
    // Without a NUL, find() gives npos and substr() keeps the whole text; "ab\0cd" gives "ab".
    return text.substr(0, text.find('\0'));
}

ScreenState OnScreen(HWND top) {
    // Existence is tested first, so visibility is not asked of a window that is gone. The last
    // field is false because no real window manager gives the answer.
    return {hl::Exists(top) && hl::IsVisible(top), hl::IsMinimized(top), false};
}

RECT ScreenRect(HWND top) {
    return hl::Window(top).rect;
}

POINT ClientOrigin(HWND top) {
    const auto& r = hl::Window(top);
    // With the window's top at 100 and a non-client height of 40, the client area begins at y 140;
    // x is the window's left edge unchanged.
    return {r.rect.left, r.rect.top + r.nonClientHeight};
}

RECT WorkArea() {
    return {0, 0, 1024, 768}; // the screen the headless world has
}

MenuMark MenuMarkOf(HWND top, UINT id) {
    // A missing command is told apart from an unchecked one before the mark is read.
    if (mfx::model::FindCommand(hl::Window(top).menu.get(), id) == nullptr) {
        return MenuMark::Absent;
    }
    return hl::IsMenuChecked(top, id) ? MenuMark::Checked : MenuMark::None;
}

std::optional<bool> IconHasTransparency(HWND) {
    return std::nullopt; // icons are records here, never drawn
}

HWND FocusedControl() {
    return hl::Focus();
}

std::span<const KnownFailure> KnownFailures() {
    return {};
}

} // namespace mfx::conformance
