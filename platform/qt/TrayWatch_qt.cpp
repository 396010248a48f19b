#include "platform/qt/TrayWatch_qt.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>

#include "platform/model/Input.h"
#include "platform/model/Records.h"
#include "platform/model/View.h"

namespace mfx::qt {

namespace {

using model::RecordOf;
using model::TheView;
using model::TrayIcons;

struct Stood {
    HWND hwnd;
    UINT id;
};

struct Watch {
    bool trayWas = true;
    std::vector<Stood> minimized; // windows minimized in their icon's stead
    // Windows behind their icon again that the model still counts minimized (hiding keeps a
    // window's minimized state, as on Windows): the icon's press restores them first.
    std::vector<HWND> hiddenMinimized;
};

Watch& TheWatch() {
    static Watch watch;
    return watch;
}

bool HasIcon(const Stood& s) {
    const auto& icons = TrayIcons();
    return std::any_of(icons.begin(), icons.end(),
                       [&](const NOTIFYICONDATA& i) { return i.hWnd == s.hwnd && i.uID == s.id; });
}

QTimer& Timer() {
    // Never destroyed: no static destructor may meet a timer after Qt has gone.
    static QTimer* const timer = [] {
        auto owned = std::make_unique<QTimer>();
        owned->setInterval(500);
        QObject::connect(owned.get(), &QTimer::timeout, owned.get(), &CheckTrayNow);
        return owned.release();
    }();
    return *timer;
}

} // namespace

void WatchTray() {
    if (QCoreApplication::instance() != nullptr && !Timer().isActive()) {
        TheWatch().trayWas = TheView().TrayAvailable();
        Timer().start();
    }
}

void CheckTrayNow() {
    Watch& watch = TheWatch();
    const bool tray = TheView().TrayAvailable();
    if (watch.trayWas && !tray) {
        // Copied: minimizing runs the window's handlers, which may change the icons.
        const auto icons = TrayIcons();
        for (const NOTIFYICONDATA& icon : icons) {
            if (model::IsLive(icon.hWnd) && !RecordOf(icon.hWnd)->visible) {
                watch.minimized.push_back({icon.hWnd, icon.uID});
                model::ShowBySystem(icon.hWnd, SW_MINIMIZE);
            }
        }
    }
    watch.trayWas = tray;
    auto stood = std::move(watch.minimized);
    watch.minimized.clear();
    for (const Stood& s : stood) {
        if (!model::IsLive(s.hwnd) || !HasIcon(s)) {
            continue; // closed, or taken from the tray by its own menu
        }
        const WindowRecord& r = *RecordOf(s.hwnd);
        if (r.visible && !r.minimized) {
            // Restored by the user: out of the tray, as a press on the icon takes it.
            model::SendTrayMouse(s.id, WM_LBUTTONDOWN, s.hwnd);
        } else if (tray) {
            model::ShowBySystem(s.hwnd, SW_HIDE); // behind its icon again
            watch.hiddenMinimized.push_back(s.hwnd);
        } else {
            watch.minimized.push_back(s);
        }
    }
    std::erase_if(watch.hiddenMinimized, [](HWND hwnd) {
        return !model::IsLive(hwnd) || RecordOf(hwnd)->visible || !RecordOf(hwnd)->minimized;
    });
    if (TrayIcons().empty() && watch.minimized.empty()) {
        Timer().stop();
    }
}

void BeforeTrayPress(HWND hwnd) {
    auto& hidden = TheWatch().hiddenMinimized;
    const auto it = std::find(hidden.begin(), hidden.end(), hwnd);
    if (it == hidden.end()) {
        return;
    }
    hidden.erase(it);
    if (model::IsLive(hwnd) && !RecordOf(hwnd)->visible && RecordOf(hwnd)->minimized) {
        model::ShowBySystem(hwnd, SW_RESTORE);
    }
}

} // namespace mfx::qt
