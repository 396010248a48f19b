// The conformance driver on the Qt backend: real widgets, driven with QTest's mouse and keys on
// the offscreen platform; on an X server with a window manager (run-qt-desktop) the window
// manager's requests, the tray icon's press and the window state it reports go through X with
// xdotool and xprop.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QIcon>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTest>
#include <QTimer>
#include <deque>
#include <iterator>
#include <memory>
#include <vector>

#include "platform/WinApp.h"
#include "platform/Wnd.h"
#include "platform/model/Input.h"
#include "platform/qt/Session_qt.h"
#include "platform/qt/TestHooks_qt.h"
#include "tests/platform/Driver.h"

namespace mfx::conformance {

namespace hooks = mfx::qt::testing;

namespace {

// The arguments have static storage because the session is given them by reference and pointer,
// and QApplication requires its argc and argv to stay valid as long as it lives.
int g_argc = 1;
char g_name[] = "conformance_qt";
char* g_argv[] = {g_name, nullptr};

std::unique_ptr<qt::Session> g_session;
std::unique_ptr<QTimer> g_modalPoll;
std::deque<std::function<void(HWND)>> g_modalHandlers;
std::deque<std::function<void()>> g_boxHandlers;
std::deque<UINT> g_menuAnswers;
std::string g_helpPath; // the application's help page before the case

bool g_onX = false; // the platform of the case's session, known after it has ended too

bool OnX() {
    return g_onX;
}

// Runs an X tool to its end while the event loop goes on (the window manager waits for the
// program's answers, which come from the loop); false when it failed or took too long.
bool RunTool(const QString& program, const QStringList& arguments, QString* output = nullptr) {
    QProcess tool;
    tool.start(program, arguments);
    QElapsedTimer clock;
    clock.start();
    while (tool.state() != QProcess::NotRunning && clock.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // The short wait lets QProcess notice the tool's end and keeps the loop from spinning when
        // there are no events.
        tool.waitForFinished(5);
    }
    if (tool.state() != QProcess::NotRunning) {
        // A tool still running after five seconds is killed and waited for, so that the QProcess
        // is not destroyed with a live process.
        tool.kill();
        tool.waitForFinished();
        return false;
    }
    // The output is handed over even when the exit code reports a failure; the return value tells
    // the two apart.
    if (output != nullptr) {
        *output = QString::fromLocal8Bit(tool.readAllStandardOutput());
    }
    return tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

// The number is decimal, a form both xdotool and xprop accept. winId() creates the native window
// if there is none yet. Without a widget the result is an empty string.
QString WindowId(HWND top) {
    QWidget* w = hooks::WidgetOf(top);
    return w != nullptr ? QString::number(w->winId()) : QString();
}

// Keys go to the focused widget, or to the active window when nothing in it has the focus; null
// when there is neither.
QWidget* KeyTarget() {
    if (QWidget* focus = QApplication::focusWidget()) {
        return focus;
    }
    return QApplication::activeWindow();
}

Qt::Key KeyOf(int vk) {
    switch (vk) {
    case VK_TAB:
        return Qt::Key_Tab;
    case VK_RETURN:
        return Qt::Key_Return;
    case VK_ESCAPE:
        return Qt::Key_Escape;
    case VK_F1:
        return Qt::Key_F1;
    case 0x73: // VK_F4
        return Qt::Key_F4;
    case VK_DOWN:
        return Qt::Key_Down;
    case 0x20: // VK_SPACE
        return Qt::Key_Space;
    default:
        break;
    }
    if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9')) {
        return static_cast<Qt::Key>(vk);
    }
    return Qt::Key_unknown;
}

// Called from the poll timer, which goes on firing in the nested event loop that an open message
// box runs.
void PollMessageBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible() || g_boxHandlers.empty()) {
        return;
    }
    auto handler = std::move(g_boxHandlers.front());
    // The handler leaves the queue before it runs: the handler and the Pump() after it can run the
    // event loop, where the timer fires again and would find the same handler a second time.
    g_boxHandlers.pop_front();
    handler();
    Pump(); // the user's click comes a moment later
    QAbstractButton* button = box->defaultButton();
    // A box without a default button is answered with its first button.
    if (button == nullptr && !box->buttons().isEmpty()) {
        button = box->buttons().front();
    }
    if (button != nullptr) {
        button->click();
    }
}

