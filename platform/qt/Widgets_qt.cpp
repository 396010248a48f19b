#include "platform/qt/Widgets_qt.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QTextOption>
#include <QTimer>

namespace mfx::qt {

void ComboWidget::showPopup() {
    const bool wasOpen = view() != nullptr && view()->isVisible();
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
