// One instance per data folder on the session bus, as the desktop's applications do: the first
// start owns a bus name and answers org.freedesktop.Application.Activate; a later start of the
// same folder calls Activate and ends. Activate does what the user would do to bring the window
// back: the left button on the tray icon when the window is in the tray, the taskbar button when
// it is minimized, then the window (or the box open over it) raised and given the focus.
//
// The name is the desktop entry id and the data folder's own part, so that instances on other
// folders (a --data-dir start, the tests) run side by side; they keep files of their own.
#include "platform/qt/SingleInstance_qt.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QTimer>
#include <QVariantMap>
#include <QWidget>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/SingleInstance.h"
#include "platform/WinApp.h"
#include "platform/model/Input.h"
#include "platform/model/Records.h"
#include "platform/qt/View_qt.h"

namespace mfx {

namespace qt {

namespace {

constexpr char kInterface[] = "org.freedesktop.Application";
// How long a second start waits for the running one to answer.
constexpr int kAnswerMs = 5000;

std::string& AppId() {
    static std::string id;
    return id;
}

// FNV-1a: the same folder gives the same name in every build of the program.
std::uint64_t FolderHash(const std::string& folder) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : folder) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    return hash;
}

QString BusName() {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::current_path(ec);
    if (!ec) {
        const auto canonical = std::filesystem::canonical(folder, ec);
        if (!ec) {
            folder = canonical;
        }
    }
    char part[24];
    std::snprintf(part, sizeof part, ".f%016llx",
                  static_cast<unsigned long long>(FolderHash(folder.string())));
    return QString::fromStdString(AppId() + part);
}

// The desktop's convention: the id with its dots as slashes.
QString ObjectPath() {
    QString path = QLatin1Char('/') + QString::fromStdString(AppId());
    path.replace(QLatin1Char('.'), QLatin1Char('/'));
    path.replace(QLatin1Char('-'), QLatin1Char('_'));
    return path;
}

// The window comes back as the user would bring it back, the program's own handlers deciding.
void BringBack() {
    CWnd* main = AfxGetMainWnd();
    if (main == nullptr || main->m_hWnd == nullptr || !model::IsLive(main->m_hWnd)) {
        return;
    }
    const HWND hwnd = main->m_hWnd;
    for (const NOTIFYICONDATA& icon : model::TrayIcons()) {
        if (icon.hWnd == hwnd) {
            model::SendTrayMouse(icon.uID, WM_LBUTTONDOWN, hwnd);
            break;
        }
    }
    if (model::IsLive(hwnd) && model::RecordOf(hwnd)->minimized) {
        model::RestoreFromTaskbar(hwnd);
    }
    // The box open over the window has the keyboard while it is open.
    QWidget* top = QApplication::activeModalWidget();
    if (top == nullptr) {
        if (WindowView* v = TheQtView().Find(hwnd)) {
            top = v->widget;
        }
    }
    if (top != nullptr && top->isVisible()) {
        top->raise();
        top->activateWindow();
    }
}

class Activation : public QDBusVirtualObject {
public:
    QString introspect(const QString& /*path*/) const override {
        return QStringLiteral("<interface name=\"org.freedesktop.Application\">"
                              "<method name=\"Activate\">"
                              "<arg type=\"a{sv}\" name=\"platform_data\" direction=\"in\"/>"
                              "</method></interface>");
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        if (message.interface() != QLatin1String(kInterface) ||
            message.member() != QLatin1String("Activate")) {
            return false;
        }
        connection.send(message.createReply());
        // From the event loop, after the answer: the caller need not wait for the window.
        QTimer::singleShot(0, QCoreApplication::instance(), BringBack);
        return true;
    }
};

} // namespace

bool HandedOverToRunningInstance() {
    if (AppId().empty() || QCoreApplication::instance() == nullptr) {
        return false;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || bus.interface() == nullptr) {
        return false;
    }
    const QString name = BusName();
    if (bus.registerService(name)) {
        // Never destroyed: no static destructor may meet it after Qt has gone.
        auto* activation = new Activation;
        bus.registerVirtualObject(ObjectPath(), activation);
        return false;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        name, ObjectPath(), QLatin1String(kInterface), QStringLiteral("Activate"));
    call << QVariantMap{};
    const QDBusMessage reply = bus.call(call, QDBus::Block, kAnswerMs);
    if (reply.type() == QDBusMessage::ReplyMessage) {
        return true;
    }
    // The running one does not answer: better a second window than none.
    std::fprintf(stderr, "mensuratrix: the running instance did not answer (%s); starting anew\n",
                 qPrintable(reply.errorMessage()));
    return false;
}

} // namespace qt

void SetSingleInstance(const std::string& appId) {
    qt::AppId() = appId;
}

} // namespace mfx