// The tray menu: a popup menu of its own, answered with the action of the command or closed.
void PollPopupMenu() {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (menu == nullptr || !menu->isVisible() || g_menuAnswers.empty()) {
        return;
    }
    const UINT answer = g_menuAnswers.front();
    g_menuAnswers.pop_front();
    for (QAction* action : menu->actions()) {
        if (answer != 0 && action->data().toUInt() == answer) {
            menu->setActiveAction(action);
            QTest::keyClick(menu, Qt::Key_Return);
            return;
        }
    }
    QTest::keyClick(menu, Qt::Key_Escape);
}

void PollModal() {
    PollPopupMenu();
    PollMessageBox();
    QWidget* modal = QApplication::activeModalWidget();
    // Keys go to the active window: the handler runs once the dialog is it.
    if (modal == nullptr || !modal->isVisible() || !modal->isActiveWindow() ||
        g_modalHandlers.empty()) {
        return;
    }
    const HWND dialog = hooks::HandleOfWidget(modal);
    if (dialog == nullptr) {
        return;
    }
    auto handler = std::move(g_modalHandlers.front());
    g_modalHandlers.pop_front();
    if (g_modalHandlers.empty() && g_boxHandlers.empty()) {
        g_modalPoll->stop();
    }
    handler(dialog);
    if (QWidget* still = hooks::WidgetOf(dialog); still != nullptr && still->isVisible()) {
        if (CWnd* wnd = CWnd::FromHandlePermanent(dialog)) {
            wnd->SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        }
    }
}

} // namespace

std::string_view BackendName() {
    return OnX() ? "qt (X, window manager)" : "qt (offscreen)";
}

void BeginCase() {
    g_session = std::make_unique<qt::Session>(g_argc, g_argv);
    g_onX = QGuiApplication::platformName() == QLatin1String("xcb");
    g_helpPath = AfxGetApp()->m_helpFilePath;
    // The offscreen platform has no notification area: the backend is told there is one, and
    // the icon's press is its signal.
    if (!OnX()) {
        qt::SetTrayAvailabilityForTesting(true);
    }
    g_modalPoll = std::make_unique<QTimer>();
    g_modalPoll->setInterval(5);
    QObject::connect(g_modalPoll.get(), &QTimer::timeout, g_modalPoll.get(), [] { PollModal(); });
}

void EndCase() {
    g_modalHandlers.clear();
    g_boxHandlers.clear();
    g_menuAnswers.clear();
    g_modalPoll.reset();
    if (CWinApp* app = AfxGetApp()) {
        app->m_helpFilePath = g_helpPath;
    }
    Pump();
    g_session.reset();
}

bool Has(Feature feature) {
    switch (feature) {
    case Feature::WindowManager:
        return OnX();
    case Feature::Tray:
        // Offscreen, BeginCase() has told the backend that there is a notification area; on X it
        // depends on whether a tray host is running.
        return !OnX() || QSystemTrayIcon::isSystemTrayAvailable();
    }
    return false;
}

void Pump() {
    QElapsedTimer clock;
    clock.start();
    // A window manager answers asynchronously, so on X the loop runs longer. The whole span is
    // used even when no event is waiting, which makes every Pump() cost at least that time.
    const int span = OnX() ? 60 : 10;
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    } while (clock.elapsed() < span);
}

