#include "platform/qt/Session_qt.h"

#include <QApplication>
#include <QFileInfo>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QSessionManager>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/WinApp.h"
#include "platform/model/App.h"
#include "platform/model/Input.h"
#include "platform/qt/ButtonFocus_qt.h"
#include "platform/qt/FontSetUp_qt.h"
#include "platform/qt/Help_qt.h"
#include "platform/qt/Text_qt.h"
#include "platform/qt/View_qt.h"

namespace mfx::qt {

namespace {

Session* g_session = nullptr;

// The application's name (the executable's base name unless the program gave one) and the
// help page named after the executable: its base name with ".html" (FindHelpPage).
void NameFromExecutable(CWinApp& app) {
    const QFileInfo exe(QCoreApplication::applicationFilePath());
    const std::string fileName = ToBytes(exe.fileName());
    const std::size_t dot = fileName.rfind('.');
    const std::string stem =
        dot == std::string::npos || dot == 0 ? fileName : fileName.substr(0, dot);
    if (app.m_helpFilePath.empty()) {
        app.m_helpFilePath = FindHelpPage(ToBytes(exe.absolutePath()), stem);
    }
    mfx::NameApplication(app, ToBytes(exe.absoluteFilePath()));
    QCoreApplication::setApplicationName(ToQString(app.m_appName));
}

// Qt's xcb plugin ends the process with exit(1) from inside the event loop when the X
// connection breaks. By then Qt's thread data is gone, and a static object that still owns
// widgets or tray icons would crash in its destructor: an exit that comes while a session is
// open ends the process at once, with its status. Nothing is being written at that moment (no
// file is written across a turn of the event loop).
void EndAtOnceInsideSession(int status, void* /*unused*/) {
    if (g_session != nullptr) {
        std::fflush(nullptr);
        std::_Exit(status);
    }
}

// An icon that asks the style for the real one the first time anything needs its pictures.
class DeferredIconEngine : public QIconEngine {
public:
    DeferredIconEngine(QStyle* style, QStyle::StandardPixmap which)
        : m_style(style), m_which(which) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
               QIcon::State state) override {
        Real().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Real().pixmap(size, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return Real().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return Real().availableSizes(mode, state);
    }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }
    QString key() const override { return QStringLiteral("mfx-deferred"); }

private:
    const QIcon& Real() {
        if (!m_loaded) {
            m_loaded = true;
            if (m_style != nullptr) {
                m_real = m_style->standardIcon(m_which);
            }
        }
        return m_real;
    }

    QPointer<QStyle> m_style;
    QStyle::StandardPixmap m_which;
    bool m_loaded = false;
    QIcon m_real;
};

// The application's style: the platform's own, except that the menu bar's extension button
// (shown only when the bar's items do not fit) gets its icon when it is first drawn. The
// style's icon for it loads the image-format plugins (and libjpeg) from disk, which every
// window with a menu bar would otherwise wait for before it is mapped. A focused push button
// gets a focus rectangle inside it (ButtonFocus_qt.h).
class ApplicationStyle : public QProxyStyle {
public:
    // On the style that Qt chose (the platform's, or the one of -style or QT_STYLE_OVERRIDE).
    explicit ApplicationStyle(const QString& key) : QProxyStyle(key) {}

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option,
                       const QWidget* widget) const override {
        if (which == SP_ToolBarHorizontalExtensionButton ||
            which == SP_ToolBarVerticalExtensionButton) {
            // The engine belongs to the icon (QIcon takes it over).
            return QIcon(new DeferredIconEngine(baseStyle(), which));
        }
        return QProxyStyle::standardIcon(which, option, widget);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        DrawButtonFocus(*this, element, option, painter, widget);
    }
};

// After the QApplication exists, before the first widget.
void InstallApplicationStyle() {
    QStyle* current = QApplication::style();
    if (current != nullptr && dynamic_cast<ApplicationStyle*>(current) == nullptr) {
        QApplication::setStyle(new ApplicationStyle(current->name())); // the application owns it
    }
}

} // namespace

void GuardStaticsAgainstExit() {
    on_exit(EndAtOnceInsideSession, nullptr);
}

Session::Session(int argc, char** argv) : m_argc(argc) {
    model::ForgetQuit();
    SetTrayAvailabilityForTesting(false);
    TheQtView();
    StartFontSetUp();
    m_app = std::make_unique<QApplication>(m_argc, argv);
    InstallApplicationStyle();
    // Only the destroyed main window ends the program: not a message box closing while the
    // window is in the tray, nor the last visible window going.
    QApplication::setQuitOnLastWindowClosed(false);
    // The menu bars are the window's own, never the desktop's global menu: without this, each
    // QMenuBar asks the session bus for a global-menu registrar while it is constructed.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    m_manager = MakeDialogManager();
    m_app->installEventFilter(m_manager.get());
    // A click into a control, or a window the user activates, moves the focus.
    OnUser(m_app.get(), &QApplication::focusChanged, [](QWidget* /*old*/, QWidget* now) {
        const HWND control = TheQtView().HandleOf(now);
        if (control != nullptr && model::RecordOf(control)->parent != nullptr &&
            model::FocusedWindow() != control) {
            model::ClickInto(control);
        }
    });
#ifndef QT_NO_SESSIONMANAGER
    // Logging out: the desktop's session manager asks before it ends the session, as Windows
    // does with WM_QUERYENDSESSION and WM_ENDSESSION.
    QObject::connect(m_app.get(), &QGuiApplication::commitDataRequest, m_app.get(),
                     [](QSessionManager& manager) {
                         if (!model::EndSession(true)) {
                             manager.cancel();
                         }
                     });
#endif
    if (CWinApp* app = AfxGetApp()) {
        NameFromExecutable(*app);
    }
    g_session = this;
    GuardStaticsAgainstExit();
}

Session::~Session() {
    Shutdown();
}

Session* Session::Current() {
    return g_session;
}

void Session::Shutdown() {
    if (g_session == this) {
        g_session = nullptr;
    }
    AwaitFontSetUp();
    if (!m_app) {
        return;
    }
    // The model ends every window and tray icon, and the view deletes their widgets and icons.
    model::ForgetAllWindows();
    TheQtView().DeleteAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_app->removeEventFilter(m_manager.get());
    m_manager.reset();
    m_app.reset();
}

bool QuitPosted() {
    return model::QuitPending();
}

int QuitCode() {
    return model::PendingQuitCode();
}

} // namespace mfx::qt
