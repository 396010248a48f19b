// The two widgets the view needs beyond Qt's own: a combo box that reports the user's opening
// and closing of its list, and the list box's drawing of TABs at its tab stops.
#pragma once

#include <QComboBox>
#include <QStyledItemDelegate>
#include <functional>

namespace mfx::qt {

class ComboWidget : public QComboBox {
public:
    using QComboBox::QComboBox;
    // Called when the user opens (true) or closes (false) the list.
    std::function<void(bool)> onDropDown;

    void showPopup() override;
    void hidePopup() override;
};

// Draws a list entry with its TABs expanded to stops a fixed distance apart, as a list box with
// LBS_USETABSTOPS does (32 dialog units by default).
class TabStopDelegate : public QStyledItemDelegate {
public:
    TabStopDelegate(qreal tabDistance, QObject* parent)
        : QStyledItemDelegate(parent), m_tabDistance(tabDistance) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    qreal m_tabDistance;
};

} // namespace mfx::qt