bool PumpUntil(const std::function<bool()>& condition) {
    QElapsedTimer clock;
    clock.start();
    // The condition is asked before any event is handled, so one that already holds returns at
    // once without running the loop.
    while (!condition()) {
        if (clock.elapsed() > 3000) {
            return false;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

std::optional<int> QuitMessage() {
    return qt::QuitPosted() ? std::optional<int>(qt::QuitCode()) : std::nullopt;
}

void OnNextModal(std::function<void(HWND)> handler) {
    g_modalHandlers.push_back(std::move(handler));
    // Starting a timer that already runs merely begins its 5 ms interval anew, so several handlers
    // can be registered in a row.
    g_modalPoll->start();
}

void WhileNextMessageBox(std::function<void()> whileOpen) {
    g_boxHandlers.push_back(std::move(whileOpen));
    g_modalPoll->start();
}

bool Click(HWND button) {
    QWidget* w = hooks::WidgetOf(button);
    // QTest delivers events straight to the widget it is given, so what a user could not click is
    // turned away here.
    if (w == nullptr || !w->isVisible() || !w->isEnabled()) {
        return false;
    }
    QTest::mouseClick(w, Qt::LeftButton);
    Pump();
    return true;
}

bool ClickInto(HWND control) {
    QWidget* const widget = hooks::WidgetOf(control);
    QWidget* w = widget;
    if (auto* combo = qobject_cast<QComboBox*>(w); combo != nullptr && combo->lineEdit()) {
        w = combo->lineEdit();
    }
    if (w == nullptr || !w->isVisible() || !w->isEnabled()) {
        return false;
    }
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(2, 2));
    Pump();
    // A combo box keeps the focus itself for its line edit.
    return QApplication::focusWidget() == w || QApplication::focusWidget() == widget;
}

bool Type(std::string_view text) {
    QWidget* target = KeyTarget();
    if (target == nullptr) {
        return false;
    }
    for (const char c : text) {
        if (c == '\b') {
            QTest::keyClick(KeyTarget(), Qt::Key_Backspace);
        } else {
            QTest::keyClicks(KeyTarget(), QString(QChar::fromLatin1(c)));
        }
        Pump();
    }
    return true;
}

bool PressKey(int vk, Modifiers m) {
    QWidget* target = KeyTarget();
    const Qt::Key key = KeyOf(vk);
    // A key that KeyOf() does not know is reported as a failure and nothing is sent.
    if (target == nullptr || key == Qt::Key_unknown) {
        return false;
    }
    Qt::KeyboardModifiers modifiers;
    if (m.shift) {
        modifiers |= Qt::ShiftModifier;
    }
    if (m.ctrl) {
        modifiers |= Qt::ControlModifier;
    }
    if (m.alt) {
        modifiers |= Qt::AltModifier;
    }
    QTest::keyClick(target, key, modifiers);
    Pump();
    return true;
}

bool ChooseComboItem(HWND combo, int index) {
    auto* box = qobject_cast<QComboBox*>(hooks::WidgetOf(combo));
    if (box == nullptr || index < 0 || index >= box->count()) {
        return false;
    }
    box->showPopup();
    QAbstractItemView* view = box->view();
    // The entry's rectangle is read only after the list is visible, since the view has to be laid
    // out for it.
    if (!PumpUntil([view] { return view->isVisible(); })) {
        return false;
    }
    const QRect item = view->visualRect(view->model()->index(index, 0));
    // visualRect() is in the viewport's coordinates, so the click goes to the viewport and not to
    // the view.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    return PumpUntil([view] { return !view->isVisible(); });
}

bool PressTrayIcon(HWND owner, UINT id, MouseButton button) {
    QSystemTrayIcon* icon = hooks::TrayIconOf(owner, id);
    if (icon == nullptr || !icon->isVisible()) {
        return false;
    }
    const bool left = button == MouseButton::Left;
    if (!OnX()) {
        Q_EMIT icon->activated(left ? QSystemTrayIcon::Trigger : QSystemTrayIcon::Context);
        Pump();
        return true;
    }
    // The icon docked in the tray host: a real press at its centre.
    if (!PumpUntil([icon] { return !icon->geometry().isEmpty(); })) {
        return false;
    }
    const QPoint centre = icon->geometry().center();
    // xdotool's --sync waits for the pointer to move: it must not be there already (an
    // earlier case pressed an icon at the same place).
    RunTool("xdotool", {"mousemove", "--sync", QString::number(centre.x() - 5),
                        QString::number(centre.y() - 5)});
    return RunTool("xdotool", {"mousemove", "--sync", QString::number(centre.x()),
                               QString::number(centre.y()), "click", left ? "1" : "3"});
}

void AnswerNextTrayMenu(UINT command) {
    g_menuAnswers.push_back(command);
    g_modalPoll->start();
}

bool DoubleClickListItem(HWND list, int index) {
    auto* view = qobject_cast<QAbstractItemView*>(hooks::WidgetOf(list));
    if (view == nullptr || !view->isVisible() || index < 0 || index >= view->model()->rowCount()) {
        return false;
    }
    const QRect item = view->visualRect(view->model()->index(index, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, item.center());
    Pump();
    return true;
}

std::optional<BoxShown> OpenMessageBox() {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) {
        return std::nullopt;
    }
    return BoxShown{box->text().toStdString(), box->windowTitle().toStdString(),
                    box->icon() == QMessageBox::Warning,
                    box->buttons().size() == 1 &&
                        box->standardButton(box->buttons().front()) == QMessageBox::Ok};
}

void MissingHelpPage() {
    AfxGetApp()->m_helpFilePath =
        QDir::temp().filePath("no-such-page-of-mensuratrix.html").toStdString();
}

bool MinimizeByWindowManager(HWND top) {
    QWidget* w = hooks::WidgetOf(top);
    // A disabled window, such as the owner of a modal dialog, refuses the request.
    if (w == nullptr || !w->isEnabled()) {
        return false;
    }
    if (OnX()) {
        return RunTool("xdotool", {"windowminimize", "--sync", WindowId(top)});
    }
    // Only the minimized bit is added, so a maximized window keeps that state and has it again
    // after RestoreByWindowManager().
    w->setWindowState(w->windowState() | Qt::WindowMinimized);
    Pump();
    return true;
}

bool RestoreByWindowManager(HWND top) {
    QWidget* w = hooks::WidgetOf(top);
    if (w == nullptr || !w->isEnabled()) {
        return false;
    }
    if (OnX()) {
        // A click on the taskbar entry: _NET_ACTIVE_WINDOW to the window manager.
        return RunTool("xdotool", {"windowactivate", "--sync", WindowId(top)});
    }
    w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    Pump();
    return true;
}

bool MoveByWindowManager(HWND top, int dx, int dy) {
    QWidget* w = hooks::WidgetOf(top);
    if (w == nullptr || !w->isVisible() || !w->isEnabled()) {
        return false;
    }
    if (!OnX()) {
        w->move(w->pos() + QPoint(dx, dy));
        Pump();
        return true;
    }
    // The title bar dragged with the mouse, in steps: openbox starts a move once the pointer
    // has gone a few pixels with the button held.
    const QRect frame = w->frameGeometry();
    // The grip lies a third along the frame and halfway down the title bar: with the frame's top
    // at 100 and the client area's at 124, y is 112.
    const QPoint grip(frame.left() + frame.width() / 3,
                      frame.top() + (w->geometry().top() - frame.top()) / 2);
    const auto at = [](const QPoint& p) {
        return QStringList{QString::number(p.x()), QString::number(p.y())};
    };
    // Press, moves and release are chained in one xdotool call, so the button stays held for the
    // whole drag.
    QStringList steps =
        QStringList{"mousemove", "--sync"} + at(grip) + QStringList{"mousedown", "1"};
    // The pointer goes half the way and then all of it: for a dx of 40 the offsets are 20 and 40.
    // The product is taken before the division, so an odd distance still ends exactly: 5 gives 2,
    // then 5.
    for (const int step : {1, 2}) {
        steps += QStringList{"sleep", "0.05", "mousemove", "--sync"} +
                 at(grip + QPoint(dx * step / 2, dy * step / 2));
    }
    steps += QStringList{"sleep", "0.05", "mouseup", "1"};
    // Worked out before the drag starts; read afterwards, the position would already contain the
    // move.
    const QPoint goal = w->geometry().topLeft() + QPoint(dx, dy);
    // The tool may end before Qt has heard of the new position, so the result waits until the
    // window reports it.
    return RunTool("xdotool", steps) &&
           PumpUntil([w, goal] { return w->geometry().topLeft() == goal; });
}

bool CloseByWindowManager(HWND top) {
    QWidget* w = hooks::WidgetOf(top);
    if (w == nullptr) {
        return false;
    }
    w->close(); // the close request as the window manager sends it
    Pump();
    return true;
}

bool EndSessionByDesktop() {
    // What the view does when the session manager asks (commitDataRequest), which the offscreen
    // platform has no session manager for.
    const bool ended = mfx::model::EndSession(/*askFirst=*/true);
    Pump();
    return ended;
}

// Latin-1 maps each byte to the character with the same code, so any block survives the way
// through a QString, and the explicit size keeps the text from ending at the first NUL.
void PutClipboardBlock(std::span<const std::uint8_t> block) {
    // Another program's text, NULs and all.
    QGuiApplication::clipboard()->setText(QString::fromLatin1(
        reinterpret_cast<const char*>(block.data()), static_cast<qsizetype>(block.size())));
    Pump();
}

std::optional<std::string> ReadClipboardText() {
    const QString text = QGuiApplication::clipboard()->text();
    // An empty text is reported as no text at all.
    if (text.isEmpty()) {
        return std::nullopt;
    }
    const QByteArray bytes = text.toLatin1();
    // Copies up to the first NUL, or all bytes when there is none: "ab\0cd" gives "ab".
    return std::string(bytes.constData(),
                       qstrnlen(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

ScreenState OnScreen(HWND top) {
    QWidget* w = hooks::WidgetOf(top);
    if (w == nullptr) {
        return {};
    }
    if (!OnX()) {
        return {w->isVisible(), w->isMinimized(), false};
    }
    // What the window manager says: WM_STATE Normal, Iconic, or none (withdrawn).
    QString state;
    // If xprop fails, the toolkit's own view is returned and wmKnown stays false, so that a case
    // can tell the two sources apart.
    if (!RunTool("xprop", {"-id", WindowId(top), "WM_STATE"}, &state)) {
        return {w->isVisible(), w->isMinimized(), false};
    }
    const bool iconic = state.contains("Iconic");
    const bool normal = state.contains("Normal");
    // An iconic window counts as shown, because it is still in the taskbar; a withdrawn one has
    // neither word and is hidden.
    return {iconic || normal, iconic, true};
}

RECT ScreenRect(HWND top) {
    const QWidget* w = hooks::WidgetOf(top);
    if (w == nullptr) {
        return {};
    }
    const QRect r = w->frameGeometry();
    // The right and bottom edges of a RECT are exclusive, while QRect::right() is the last pixel
    // inside. With left 10 and width 100 the sum gives 110, where right() would give 109.
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

POINT ClientOrigin(HWND top) {
    const QWidget* w = hooks::WidgetOf(top);
    if (w == nullptr) {
        return {};
    }
    // Only a direct child is the window's own menu bar; one inside a nested widget would give a
    // wrong offset. Without a bar the client area starts at the widget's top.
    const QMenuBar* bar = w->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
    const QPoint p = w->mapToGlobal(QPoint(0, bar != nullptr ? bar->height() : 0));
    return {p.x(), p.y()};
}

RECT WorkArea() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return {};
    }
    const QRect r = screen->availableGeometry();
    // Exclusive edges again, as in ScreenRect().
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

MenuMark MenuMarkOf(HWND top, UINT id) {
    const QAction* action = hooks::MenuActionOf(top, id);
    if (action == nullptr) {
        return MenuMark::Absent;
    }
    // An action that is not checkable shows no box at all, while a checkable one that is off shows
    // an empty box, so this has to be asked before isChecked().
    if (!action->isCheckable()) {
        return MenuMark::None;
    }
    return action->isChecked() ? MenuMark::Checked : MenuMark::EmptyBox;
}

std::optional<bool> IconHasTransparency(HWND top) {
    QWidget* w = hooks::WidgetOf(top);
    if (w == nullptr) {
        return false;
    }
    const QImage image = w->windowIcon().pixmap(32, 32).toImage();
    // A missing icon gives a null image, and an image without an alpha channel cannot show the
    // background; neither needs the pixel scan.
    if (image.isNull() || !image.hasAlphaChannel()) {
        return false;
    }
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // One pixel that is not fully opaque is enough.
            if (qAlpha(image.pixel(x, y)) < 255) {
                return true;
            }
        }
    }
    return false;
}

HWND FocusedControl() {
    return hooks::HandleOfWidget(QApplication::focusWidget());
}

std::span<const KnownFailure> KnownFailures() {
    static const KnownFailure offscreen[] = {
        {"Conformance.ModalDialogDisablesItsOwnerAndReturnsTheCode",
         "the offscreen platform's fault: no window system makes the owner active again when "
         "the modal dialog closes, so no widget has the focus; on X the focus comes back to "
         "the owner's input field (platform.qt-desktop passes the case)"},
    };
    if (OnX()) {
        return {};
    }
    return offscreen;
}

} // namespace mfx::conformance
