// The widgets of a dialog and its controls, made from the model's records, and the wiring of
// their signals to the model's entry points. Dialog units become pixels in the model, with the
// base units it makes of the dialog font's measures that the view reports (MeasureDialogFont).
#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPalette>
#include <QPointer>
#include <QPushButton>

#include "platform/Styles.h"
#include "platform/model/Input.h"
#include "platform/qt/ControlKinds_qt.h"
#include "platform/qt/EditPaste_qt.h"
#include "platform/qt/FontSetUp_qt.h"
#include "platform/qt/Resources_qt.h"
#include "platform/qt/Text_qt.h"
#include "platform/qt/View_qt.h"
#include "platform/qt/Widgets_qt.h"
#include "platform/qt/x11/WmHints.h"

namespace mfx::qt {

using namespace model;

namespace {

// Windows' logical resolution: point sizes become pixels at 96 per inch.
constexpr int kLogicalDpi = 96;
// The entries a dropped-down list shows.
constexpr int kVisibleEntries = 15;

QFont DialogFont(const DialogTemplate& t) {
    QFont font(DialogFontFamily(t.fontName));
    // A family this desktop may lack falls back to a sans-serif one. The application's own
    // family is there: a hint would only make its first text search fallbacks a second time.
    if (QGuiApplication::instance() == nullptr || font.family() != QApplication::font().family()) {
        font.setStyleHint(QFont::SansSerif);
    }
    const int points = t.pointSize > 0 ? t.pointSize : 8;
    font.setPixelSize(MulDiv(points, kLogicalDpi, 72));
    font.setBold(t.fontWeight >= 600);
    font.setItalic(t.italic);
    return font;
}

Qt::WindowFlags FlagsFor(DWORD style, bool owned) {
    // An owned dialog stays over its owner; an ownerless one is a window of its own with a
    // taskbar entry.
    Qt::WindowFlags flags = owned ? Qt::Dialog : Qt::Window;
    flags |= Qt::CustomizeWindowHint;
    if ((style & style::kCaption) == style::kCaption) {
        flags |= Qt::WindowTitleHint;
    }
    if ((style & style::kSysMenu) != 0) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if ((style & style::kMinimizeBox) != 0) {
            flags |= Qt::WindowMinimizeButtonHint;
        }
    }
    return flags;
}

// The caret and the selection of a line edit as the model keeps them: anchor, then caret, in
// the bytes of the record's text.
std::pair<int, int> SelectionOf(const QLineEdit& edit) {
    const QString text = edit.text();
    const int caret = BytePosition(text, edit.cursorPosition());
    if (!edit.hasSelectedText()) {
        return {caret, caret};
    }
    const int start = BytePosition(text, edit.selectionStart());
    const int end = BytePosition(text, edit.selectionEnd());
    return edit.cursorPosition() == edit.selectionStart() ? std::pair{end, start}
                                                          : std::pair{start, end};
}

void WireTextField(HWND hwnd, QLineEdit* edit) {
    OnUser(edit, &QLineEdit::textEdited, [hwnd, edit](const QString& text) {
        const auto [start, end] = SelectionOf(*edit);
        EditedByUser(hwnd, ToBytes(text), start, end);
    });
    const auto moved = [hwnd, edit](const auto&...) {
        const auto [start, end] = SelectionOf(*edit);
        SelectionMovedByUser(hwnd, start, end);
    };
    OnUser(edit, &QLineEdit::selectionChanged, moved);
    OnUser(edit, &QLineEdit::cursorPositionChanged, moved);
}

// The control's widget at its place in the dialog's client area.
QWidget* Placed(QWidget* w, const QRect& box, Qt::FocusPolicy focus = Qt::StrongFocus) {
    w->setGeometry(box);
    w->setFocusPolicy(focus);
    return w;
}

} // namespace

