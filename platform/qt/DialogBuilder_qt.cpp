/*
 * Turns a dialog template into a hidden Qt window and, in a second step, into the child widgets on
 * its client area. BuildDialog measures the dialog's font first and stores the two base units in
 * the DialogWindow; X and Y read them for the sizes and positions that follow, so CreateControls
 * needs a window from BuildDialog. The steps are separate so that the caller can send the creation
 * messages between them. CentreWindow works in pixels on the finished window and needs no units.
 */
#include "platform/qt/DialogBuilder_qt.h"

#include <QComboBox>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <algorithm>

#include "platform/Styles.h"
#include "platform/qt/Controls_qt.h"
#include "platform/qt/DialogWidget_qt.h"
#include "platform/qt/FontFamily_qt.h"
#include "platform/qt/Menu_qt.h"
#include "platform/qt/Text_qt.h"

namespace mfx::qt {

namespace {

// Windows' logical resolution: point sizes become pixels at 96 per inch.
constexpr int kLogicalDpi = 96;

// The size is set in pixels, so the screen's own resolution does not change the layout: 8 points
// give 8 * 96 / 72 = 10.67, rounded to 11 pixels. A size of zero or less counts as 8 points.
QFont DialogFont(const DialogTemplate& t) {
    QFont font(DialogFontFamily(t.fontName));
    font.setStyleHint(QFont::SansSerif);
    const int points = t.pointSize > 0 ? t.pointSize : 8;
    font.setPixelSize(MulDiv(points, kLogicalDpi, 72));
    // Weights shrink to two steps: 500 stays regular, 600 and 700 are both bold.
    font.setBold(t.fontWeight >= 600);
    font.setItalic(t.italic);
    return font;
}

// Needs baseX to be set. MulDiv rounds to the nearest pixel: with a base of 6, 50 units are 75
// pixels and 7 units are 10.5, so 11.
int X(const DialogWindow& d, int du) {
    return MulDiv(du, d.baseX, 4);
}
int Y(const DialogWindow& d, int du) {
    return MulDiv(du, d.baseY, 8);
}

Qt::WindowFlags FlagsFor(const DialogTemplate& t, bool owned) {
    // An owned dialog stays over its owner; an ownerless one (WS_EX_APPWINDOW or not) is a
    // window of its own with a taskbar entry.
    Qt::WindowFlags flags = owned ? Qt::Dialog : Qt::Window;
    // Turns off Qt's default title bar buttons, so that only the hints added below apply.
    flags |= Qt::CustomizeWindowHint;
    // The caption style is made of two bits, one of them the plain border's, so both must be set.
    if ((t.style & style::kCaption) == style::kCaption) {
        flags |= Qt::WindowTitleHint;
    }
    if ((t.style & style::kSysMenu) != 0) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if ((t.style & style::kMinimizeBox) != 0) {
            flags |= Qt::WindowMinimizeButtonHint;
        }
    }
    return flags;
}

} // namespace

std::unique_ptr<DialogWindow> BuildDialog(const DialogTemplate& t, DialogWindow* owner) {
    auto d = std::make_unique<DialogWindow>();
    // Only the address is kept: the template must outlive the window, because CreateControls and
    // the placement of the dialog read it later.
    d->tmpl = &t;
    d->id = static_cast<int>(t.id);
    d->style = t.style;
    d->owner = owner;
    d->enabled = (t.style & style::kDisabled) == 0;

    const QFont font = DialogFont(t);
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Integer steps that round the average to the nearest pixel: a width of 330 gives 330 / 26 =
    // 12 and (12 + 1) / 2 = 6, a width of 340 gives 13 and then 7.
    d->baseX = (letters / 26 + 1) / 2;
    d->baseY = metrics.height();

    d->widget = std::make_unique<DialogWidget>(*d, FlagsFor(t, owner != nullptr));
    DialogWidget* w = d->widget.get();
    w->setFont(font);
    w->setWindowTitle(ToQString(t.caption));

    int menuHeight = 0;
    if (t.menuId != 0) {
        if (const MenuTemplate* menu = FindMenuTemplate(t.menuId)) {
            QMenuBar* bar = BuildMenuBar(*d, *menu);
            menuHeight = bar->sizeHint().height();
        }
    }
    d->systemMenu = std::make_unique<MenuHandle>();
    d->systemMenuObject = std::make_unique<CMenu>();
    d->systemMenuObject->m_hMenu = d->systemMenu.get();

    // The template's size is the client area's; the menu bar comes on top of it.
    const int clientWidth = X(*d, t.cx);
    const int clientHeight = Y(*d, t.cy);
    d->client = new QWidget(w); // owned by the dialog's widget
    d->client->setGeometry(0, menuHeight, clientWidth, clientHeight);
    if (d->menu && d->menu->bar) {
        d->menu->bar->setGeometry(0, 0, clientWidth, menuHeight);
    }
    // With a client area of 300 by 200 and a menu bar 22 high, the client starts at y = 22 and the
    // window is 300 by 222.
    w->setFixedSize(clientWidth, clientHeight + menuHeight);
    if (!d->enabled) {
        w->setEnabled(false);
    }

    // Template coordinates count from the owner's client area, or from the screen.
    QPoint origin;
    if (owner != nullptr && owner->client != nullptr) {
        origin = owner->client->mapToGlobal(QPoint(0, 0));
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        origin = screen->availableGeometry().topLeft();
    }
    w->move(origin + QPoint(X(*d, t.x), Y(*d, t.y)));
    return d;
}

