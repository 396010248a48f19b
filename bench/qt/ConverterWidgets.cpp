// The converter's window built directly in Qt 6, as a Qt programmer would write it from the
// program's dialog template (resources/Mensuratrix.rc, IDD_CONVERTER and IDR_MENU): the same
// controls at the same places and sizes, the same menu bar, the application's default font at
// the template's 10 points; no framework, no catalogue.
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace {

// Dialog units to pixels as Windows computes them from the dialog's font.
struct Units {
    int baseX;
    int baseY;
    QRect operator()(int x, int y, int cx, int cy) const {
        return {x * baseX / 4, y * baseY / 8, cx * baseX / 4, cy * baseY / 8};
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QDialog window(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                                Qt::WindowMinimizeButtonHint);
    window.setWindowTitle(QStringLiteral("Converter widgets in Qt"));
    QFont font = QApplication::font();
    font.setPixelSize(10 * 96 / 72);
    window.setFont(font);
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    const Units du{(letters / 26 + 1) / 2, metrics.height()};

    auto* bar = new QMenuBar(&window); // children are owned by their parents
    QMenu* run = bar->addMenu(QStringLiteral("&Run"));
    run->addAction(QStringLiteral("&Minimized"));
    run->addAction(QStringLiteral("&Trayized"));
    run->addAction(QStringLiteral("&Normal"));
    QMenu* tables = bar->addMenu(QStringLiteral("&Tables"));
    tables->addAction(QStringLiteral("&Physical constants"));
    tables->addAction(QStringLiteral("&Astronomical constants"));
    tables->addAction(QStringLiteral("&SI prefixes"));
    auto* right = new QMenuBar(bar);
    right->addAction(QStringLiteral("&About"));
    bar->setCornerWidget(right, Qt::TopRightCorner);
    const int menuHeight = bar->sizeHint().height();
    const QRect client = du(0, 0, 265, 101);
    bar->setGeometry(0, 0, client.width(), menuHeight);
    auto* area = new QWidget(&window);
    area->setGeometry(0, menuHeight, client.width(), client.height());
    window.setFixedSize(client.width(), client.height() + menuHeight);

    auto* box = new QGroupBox(area);
    box->setGeometry(du(3, 16, 259, 63));
    auto* input = new QLineEdit(area);
    input->setGeometry(du(9, 45, 90, 12));
    // A combo box's template height includes its dropped-down list.
    auto combo = [&](QRect where) {
        auto* c = new QComboBox(area);
        c->setEditable(true);
        c->setGeometry(where.x(), where.y(), where.width(), c->sizeHint().height());
    };
    combo(du(9, 63, 121, 67));
    combo(du(135, 63, 121, 68));
    combo(du(92, 3, 80, 134));
    auto button = [&](const char* text, QRect where, bool isDefault) {
        auto* b = new QPushButton(QString::fromLatin1(text), area);
        b->setGeometry(where);
        b->setDefault(isDefault);
    };
    button("&Put to tray", du(3, 84, 58, 14), true);
    button("&Minimize", du(70, 84, 58, 14), false);
    button("&Exit", du(137, 84, 58, 14), false);
    button("&Help", du(204, 84, 58, 14), false);
    button("Paste", du(9, 24, 90, 14), false);
    button("Copy", du(166, 24, 90, 14), false);
    auto* result = new QLineEdit(area);
    result->setReadOnly(true);
    result->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    result->setGeometry(du(166, 45, 90, 12));
    auto label = [&](const char* text, QRect where) {
        auto* l = new QLabel(QString::fromLatin1(text), area);
        l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        l->setGeometry(where);
    };
    label("Category:", du(51, 7, 40, 8));
    label("..convert to.. ", du(108, 47, 49, 9));
    box->lower();
    input->setFocus();
    window.show();
    return QApplication::exec();
}