namespace kinds {

QWidget* MakeEdit(HWND hwnd, const WindowRecord& r, QWidget* parent, const QRect& box, int) {
    auto* edit = new QLineEdit(parent); // owned by the parent widget
    edit->setReadOnly((r.style & style::kEsReadOnly) != 0);
    if (edit->isReadOnly()) {
        // A read-only edit shows the dialog's face colour behind its text, as on Windows.
        QPalette palette = edit->palette();
        palette.setColor(QPalette::Base, palette.color(QPalette::Window));
        edit->setPalette(palette);
    }
    if ((r.style & style::kEsRight) != 0) {
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    } else if ((r.style & style::kEsCenter) != 0) {
        edit->setAlignment(Qt::AlignCenter);
    }
    if ((r.style & style::kEsPassword) != 0) {
        edit->setEchoMode(QLineEdit::Password);
    }
    edit->setFrame((r.style & style::kBorder) != 0);
    WireTextField(hwnd, edit);
    PasteUpToNul(hwnd, *edit);
    return Placed(edit, box);
}

// A Win32 drop-down combo does not complete the typed text. QComboBox gives every edit field it
// is handed a completer of its own, a model proxy that costs more than the rest of the combo
// box, unless the field comes with one: the field comes with a placeholder, removed at once.
// (setEditable would also build the drop-down list's view, which waits here until it opens.)
void MakeEditable(QComboBox& combo) {
    auto* edit = new QLineEdit(&combo); // owned by the combo box
    edit->setPalette(combo.palette());
    const QPointer<QCompleter> placeholder = new QCompleter(edit); // owned by the edit field
    edit->setCompleter(placeholder);
    combo.setLineEdit(edit);
    combo.setCompleter(nullptr);
    delete placeholder; // if the combo box has not let it go already
}

QWidget* MakeCombo(HWND hwnd, const WindowRecord& r, QWidget* parent, const QRect& box, int) {
    auto* combo = new ComboWidget(parent); // owned by the parent widget
    if ((r.style & style::kCbsTypeMask) != style::kCbsDropDownList) {
        MakeEditable(*combo);
        combo->setInsertPolicy(QComboBox::NoInsert);
        WireTextField(hwnd, combo->lineEdit());
    }
    combo->onDropDown = [hwnd](bool open) {
        if (!TheQtView().Mirroring()) {
            DropDownByUser(hwnd, open);
        }
    };
    // activated is the user's choice only (the list, keys, the wheel).
    OnUser(combo, &QComboBox::activated, [hwnd, combo](int index) {
        // From the list, or with the list closed (the wheel): no list opens then.
        if (combo->IsOpen() || RecordOf(hwnd)->droppedDown) {
            ChooseComboItem(hwnd, index);
        } else {
            StepComboSelection(hwnd, index);
        }
        TheQtView().Changed(hwnd, Aspect::CurSel); // also when the program refused it
    });
    // The template's height includes the dropped-down list, which shows 15 entries whatever
    // the template says, as on Win32.
    combo->setMaxVisibleItems(kVisibleEntries);
    return Placed(combo, QRect(box.x(), box.y(), box.width(), combo->sizeHint().height()));
}

QWidget* MakeList(HWND hwnd, const WindowRecord& r, QWidget* parent, const QRect& box, int baseX) {
    auto* list = new QListWidget(parent); // owned by the parent widget
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy((r.style & style::kVScroll) != 0 ? Qt::ScrollBarAsNeeded
                                                                      : Qt::ScrollBarAlwaysOff);
    list->setUniformItemSizes(true);
    if ((r.style & style::kLbsUseTabStops) != 0) {
        list->setItemDelegate(new TabStopDelegate(MulDiv(32, baseX, 4), list));
    }
    // The selection, not the current row: Qt makes the first row current when the list gets
    // the focus, which selects nothing on Win32.
    OnUser(list, &QListWidget::itemSelectionChanged, [hwnd, list] {
        const QList<QListWidgetItem*> selected = list->selectedItems();
        const int row = selected.isEmpty() ? -1 : list->row(selected.front());
        if (row >= 0 && row != RecordOf(hwnd)->curSel) {
            SelectListItem(hwnd, row);
        }
    });
    OnUser(list, &QListWidget::itemDoubleClicked,
           [hwnd](QListWidgetItem*) { NotifyDoubleClick(hwnd); });
    return Placed(list, box);
}

QWidget* MakeButton(HWND hwnd, const WindowRecord& r, QWidget* parent, const QRect& box, int) {
    if ((r.style & style::kBsTypeMask) == style::kBsGroupBox) {
        auto* frame = new QGroupBox(parent); // owned by the parent widget
        // A group box is only a frame: it lies under the controls it surrounds and takes no
        // mouse input from them.
        frame->setAttribute(Qt::WA_TransparentForMouseEvents);
        frame->lower();
        return Placed(frame, box, Qt::NoFocus);
    }
    auto* button = new QPushButton(parent); // owned by the parent widget
    button->setAutoDefault(false);
    button->setDefault((r.style & style::kBsTypeMask) == style::kBsDefPushButton);
    OnUser(button, &QPushButton::clicked, [hwnd](bool) { Click(hwnd); });
    return Placed(button, box);
}

QWidget* MakeStatic(HWND, const WindowRecord& r, QWidget* parent, const QRect& box, int) {
    auto* label = new QLabel(parent); // owned by the parent widget
    label->setTextFormat(Qt::PlainText);
    const DWORD type = r.style & style::kSsTypeMask;
    label->setAlignment(Qt::AlignTop | (type == style::kSsCenter  ? Qt::AlignHCenter
                                        : type == style::kSsRight ? Qt::AlignRight
                                                                  : Qt::AlignLeft));
    return Placed(label, box, Qt::NoFocus);
}

} // namespace kinds

