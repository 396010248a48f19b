// The backend's own wrappers for handles that the program did not bind: kept for the run and
// let go of their handles before they are destroyed, so that no window goes with them.
#include "platform/win32/Wrappers.h"

#include <memory>
#include <unordered_map>

namespace mfx::win32 {

namespace {

class KeptWindows {
public:
    KeptWindows() = default;
    KeptWindows(const KeptWindows&) = delete;
    KeptWindows& operator=(const KeptWindows&) = delete;
    ~KeptWindows() {
        for (auto& [handle, wnd] : m_windows) {
            wnd->m_hWnd = nullptr;
        }
    }

    CWnd* Get(::HWND hWnd) {
        auto& slot = m_windows[hWnd];
        if (!slot) {
            Prune();
            slot = std::make_unique<CWnd>();
        }
        // Set directly: Attach would make the handle look bound to the program.
        slot->m_hWnd = FromWin(hWnd);
        return slot.get();
    }

private:
    // Handles of destroyed windows are dropped now and then; a reused handle would find a
    // wrapper that is right for it anyway.
    void Prune() {
        if (m_windows.size() < kPruneAt) {
            return;
        }
        for (auto it = m_windows.begin(); it != m_windows.end();) {
            if (!::IsWindow(it->first) && it->second) {
                it->second->m_hWnd = nullptr;
                it = m_windows.erase(it);
            } else {
                ++it;
            }
        }
    }

    static constexpr std::size_t kPruneAt = 64;
    std::unordered_map<::HWND, std::unique_ptr<CWnd>> m_windows;
};

} // namespace

CWnd* WindowFor(::HWND hWnd) {
    if (hWnd == nullptr) {
        return nullptr;
    }
    if (CWnd* bound = CWnd::FromHandlePermanent(FromWin(hWnd))) {
        return bound;
    }
    static KeptWindows kept;
    return kept.Get(hWnd);
}

CMenu* MenuFor(::HMENU hMenu) {
    if (hMenu == nullptr) {
        return nullptr;
    }
    static std::unordered_map<::HMENU, std::unique_ptr<CMenu>> menus;
    auto& slot = menus[hMenu];
    if (!slot) {
        slot = std::make_unique<CMenu>();
        slot->m_hMenu = FromWin(hMenu);
    }
    return slot.get();
}

} // namespace mfx::win32
