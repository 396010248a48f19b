// LISTBOX on QListWidget, with TABs expanded to the list box's default tab stops.
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextOption>

#include "platform/Styles.h"
#include "platform/qt/ControlKinds_qt.h"
#include "platform/qt/Text_qt.h"

namespace mfx::qt {

namespace {

// Draws a list entry with its TABs expanded to stops a fixed distance apart, as a list box with
// LBS_USETABSTOPS does (32 dialog units by default).
class TabStopDelegate : public QStyledItemDelegate {
public:
    TabStopDelegate(qreal tabDistance, QObject* parent)
        : QStyledItemDelegate(parent), m_tabDistance(tabDistance) {}

    // The style draws the row without its text, so background, selection and focus look like those
    // of other lists; the text then goes on top with this class's own tab stops.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        // Taken out of the option before the style draws, or the entry would appear twice, once
        // with the style's own idea of a TAB.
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
        // A long entry stays on its single line, as the rows all have one height.
        layout.setWrapMode(QTextOption::NoWrap);
        // The view goes on to paint other rows with the same painter, so the pen must not leak out
        // of this one.
        painter->save();
        const bool selected = (opt.state & QStyle::State_Selected) != 0;
        painter->setPen(opt.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(QRectF(textRect), text, layout);
        painter->restore();
    }

private:
    qreal m_tabDistance;
};

// Answers the list box messages straight from the QListWidget, which holds the entries and the
// selection; the class itself keeps only two flags.
class ListControl : public ControlWindow {
public:
    ListControl(const ControlTemplate& t, QWidget* parent, int baseX) {
        auto* list = new QListWidget(parent); // owned by the parent widget
        widget = list;
        m_sorted = (t.style & style::kLbsSort) != 0;
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        list->setVerticalScrollBarPolicy((t.style & style::kVScroll) != 0 ? Qt::ScrollBarAsNeeded
                                                                          : Qt::ScrollBarAlwaysOff);
        list->setUniformItemSizes(true);
        if ((t.style & style::kLbsUseTabStops) != 0) {
            // Four horizontal dialog units are baseX pixels: with a baseX of 8 the stops lie 32 *
            // 8 / 4 = 64 pixels apart. The list is the delegate's parent because setItemDelegate
            // takes no ownership.
            list->setItemDelegate(new TabStopDelegate(MulDiv(32, baseX, 4), list));
        }
        // Without this style neither signal is connected, so the parent hears of no selection
        // change or double click.
        if ((t.style & style::kLbsNotify) != 0) {
            QObject::connect(list, &QListWidget::itemSelectionChanged, list, [this] {
                if (!m_quiet) {
                    Notify(LBN_SELCHANGE);
                }
            });
            QObject::connect(list, &QListWidget::itemDoubleClicked, list,
                             [this](QListWidgetItem*) { Notify(LBN_DBLCLK); });
        }
    }

    LRESULT DefProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        QListWidget* list = List();
        if (list == nullptr) {
            return LB_ERR;
        }
        // Worked out for every message, but it means something only to those that carry a row in
        // wParam; the others ignore it.
        const int index = IndexArg(wParam);
        const bool inRange = index >= 0 && index < list->count();
        switch (message) {
        case LB_ADDSTRING: {
            const QString text = ToQString(TextArg(lParam));
            int at = list->count();
            // The widget's own sorting stays off: the row is found here from the present texts, so
            // the entry goes in at its final place and that row can be returned.
            if (m_sorted) {
                QStringList items;
                for (int i = 0; i < list->count(); ++i) {
                    items.append(list->item(i)->text());
                }
                at = SortedPosition(items, text);
            }
            list->insertItem(at, text);
            return at;
        }
        case LB_RESETCONTENT: {
            // Clearing the list drops its selection too, which Qt would report like a click by the
            // user.
            const Quiet quiet(*this);
            list->clear();
            return TRUE;
        }
        case LB_SETCURSEL: {
            const Quiet quiet(*this);
            // An index of -1 removes the selection and still answers LB_ERR, as in Win32; any
            // other index outside the list takes the same path.
            if (!inRange) {
                list->clearSelection();
                return LB_ERR;
            }
            list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
            list->scrollToItem(list->item(index));
            return index;
        }
        case LB_GETCURSEL: {
            // Asks for the selection, not the current row: clearSelection leaves the current row
            // where it was, so currentRow could name an entry that is no longer selected.
            const QList<QListWidgetItem*> selected = list->selectedItems();
            return selected.isEmpty() ? LB_ERR : list->row(selected.front());
        }
        case LB_GETCOUNT:
            return list->count();
        case LB_GETTEXT:
            return inRange ? CopyItemText(list->item(index)->text(), lParam) : LB_ERR;
        case LB_GETTEXTLEN:
            return inRange ? static_cast<LRESULT>(list->item(index)->text().size()) : LB_ERR;
        default:
            return ControlWindow::DefProc(message, wParam, lParam);
        }
    }

private:
    // The program's own changes of the selection raise no LBN_SELCHANGE.
    struct Quiet {
        // Enough as a plain flag because Qt emits itemSelectionChanged during the call that
        // changes the selection, while the guard is still in scope. The end of a guard always
        // clears the flag, so guards must not be nested.
        explicit Quiet(ListControl& c) : control(c) { control.m_quiet = true; }
        ~Quiet() { control.m_quiet = false; }
        Quiet(const Quiet&) = delete;
        Quiet& operator=(const Quiet&) = delete;
        ListControl& control;
    };
    // The unchecked cast relies on the constructor having put a QListWidget there; DefProc tests
    // the result for null before any use.
    QListWidget* List() const { return static_cast<QListWidget*>(widget.data()); }
    // Fixed by the style at creation; it affects only where LB_ADDSTRING inserts.
    bool m_sorted = false;
    bool m_quiet = false;
};

} // namespace

std::unique_ptr<ControlWindow> MakeList(const ControlTemplate& t, QWidget* parent, int baseX) {
    return std::make_unique<ListControl>(t, parent, baseX);
}

} // namespace mfx::qt
