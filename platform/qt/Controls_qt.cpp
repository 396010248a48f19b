// The five control classes of the dialog templates on Qt widgets.
#include "platform/qt/Controls_qt.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTextOption>
#include <algorithm>
#include <cstring>

#include "platform/qt/Resources_qt.h"
#include "platform/qt/Styles_qt.h"
#include "platform/qt/Text_qt.h"

namespace mfx::qt {

namespace {

// Copies an item's whole text and its NUL: CB_GETLBTEXT and LB_GETTEXT know no buffer size,
// the caller asked for the length first.
LRESULT CopyItemText(const QString& item, LPARAM buffer) {
    auto* out = reinterpret_cast<char*>(buffer);
    if (out == nullptr) {
        return -1;
    }
    const std::string bytes = ToBytes(item);
    std::memcpy(out, bytes.c_str(), bytes.size() + 1);
    return static_cast<LRESULT>(bytes.size());
}

int IndexArg(WPARAM wParam) {
    return static_cast<int>(static_cast<std::intptr_t>(wParam));
}

// Where a sorted list inserts a text: after the entries that compare lower, ignoring case.
int SortedPosition(const QStringList& items, const QString& text) {
    const auto it =
        std::upper_bound(items.begin(), items.end(), text, [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
    return static_cast<int>(it - items.begin());
}

// A static text without SS_NOPREFIX shows '&' as the underline of the next letter, "&&" as '&'.
QString WithoutPrefixMarks(const QString& text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
        }
        shown.append(text[i]);
    }
    return shown;
}

class EditControl : public ControlWindow {
public:
    EditControl(const ControlTemplate& t, QWidget* parent) {
        auto* edit = new QLineEdit(parent); // owned by the parent widget
        widget = edit;
        edit->setReadOnly((t.style & style::kEsReadOnly) != 0);
        if (edit->isReadOnly()) {
            // A read-only edit shows the dialog's face colour behind its text, as on Windows.
            QPalette palette = edit->palette();
            palette.setColor(QPalette::Base, palette.color(QPalette::Window));
            edit->setPalette(palette);
        }
        if ((t.style & style::kEsRight) != 0) {
            edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        } else if ((t.style & style::kEsCenter) != 0) {
            edit->setAlignment(Qt::AlignCenter);
        }
        if ((t.style & style::kEsPassword) != 0) {
            edit->setEchoMode(QLineEdit::Password);
        }
        edit->setFrame((t.style & style::kBorder) != 0);
        // textEdited is the user's change (typing, the field's own paste, undo); a change by
        // the program comes through WM_SETTEXT below.
        QObject::connect(edit, &QLineEdit::textEdited, edit, [this] { Notify(EN_CHANGE); });
    }

    std::string Text() const override {
        auto* edit = Edit();
        return edit != nullptr ? ToBytes(edit->text()) : std::string();
    }

    void SetText(std::string_view text) override {
        if (auto* edit = Edit()) {
            edit->setText(ToQString(text));
            edit->setCursorPosition(0);
        }
    }

    LRESULT DefProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        QLineEdit* edit = Edit();
        if (edit == nullptr) {
            return 0;
        }
        switch (message) {
        case WM_SETTEXT:
            SetText(TextArg(lParam));
            // As Win32's edit control: EN_CHANGE before the call returns, even for an unchanged
            // text (Qt's own signal stays silent then).
            Notify(EN_CHANGE);
            return TRUE;
        case EM_SETSEL: {
            const int length = static_cast<int>(edit->text().size());
            int start = IndexArg(wParam);
            int end = static_cast<int>(lParam);
            if (start < 0) {
                edit->deselect();
                return TRUE;
            }
            if (end < 0 || end > length) {
                end = length;
            }
            start = std::min(start, length);
            // The caret goes to the end given, also when it lies before the start.
            edit->setSelection(start, end - start);
            return TRUE;
        }
        case EM_GETSEL: {
            int start = edit->cursorPosition();
            int end = start;
            if (edit->hasSelectedText()) {
                start = edit->selectionStart();
                end = edit->selectionEnd();
            }
            if (auto* pStart = reinterpret_cast<DWORD*>(wParam)) {
                *pStart = static_cast<DWORD>(start);
            }
            if (auto* pEnd = reinterpret_cast<DWORD*>(lParam)) {
                *pEnd = static_cast<DWORD>(end);
            }
            return MAKELPARAM(static_cast<unsigned>(start), static_cast<unsigned>(end));
        }
        case EM_SCROLLCARET:
            // A line edit keeps its caret in view by itself.
            return TRUE;
        default:
            return ControlWindow::DefProc(message, wParam, lParam);
        }
    }

private:
    QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget.data()); }
};