void CreateControls(DialogWindow& d) {
    if (d.tmpl == nullptr || d.client == nullptr) {
        return;
    }
    QWidget* previousTabStop = nullptr;
    for (const ControlTemplate& t : d.tmpl->controls) {
        std::unique_ptr<ControlWindow> control = CreateControl(d, t, d.client);
        // An unknown class costs only its own control; the rest of the template is still built.
        if (!control) {
            continue;
        }
        QWidget* w = control->widget;
        int height = Y(d, t.cy);
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            // A combo box's template height includes its dropped-down list, which shows 15
            // entries whatever the template says (ComboControl_qt.cpp), as on Win32.
            height = combo->sizeHint().height();
        }
        // An icon label keeps its own size and is only moved. The same style bits mean other
        // things in other classes, so the widget must be a label too.
        if ((t.style & style::kSsTypeMask) != style::kSsIcon || !w->inherits("QLabel")) {
            w->setGeometry(X(d, t.x), Y(d, t.y), X(d, t.cx), height);
        } else {
            w->move(X(d, t.x), Y(d, t.y));
        }
        // Kept in the record because Qt reports a child as not visible while its dialog is hidden;
        // the search for the first tab stop relies on these flags.
        control->visible = (t.style & style::kVisible) != 0;
        control->enabled = (t.style & style::kDisabled) == 0;
        w->setEnabled(control->enabled);
        if (!control->visible) {
            w->hide();
        }
        const bool focusable = !w->inherits("QLabel") && !w->inherits("QGroupBox");
        if (!focusable) {
            w->setFocusPolicy(Qt::NoFocus);
        } else if ((t.style & style::kTabStop) != 0) {
            w->setFocusPolicy(Qt::StrongFocus);
            if (previousTabStop != nullptr) {
                QWidget::setTabOrder(previousTabStop, w);
            }
            previousTabStop = w;
        } else {
            // Without the tab stop style a control still takes the focus by a click, but Tab
            // passes it by.
            w->setFocusPolicy(Qt::ClickFocus);
        }
        // A group box may come after the controls it surrounds; at the bottom of the stack it
        // neither covers them nor takes their clicks.
        if (w->inherits("QGroupBox")) {
            w->lower();
        }
        d.controls.push_back(std::move(control));
    }
}

void CentreWindow(DialogWindow& d, const DialogWindow* over) {
    QWidget* w = d.widget.get();
    if (w == nullptr) {
        return;
    }
    QRect area;
    if (over != nullptr && over->widget) {
        area = over->widget->frameGeometry();
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    // Without a window to centre over and without a screen, the dialog stays where it is.
    if (area.isEmpty()) {
        return;
    }
    const QSize size = w->frameGeometry().size();
    QPoint topLeft = area.center() - QPoint(size.width() / 2, size.height() / 2);
    // Over a window near the screen's edge the dialog stays on the screen.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect screenArea = screen->availableGeometry();
        // On a screen with x from 0 to 1919, a dialog 400 wide goes no further right than 1519.
        // The inner max keeps the upper bound from falling below the lower one, which std::clamp
        // does not allow: a dialog wider than the screen starts at its left edge.
        topLeft.setX(std::clamp(topLeft.x(), screenArea.left(),
                                std::max(screenArea.left(), screenArea.right() - size.width())));
        topLeft.setY(std::clamp(topLeft.y(), screenArea.top(),
                                std::max(screenArea.top(), screenArea.bottom() - size.height())));
    }
    w->move(topLeft);
}

} // namespace mfx::qt