FontMeasure QtView::MeasureDialogFont(const DialogTemplate& tmpl) {
    AwaitFontSetUp(); // the first text measured here
    const QFontMetrics metrics(DialogFont(tmpl));
    return FontMeasure{metrics.horizontalAdvance(
                           QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")),
                       metrics.height()};
}

long QtView::MenuBarHeight(HWND top) {
    const WindowView* v = Find(top);
    return v != nullptr && v->bar ? v->bar->sizeHint().height() : 0;
}

void QtView::DialogCreated(HWND hwnd) {
    const WindowRecord& r = *RecordOf(hwnd);
    const DialogTemplate& t = *r.dialogTemplate;
    WindowView& v = m_views[hwnd];
    v.top = std::make_unique<DialogWidget>(hwnd, FlagsFor(r.style, r.owner != nullptr));
    DialogWidget* w = v.top.get();
    v.widget = w;
    w->setFont(DialogFont(t));
    w->setWindowTitle(ToQString(r.text));

    int menuHeight = 0;
    if (r.menu) {
        v.bar = BuildMenuBar(hwnd, *r.menu, *w);
        menuHeight = v.bar->sizeHint().height();
    }
    // The record's size is the client area's; the menu bar comes on top of it.
    const int width = static_cast<int>(r.rect.right - r.rect.left);
    const int height = static_cast<int>(r.rect.bottom - r.rect.top);
    v.client = new QWidget(w); // owned by the dialog's widget
    v.client->setGeometry(0, menuHeight, width, height);
    if (v.bar) {
        v.bar->setGeometry(0, 0, width, menuHeight);
    }
    w->setFixedSize(width, height + menuHeight);
    // The record's rectangle is inside the frame: the window manager frames it around it. The
    // model adds the menu bar's height (MenuBarHeight) to it.
    w->setGeometry(static_cast<int>(r.rect.left), static_cast<int>(r.rect.top), width,
                   height + menuHeight);

    if (r.modal) {
        // Application-modal, and stacked over its owner by the window manager, though not a
        // Qt child of it (a disabled Qt parent would disable the dialog too).
        w->setWindowModality(Qt::ApplicationModal);
        if (WindowView* owner = Find(r.owner); owner != nullptr && owner->top) {
            StackOver(*w, *owner->top);
        }
    }
    // Centred after WM_INITDIALOG by its frame, which the window manager tells by then.
    RequestFrameExtents(*w);
}

void QtView::ControlsCreated(HWND dialog) {
    WindowView* d = Find(dialog);
    if (d == nullptr || d->client == nullptr) {
        return;
    }
    const int baseX = model::DialogBaseUnits(*RecordOf(dialog)->dialogTemplate).x;
    for (HWND c : RecordOf(dialog)->children) {
        const WindowRecord& r = *RecordOf(c);
        if (const ControlKind* k = ControlKindOf(r.kind)) {
            const QRect box(static_cast<int>(r.rect.left), static_cast<int>(r.rect.top),
                            static_cast<int>(r.rect.right - r.rect.left),
                            static_cast<int>(r.rect.bottom - r.rect.top));
            m_views[c].widget = k->make(c, r, d->client, box, baseX);
            for (Aspect a :
                 {Aspect::Items, Aspect::Text, Aspect::Icon, Aspect::Enabled, Aspect::Shown}) {
                Changed(c, a);
            }
        }
    }
}

} // namespace mfx::qt