class ComboControl : public ControlWindow {
public:
    ComboControl(const ControlTemplate& t, QWidget* parent) {
        auto* combo = new QComboBox(parent); // owned by the parent widget
        widget = combo;
        m_sorted = (t.style & style::kCbsSort) != 0;
        if ((t.style & style::kCbsTypeMask) != style::kCbsDropDownList) {
            combo->setEditable(true);
            // A Win32 drop-down combo neither completes the typed text nor adds it to the list.
            combo->setCompleter(nullptr);
            combo->setInsertPolicy(QComboBox::NoInsert);
        }
        // activated is the user's choice only (keys, list, wheel); setCurrentIndex is silent.
        QObject::connect(combo, &QComboBox::activated, combo,
                         [this](int) { Notify(CBN_SELCHANGE); });
    }

    std::string Text() const override {
        auto* combo = Combo();
        return combo != nullptr ? ToBytes(combo->currentText()) : std::string();
    }

    void SetText(std::string_view text) override {
        if (auto* combo = Combo(); combo != nullptr && combo->isEditable()) {
            combo->setEditText(ToQString(text));
        }
    }

    LRESULT DefProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        QComboBox* combo = Combo();
        if (combo == nullptr) {
            return CB_ERR;
        }
        const int index = IndexArg(wParam);
        const bool inRange = index >= 0 && index < combo->count();
        switch (message) {
        case CB_ADDSTRING: {
            const QString text = ToQString(TextArg(lParam));
            int at = combo->count();
            if (m_sorted) {
                QStringList items;
                for (int i = 0; i < combo->count(); ++i) {
                    items.append(combo->itemText(i));
                }
                at = SortedPosition(items, text);
            }
            combo->insertItem(at, text);
            return at;
        }
        case CB_RESETCONTENT:
            combo->clear();
            if (combo->isEditable()) {
                combo->setEditText(QString());
            }
            return TRUE;
        case CB_SETCURSEL:
            if (!inRange) {
                combo->setCurrentIndex(-1);
                if (combo->isEditable()) {
                    combo->setEditText(QString());
                }
                return CB_ERR;
            }
            combo->setCurrentIndex(index);
            return index;
        case CB_GETCURSEL:
            return combo->currentIndex() >= 0 ? combo->currentIndex() : CB_ERR;
        case CB_GETCOUNT:
            return combo->count();
        case CB_GETLBTEXT:
            return inRange ? CopyItemText(combo->itemText(index), lParam) : CB_ERR;
        case CB_GETLBTEXTLEN:
            return inRange ? static_cast<LRESULT>(combo->itemText(index).size()) : CB_ERR;
        case CB_SHOWDROPDOWN:
            if (wParam != 0) {
                combo->showPopup();
            } else {
                combo->hidePopup();
            }
            return TRUE;
        case CB_GETDROPPEDSTATE:
            return combo->view() != nullptr && combo->view()->isVisible() ? TRUE : FALSE;
        default:
            return ControlWindow::DefProc(message, wParam, lParam);
        }
    }

private:
    QComboBox* Combo() const { return static_cast<QComboBox*>(widget.data()); }
    bool m_sorted = false;
};

// Draws a list entry with its TABs expanded to stops a fixed distance apart, as a list box with
// LBS_USETABSTOPS does (32 dialog units by default).
class TabStopDelegate : public QStyledItemDelegate {
public:
    TabStopDelegate(qreal tabDistance, QObject* parent)
        : QStyledItemDelegate(parent), m_tabDistance(tabDistance) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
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

private:
    qreal m_tabDistance;
};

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
            list->setItemDelegate(new TabStopDelegate(MulDiv(32, baseX, 4), list));
        }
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
        const int index = IndexArg(wParam);
        const bool inRange = index >= 0 && index < list->count();
        switch (message) {
        case LB_ADDSTRING: {
            const QString text = ToQString(TextArg(lParam));
            int at = list->count();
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
            const Quiet quiet(*this);
            list->clear();
            return TRUE;
        }
        case LB_SETCURSEL: {
            const Quiet quiet(*this);
            if (!inRange) {
                list->clearSelection();
                return LB_ERR;
            }
            list->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
            list->scrollToItem(list->item(index));
            return index;
        }
        case LB_GETCURSEL: {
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
        explicit Quiet(ListControl& c) : control(c) { control.m_quiet = true; }
        ~Quiet() { control.m_quiet = false; }
        Quiet(const Quiet&) = delete;
        Quiet& operator=(const Quiet&) = delete;
        ListControl& control;
    };
    QListWidget* List() const { return static_cast<QListWidget*>(widget.data()); }
    bool m_sorted = false;
    bool m_quiet = false;
};

