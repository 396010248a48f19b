/*
 * Runs the converter inside a Qt session for the tests and drives it from outside through its
 * widgets and window records. Start opens the session, sets up the message box answerer and only
 * then the converter window, and the destructor takes them down in reverse. Nothing here uses a
 * second thread: Pump and WaitFor turn the event loop by hand, while timers do the work that must
 * happen inside a nested loop, such as answering a message box or running a test's steps in a
 * modal dialog.
 */
#include "tests/qt/QtProgram.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>

#include "app/ConverterApp.h"
#include "platform/model/Input.h"
#include "platform/qt/Text_qt.h"

namespace mx::qttest {

namespace {

// These live as long as the process, since a QApplication needs its argc and argv valid for its
// whole life.
int g_argc = 1;
char g_name[] = "mx_qt_tests";
char* g_argv[] = {g_name, nullptr};

} // namespace

MessageBoxAnswerer::MessageBoxAnswerer(bool echo) : m_echo(echo) {
    m_timer.setInterval(5);
    // The timer also fires in the nested loop of an open message box, while the code that opened
    // the box is still waiting for it.
    QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { Poll(); });
    m_timer.start();
}

void MessageBoxAnswerer::Poll() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QMessageBox*>(w);
        if (box == nullptr || !box->isVisible() || box->property("mx.answered").toBool()) {
            continue;
        }
        // Marked before the click, so that a box still visible at a later tick is neither recorded
        // nor clicked twice.
        box->setProperty("mx.answered", true);
        MessageRecord record{mfx::qt::ToBytes(box->windowTitle()), mfx::qt::ToBytes(box->text()),
                             box->icon()};
        if (m_echo) {
            std::fprintf(stderr, "message box [%s] %s\n", record.caption.c_str(),
                         record.text.c_str());
            std::fflush(stderr);
        }
        m_seen.push_back(record);
        QAbstractButton* button = box->defaultButton();
        // Without a default button the first one is taken; a box with no buttons is recorded but
        // stays open.
        if (button == nullptr && !box->buttons().isEmpty()) {
            button = box->buttons().front();
        }
        if (button != nullptr) {
            button->click();
        }
    }
}

QtProgram::QtProgram() {
    // Written at construction, so a test can put another catalogue under this name before it calls
    // Start.
    Write("ConvData.Dat", kSmallCatalogue);
    m_app.m_helpFilePath = m_work.File("mensuratrix.html");
}

QtProgram::~QtProgram() {
    // The window goes while Qt is still there, as it would at the program's end.
    m_dlg.reset();
    m_answerer.reset();
    m_session.reset();
}

void QtProgram::Write(const std::string& name, std::string_view bytes) const {
    m_work.Write(name, bytes);
}

std::optional<std::string> QtProgram::Read(const std::string& name) const {
    return m_work.Read(name);
}

void QtProgram::OpenSession() {
    m_session = std::make_unique<mfx::qt::Session>(g_argc, g_argv);
}

void QtProgram::StartExpectingTheEnd() {
    OpenSession();
    // Echoed to stderr because an exit test runs in a process of its own, whose recorded messages
    // the parent cannot read.
    MessageBoxAnswerer echo(/*echo=*/true);
    CConverterDlg dlg;
    StartConverterWindow(m_app, dlg);
    std::fprintf(stderr, "still running\n");
    std::exit(3);
}

bool QtProgram::Start(bool trayAvailable) {
    OpenSession();
    mfx::qt::SetTrayAvailabilityForTesting(trayAvailable);
    // The answerer must exist before the window starts, or a message box during the start would
    // wait for ever.
    m_answerer = std::make_unique<MessageBoxAnswerer>();
    m_dlg = std::make_unique<CConverterDlg>();
    if (StartConverterWindow(m_app, *m_dlg) == FALSE || Main() == nullptr) {
        return false;
    }
    // Keys go to the active window, which the window system makes of a newly shown one (unless
    // the program hides it again first, as the tray start does).
    WaitFor([this] {
        const mfx::HWND d = Main();
        return d == nullptr || !Rec(d).visible || Rec(d).minimized || Window()->isActiveWindow();
    });
    return Main() != nullptr;
}

void QtProgram::Pump(int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // processEvents alone can leave deleteLater objects pending, so their deletion is
        // delivered here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (clock.elapsed() < milliseconds);
}

bool QtProgram::WaitFor(const std::function<bool()>& condition, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    // The condition is tested before the clock: one that already holds returns at once, with no
    // event processed.
    while (!condition()) {
        if (clock.elapsed() > milliseconds) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

mfx::HWND QtProgram::Main() const {
    return m_dlg && mfx::model::IsLive(m_dlg->m_hWnd) ? m_dlg->m_hWnd : nullptr;
}

const mfx::WindowRecord& QtProgram::Rec(mfx::HWND hwnd) {
    static const mfx::WindowRecord none;
    const mfx::WindowRecord* r = mfx::model::RecordOf(hwnd);
    // An unknown handle gives a shared default record, so callers can read its fields without a
    // null check.
    return r != nullptr ? *r : none;
}

QWidget* QtProgram::Window() const {
    return mfx::qt::testing::WidgetOf(Main());
}

QWidget* QtProgram::ControlWidget(int id) const {
    const mfx::HWND d = Main();
    return d != nullptr ? ControlOf(d, id) : nullptr;
}

QWidget* QtProgram::ControlOf(mfx::HWND dialog, int id) {
    return mfx::qt::testing::WidgetOf(mfx::model::FindChild(dialog, id));
}

std::vector<mfx::HWND> QtProgram::TopLevelWindows() {
    std::vector<mfx::HWND> out;
    for (const mfx::HWND hwnd : mfx::model::AllWindows()) {
        if (!Rec(hwnd).destroyed && Rec(hwnd).parent == nullptr) {
            out.push_back(hwnd);
        }
    }
    return out;
}

QAction* QtProgram::MenuAction(mfx::UINT id) const {
    return mfx::qt::testing::MenuActionOf(Main(), id);
}

std::string QtProgram::Text(int id) const {
    mfx::CWnd* item = m_dlg ? m_dlg->GetDlgItem(id) : nullptr;
    return item != nullptr ? item->GetWindowText() : std::string();
}

void QtProgram::WithModalDialog(const std::function<void()>& trigger,
                                const std::function<void(mfx::HWND)>& body) {
    bool ran = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &poll, [&] {
        if (ran) {
            return;
        }
        for (const mfx::HWND d : TopLevelWindows()) {
            if (Rec(d).modal && Rec(d).visible && !Rec(d).endRequested &&
                mfx::qt::testing::WidgetOf(d)->isActiveWindow()) {
                // Set before body runs, because body may turn the event loop itself and a further
                // tick must not start it again.
                ran = true;
                poll.stop();
                body(d);
                // A body that failed half-way must not leave the dialog open for ever.
                mfx::CWnd* open = mfx::CWnd::FromHandlePermanent(d);
                if (open != nullptr && mfx::model::IsLive(d) && !Rec(d).endRequested) {
                    // The same command a click on Cancel sends; it lets the dialog's loop end, so
                    // that trigger can return.
                    open->SendMessage(WM_COMMAND, mfx::MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
                }
                return;
            }
        }
    });
    poll.start();
    trigger();
    // Reached only after trigger returns; without this check a dialog that never opened would skip
    // body unnoticed.
    EXPECT_TRUE(ran) << "no modal dialog came up";
}

} // namespace mx::qttest
