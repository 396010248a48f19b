// The view's bookkeeping (which widgets show which record), the focus, the end of a window,
// and the message loop's services: posted messages, timers, the quit message, modal loops.
#include "platform/qt/View_qt.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include "platform/model/Input.h"
#include "platform/qt/Widgets_qt.h"
#include "platform/qt/x11/WmHints.h"

namespace mfx::qt {

using namespace model;

QtView& TheQtView() {
    return InstalledView<QtView>();
}

// The pointer leads into m_views and holds until that window's entry is erased. Code that lets
// handlers run in between must look the window up again, as RunModalLoop does.
WindowView* QtView::Find(HWND hwnd) {
    const auto it = m_views.find(hwnd);
    return it != m_views.end() ? &it->second : nullptr;
}

// Climbs from w to its parents and compares each with every view, so the nearest window wins: the
// edit field inside a combo box gives the combo box, not the dialog around both. Entries whose
// window is no longer live are passed over.
HWND QtView::HandleOf(const QWidget* w) const {
    for (; w != nullptr; w = w->parentWidget()) {
        for (const auto& [hwnd, view] : m_views) {
            if (view.widget == w && IsLive(hwnd)) {
                return hwnd;
            }
        }
    }
    return nullptr;
}

void QtView::FocusChanged(HWND focus) {
    const HWND previous = m_focus;
    m_focus = focus;
    WindowView* v = Find(focus);
    // A widget that has the focus already, as after the user's own click, is not asked to take it
    // again.
    if (v != nullptr && v->widget != nullptr && !v->widget->hasFocus()) {
        // A count and not a flag, so that nested changes each undo only their own step. While it
        // is above zero, OnUser drops the signals that setFocus raises.
        const QScopedValueRollback mirroring(m_mirroring, m_mirroring + 1);
        v->widget->setFocus(Qt::OtherFocusReason);
    }
    // The selection shows in the control with the focus only.
    for (HWND h : {previous, focus}) {
        if (h != nullptr && IsLive(h)) {
            Changed(h, Aspect::Selection);
        }
    }
}

void QtView::Destroyed(HWND hwnd) {
    WindowView* v = Find(hwnd);
    if (v == nullptr) {
        return;
    }
    // Ends the exec that RunModalLoop is blocked in. The loop object lives on that function's
    // stack, so it is only told to exit here and is not deleted.
    if (v->loop != nullptr) {
        v->loop->exit(0);
        v->loop = nullptr;
    }
    if (v->top) {
        v->top->hide();
        v->top->Forget();
        // It may be the widget whose signal destroyed the window: it goes from the event loop.
        v->top.release()->deleteLater();
    } else if (v->widget != nullptr) {
        // Blocked before the hide, so that nothing the widget emits on its way out is reported for
        // a window that has ended. deleteLater keeps it alive in case one of its own signals is
        // running.
        v->widget->blockSignals(true);
        v->widget->hide();
        v->widget->deleteLater();
    }
    // The entries of the window's controls go together with its own, found by the parent in their
    // records. From here on v points to nothing.
    for (auto it = m_views.begin(); it != m_views.end();) {
        const WindowRecord* r = RecordOf(it->first);
        it = it->first == hwnd || (r != nullptr && r->parent == hwnd) ? m_views.erase(it)
                                                                      : std::next(it);
    }
    FreeDestroyedLater();
}

// The records of destroyed windows go once no handler can still be running for them: from
// the outermost event loop.
void QtView::FreeDestroyedLater() {
    if (m_freeScheduled || QCoreApplication::instance() == nullptr) {
        return;
    }
    // Several windows destroyed before the timer fires share one call.
    m_freeScheduled = true;
    QTimer::singleShot(0, QCoreApplication::instance(), [this] {
        m_freeScheduled = false;
        // The outermost loop is level 1. Inside a modal loop the level is 2 or more, and a handler
        // that opened it may still be on the stack, so the freeing is put off again.
        if (QThread::currentThread()->loopLevel() > 1) {
            FreeDestroyedLater();
            return;
        }
        FreeDestroyed();
    });
}

// The order matters: the loops are told to exit, the dialogs' widgets are moved out of the map,
// and the maps are emptied before the widgets are deleted. Whatever their destruction sets off
// then finds no entry for a half-destroyed widget. The records go last.
void QtView::DeleteAll() {
    std::vector<std::unique_ptr<DialogWidget>> tops;
    for (auto& [hwnd, v] : m_views) {
        if (v.loop != nullptr) {
            v.loop->exit(0);
        }
        if (v.top) {
            v.top->Forget();
            tops.push_back(std::move(v.top));
        }
    }
    m_views.clear();
    m_timers.clear();
    tops.clear();
    FreeDestroyed();
}

void QtView::MessagePosted() {
    if (m_pumpScheduled || QCoreApplication::instance() == nullptr) {
        return;
    }
    m_pumpScheduled = true;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [this] {
            // Cleared before the pump, so that a message posted by a handler during it schedules a
            // further pump.
            m_pumpScheduled = false;
            PumpMessages();
        },
        Qt::QueuedConnection);
}