class ButtonControl : public ControlWindow {
public:
    ButtonControl(const ControlTemplate& t, QWidget* parent) {
        if ((t.style & style::kBsTypeMask) == style::kBsGroupBox) {
            auto* box = new QGroupBox(parent); // owned by the parent widget
            widget = box;
            // A group box is only a frame: it lies under the controls it surrounds and takes no
            // mouse input from them.
            box->setAttribute(Qt::WA_TransparentForMouseEvents);
            return;
        }
        auto* button = new QPushButton(parent); // owned by the parent widget
        widget = button;
        button->setAutoDefault(true);
        button->setDefault((t.style & style::kBsTypeMask) == style::kBsDefPushButton);
        QObject::connect(button, &QPushButton::clicked, button, [this] { Notify(BN_CLICKED); });
    }

    std::string Text() const override { return m_text; }

    void SetText(std::string_view text) override {
        m_text = std::string(text);
        if (auto* button = qobject_cast<QPushButton*>(widget.data())) {
            button->setText(ToQString(text));
        } else if (auto* box = qobject_cast<QGroupBox*>(widget.data())) {
            box->setTitle(ToQString(text));
        }
    }

    LRESULT DefProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == BM_CLICK) {
            if (auto* button = qobject_cast<QPushButton*>(widget.data())) {
                button->click();
            }
            return 0;
        }
        return ControlWindow::DefProc(message, wParam, lParam);
    }

private:
    std::string m_text;
};

class StaticControl : public ControlWindow {
public:
    StaticControl(const ControlTemplate& t, QWidget* parent) {
        auto* label = new QLabel(parent); // owned by the parent widget
        widget = label;
        label->setTextFormat(Qt::PlainText);
        m_noPrefix = (t.style & style::kSsNoPrefix) != 0;
        switch (t.style & style::kSsTypeMask) {
        case style::kSsCenter:
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            break;
        case style::kSsRight:
            label->setAlignment(Qt::AlignRight | Qt::AlignTop);
            break;
        case style::kSsIcon:
            m_icon = true;
            break;
        default:
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            break;
        }
    }

    std::string Text() const override { return m_text; }

    void SetText(std::string_view text) override {
        m_text = std::string(text);
        auto* label = static_cast<QLabel*>(widget.data());
        if (label == nullptr) {
            return;
        }
        if (m_icon) {
            // An icon control's text names the icon resource.
            UINT iconId = 0;
            for (const char c : text) {
                if (c < '0' || c > '9') {
                    break;
                }
                iconId = iconId * 10 + static_cast<UINT>(c - '0');
            }
            const QIcon icon = IconOf(LoadIcon(iconId));
            label->setPixmap(icon.pixmap(32, 32));
            label->resize(32, 32); // as Win32 sizes an icon control to its icon
            return;
        }
        const QString shown = ToQString(text);
        label->setText(m_noPrefix ? shown : WithoutPrefixMarks(shown));
    }

private:
    std::string m_text;
    bool m_noPrefix = false;
    bool m_icon = false;
};

} // namespace

std::unique_ptr<ControlWindow> CreateControl(DialogWindow& dialog, const ControlTemplate& t,
                                             QWidget* parent) {
    std::unique_ptr<ControlWindow> control;
    const std::string_view cls = t.className;
    auto is = [cls](std::string_view name) {
        return cls.size() == name.size() &&
               std::equal(cls.begin(), cls.end(), name.begin(), [](char a, char b) {
                   return (a >= 'a' && a <= 'z' ? static_cast<char>(a - 32) : a) == b;
               });
    };
    if (is("EDIT")) {
        control = std::make_unique<EditControl>(t, parent);
    } else if (is("COMBOBOX")) {
        control = std::make_unique<ComboControl>(t, parent);
    } else if (is("LISTBOX")) {
        control = std::make_unique<ListControl>(t, parent, dialog.baseX);
    } else if (is("BUTTON")) {
        control = std::make_unique<ButtonControl>(t, parent);
    } else if (is("STATIC")) {
        control = std::make_unique<StaticControl>(t, parent);
    } else {
        return nullptr;
    }
    control->id = t.id;
    control->style = t.style;
    control->dialog = &dialog;
    control->SetText(t.text);
    return control;
}

} // namespace mfx::qt
