// The yardstick: the smallest Qt 6 Widgets program with one window.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal Qt window"));
    window.resize(400, 160);
    window.show();
    return QApplication::exec();
}