void QtView::TimerSet(HWND hwnd, UINT_PTR id, UINT elapse) {
    // One timer per window and id, made at the first call and reused after that. QTimer takes an
    // int, so the interval is capped: 0xFFFFFFFF becomes 0x7FFFFFFF milliseconds, about 24.8 days.
    auto& timer = m_timers[{hwnd, id}];
    if (!timer) {
        timer = std::make_unique<QTimer>();
        QObject::connect(timer.get(), &QTimer::timeout, timer.get(),
                         [hwnd, id] { TimerElapsed(hwnd, id); });
    }
    // Setting a timer again restarts it, as Win32 does.
    timer->start(static_cast<int>(std::min<UINT>(elapse, 0x7FFFFFFF)));
}

void QtView::TimerKilled(HWND hwnd, UINT_PTR id) {
    const auto it = m_timers.find({hwnd, id});
    if (it != m_timers.end()) {
        // It may be the timer whose signal runs now.
        it->second->stop();
        it->second.release()->deleteLater();
        m_timers.erase(it);
    }
}

void QtView::QuitPosted(int code) {
    if (auto* app = QCoreApplication::instance()) {
        // Queued like WM_QUIT: the handler that posts it runs to its end first.
        QMetaObject::invokeMethod(
            app, [code] { QCoreApplication::exit(code); }, Qt::QueuedConnection);
    }
}

void QtView::RunModalLoop(HWND dialog) {
    WindowView* v = Find(dialog);
    // With a quit pending no loop is started, and the caller goes on at once.
    if (v == nullptr || QuitPending()) {
        return;
    }
    QEventLoop loop;
    v->loop = &loop;
    loop.exec(QEventLoop::DialogExec);
    // Looked up anew because the dialog may have been destroyed inside the loop, which leaves v
    // dangling. If it still exists, its pointer must be cleared before the local loop goes out of
    // scope.
    if (WindowView* still = Find(dialog)) {
        still->loop = nullptr;
    }
}

// Only asks the loop to exit; RunModalLoop clears the pointer once exec has returned.
void QtView::EndModalLoop(HWND dialog) {
    if (WindowView* v = Find(dialog); v != nullptr && v->loop != nullptr) {
        v->loop->exit(0);
    }
}

RECT QtView::WorkArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return View::WorkArea();
    }
    const QRect area = screen->availableGeometry();
    // QRect's right and bottom are the last pixel inside, RECT's the first one outside: an area
    // 1920 wide from 0 has right() 1919 and gives 1920 here.
    return RECT{area.left(), area.top(), area.right() + 1, area.bottom() + 1};
}

model::FrameWidths QtView::FrameOf(HWND top) {
    WindowView* v = Find(top);
    if (v == nullptr || v->top == nullptr) {
        return {};
    }
    const QMargins frame = FrameExtentsOf(*v->top);
    return {frame.left(), frame.top(), frame.right(), frame.bottom()};
}

void StackOver(QWidget& window, QWidget& owner) {
    // winId makes the native window; before that windowHandle may be null and there would be
    // nothing to link.
    owner.winId();
    window.winId();
    if (QWindow* handle = window.windowHandle()) {
        handle->setTransientParent(owner.windowHandle());
    }
}

bool QtView::KeyHeld(int vk) {
    static constexpr std::pair<int, Qt::KeyboardModifier> kModifiers[] = {
        {VK_SHIFT, Qt::ShiftModifier},
        {VK_CONTROL, Qt::ControlModifier},
        {VK_MENU, Qt::AltModifier}};
    const Qt::KeyboardModifier held = Lookup(kModifiers, vk, Qt::NoModifier);
    // Other keys than the three give NoModifier and must be refused first, since
    // testFlag(NoModifier) is true when no modifier is held. The query asks the window system for
    // the present state, not for that of the last event handled.
    return held != Qt::NoModifier && QGuiApplication::queryKeyboardModifiers().testFlag(held);
}

} // namespace mfx::qt
