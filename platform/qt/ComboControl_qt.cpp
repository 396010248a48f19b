// COMBOBOX on QComboBox: only the user's choice (activated) raises CBN_SELCHANGE.
#include <QAbstractItemView>
#include <QComboBox>

#include "platform/Styles.h"
#include "platform/qt/ControlKinds_qt.h"
#include "platform/qt/Text_qt.h"

namespace mfx::qt {

namespace {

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

} // namespace

std::unique_ptr<ControlWindow> MakeCombo(const ControlTemplate& t, QWidget* parent) {
    return std::make_unique<ComboControl>(t, parent);
}

} // namespace mfx::qt
