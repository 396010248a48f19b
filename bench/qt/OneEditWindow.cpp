// The floor of any converter on Qt 6: a window with one input line and one read-only result
// line, nothing else.
#include <QApplication>
#include <QLineEdit>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("One edit Qt window"));
    window.resize(400, 160);
    auto* input = new QLineEdit(&window); // owned by the window
    input->setGeometry(13, 60, 135, 21);
    auto* result = new QLineEdit(&window); // owned by the window
    result->setReadOnly(true);
    result->setGeometry(250, 60, 135, 21);
    window.show();
    return QApplication::exec();
}
