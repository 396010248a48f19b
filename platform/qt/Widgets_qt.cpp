#include "platform/qt/Widgets_qt.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTextOption>
#include <QTimer>
#include <algorithm>

namespace mfx::qt {

namespace {

// The dropped list at least as wide as its widest entry, with room for the frame and a scroll
// bar (Qt keeps it on the screen). Measured when the list opens: the list's view comes into
// being then, and the entries are measured once, not at every change while they are filled.
void FitListWidth(QComboBox& combo) {
    QAbstractItemView* view = combo.view();
    int widest = 0;
    for (int i = 0; i < combo.count(); ++i) {
        widest = std::max(widest, view->fontMetrics().horizontalAdvance(combo.itemText(i)));
    }
    const int margins = 2 * view->frameWidth() +
                        4 * combo.style()->pixelMetric(QStyle::PM_FocusFrameHMargin) +
                        view->verticalScrollBar()->sizeHint().width() + 8;
    view->setMinimumWidth(widest > 0 ? widest + margins : 0);
}

} // namespace

void ComboWidget::showPopup() {
    const bool wasOpen = view() != nullptr && view()->isVisible();
    if (!wasOpen) {
        FitListWidth(*this);
    }
    QComboBox::showPopup();
    if (!wasOpen && onDropDown) {
        onDropDown(true);
    }
}

void ComboWidget::hidePopup() {
    const bool wasOpen = view() != nullptr && view()->isVisible();
    QComboBox::hidePopup();
    if (wasOpen && onDropDown) {
        // After the choice that closed the list, if there was one: Win32 notifies the choice
        // while the list is still down, then closes it.
        QTimer::singleShot(0, this, [this] {
            if (onDropDown) {
                onDropDown(false);
            }
        });
    }
}

void TabStopDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QString text = opt.text;
    opt.text.clear();
    const QWidget* view = opt.widget;
    QStyle* style = view != nullptr ? view->style() : nullptr;
    if (style == nullptr) {
        return;
    }
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, view);
    const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, view);
    QTextOption layout(Qt::AlignLeft | Qt::AlignVCenter);
    layout.setTabStopDistance(m_tabDistance);
    layout.setWrapMode(QTextOption::NoWrap);
    painter->save();
    const bool selected = (opt.state & QStyle::State_Selected) != 0;
    painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(QRectF(textRect), text, layout);
    painter->restore();
}

} // namespace mfx::qt
