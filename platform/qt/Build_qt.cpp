// The widgets of a dialog and its controls, made from the model's records, and the wiring of
// their signals to the model's entry points. Dialog units become pixels in the model, with the
// base units that the dialog font's metrics give as Windows computes them: the horizontal base
// is the average width of the 52 letters A–Z and a–z, rounded up to half, the vertical base
// the font's height.
#include <QAbstractItemView>
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QWindow>
#include <map>

#include "platform/Styles.h"
#include "platform/model/Input.h"
#include "platform/qt/DialogWidget_qt.h"
#include "platform/qt/FontSetUp_qt.h"
#include "platform/qt/Resources_qt.h"
#include "platform/qt/Text_qt.h"
#include "platform/qt/View_qt.h"
#include "platform/qt/Widgets_qt.h"
#include "platform/qt/WmHints_qt.h"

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

// The caret and the selection of a line edit as the model keeps them: anchor, then caret.
std::pair<int, int> SelectionOf(const QLineEdit& edit) {
    const int caret = edit.cursorPosition();
    if (!edit.hasSelectedText()) {
        return {caret, caret};
    }
    const int start = edit.selectionStart();
    const int end = edit.selectionEnd();
    return caret == start ? std::pair{end, start} : std::pair{start, end};
}

void WireTextField(HWND hwnd, QLineEdit* edit) {
    QObject::connect(edit, &QLineEdit::textEdited, edit, [hwnd, edit](const QString& text) {
        if (!TheQtView().Mirroring()) {
            const auto [start, end] = SelectionOf(*edit);
            EditedByUser(hwnd, ToBytes(text), start, end);
        }
    });
    const auto moved = [hwnd, edit] {
        if (!TheQtView().Mirroring()) {
            const auto [start, end] = SelectionOf(*edit);
            SelectionMovedByUser(hwnd, start, end);
        }
    };
    QObject::connect(edit, &QLineEdit::selectionChanged, edit, moved);
    QObject::connect(edit, &QLineEdit::cursorPositionChanged, edit, moved);
}

QWidget* MakeEdit(HWND hwnd, const WindowHandle& r, QWidget* parent) {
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
    return edit;
}

QWidget* MakeCombo(HWND hwnd, const WindowHandle& r, QWidget* parent) {
    auto* combo = new ComboWidget(parent); // owned by the parent widget
    if ((r.style & style::kCbsTypeMask) != style::kCbsDropDownList) {
        combo->setEditable(true);
        // A Win32 drop-down combo neither completes the typed text nor adds it to the list.
        combo->setCompleter(nullptr);
        combo->setInsertPolicy(QComboBox::NoInsert);
        WireTextField(hwnd, combo->lineEdit());
    }
    combo->onDropDown = [hwnd](bool open) {
        if (!TheQtView().Mirroring()) {
            DropDownByUser(hwnd, open);
        }
    };
    // activated is the user's choice only (the list, keys, the wheel).
    QObject::connect(combo, &QComboBox::activated, combo, [hwnd, combo](int index) {
        if (!TheQtView().Mirroring()) {
            // From the list, or with the list closed (the wheel): no list opens then.
            const bool fromList = combo->view() != nullptr && combo->view()->isVisible();
            if (fromList || Record(hwnd)->droppedDown) {
                ChooseComboItem(hwnd, index);
            } else {
                StepComboSelection(hwnd, index);
            }
            TheQtView().Changed(hwnd, Aspect::CurSel); // also when the program refused it
        }
    });
    return combo;
}

QWidget* MakeList(HWND hwnd, const WindowHandle& r, QWidget* parent, int baseX) {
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
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [hwnd, list] {
        const QList<QListWidgetItem*> selected = list->selectedItems();
        const int row = selected.isEmpty() ? -1 : list->row(selected.front());
        if (!TheQtView().Mirroring() && row >= 0 && row != Record(hwnd)->curSel) {
            SelectListItem(hwnd, row);
        }
    });
    QObject::connect(list, &QListWidget::itemDoubleClicked, list, [hwnd](QListWidgetItem*) {
        if (!TheQtView().Mirroring()) {
            NotifyDoubleClick(hwnd);
        }
    });
    return list;
}

QWidget* MakeButton(HWND hwnd, const WindowHandle& r, QWidget* parent) {
    if ((r.style & style::kBsTypeMask) == style::kBsGroupBox) {
        auto* box = new QGroupBox(parent); // owned by the parent widget
        // A group box is only a frame: it lies under the controls it surrounds and takes no
        // mouse input from them.
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        return box;
    }
    auto* button = new QPushButton(parent); // owned by the parent widget
    button->setAutoDefault(false);
    button->setDefault((r.style & style::kBsTypeMask) == style::kBsDefPushButton);
    QObject::connect(button, &QPushButton::clicked, button, [hwnd] {
        if (!TheQtView().Mirroring()) {
            Click(hwnd);
        }
    });
    return button;
}

QWidget* MakeStatic(const WindowHandle& r, QWidget* parent) {
    auto* label = new QLabel(parent); // owned by the parent widget
    label->setTextFormat(Qt::PlainText);
    switch (r.style & style::kSsTypeMask) {
    case style::kSsCenter:
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        break;
    case style::kSsRight:
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        break;
    default:
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        break;
    }
    return label;
}

} // namespace

BaseUnits QtView::DialogBaseUnits(const DialogTemplate& tmpl) {
    AwaitFontSetUp(); // the first text measured here
    const QFontMetrics metrics(DialogFont(tmpl));
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return BaseUnits{(letters / 26 + 1) / 2, metrics.height()};
}

void QtView::DialogCreated(HWND hwnd) {
    WindowHandle& r = *Record(hwnd);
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
    r.nonClientHeight = menuHeight;
    r.rect.bottom += menuHeight;
    // The record's rectangle is inside the frame: the window manager frames it around it.
    w->setGeometry(static_cast<int>(r.rect.left), static_cast<int>(r.rect.top), width,
                   height + menuHeight);

    if (r.modal) {
        // Application-modal, and stacked over its owner by the window manager, though not a
        // Qt child of it (a disabled Qt parent would disable the dialog too).
        w->setWindowModality(Qt::ApplicationModal);
        if (WindowView* owner = Find(r.owner); owner != nullptr && owner->top) {
            owner->top->winId();
            w->winId();
            if (QWindow* handle = w->windowHandle()) {
                handle->setTransientParent(owner->top->windowHandle());
            }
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
    const int baseX = DialogBaseUnits(*Record(dialog)->dialogTemplate).x;
    for (HWND c : Record(dialog)->children) {
        const WindowHandle& r = *Record(c);
        QWidget* w = nullptr;
        switch (r.kind) {
        case WindowKind::Edit:
            w = MakeEdit(c, r, d->client);
            break;
        case WindowKind::ComboBox:
            w = MakeCombo(c, r, d->client);
            break;
        case WindowKind::ListBox:
            w = MakeList(c, r, d->client, baseX);
            break;
        case WindowKind::Button:
            w = MakeButton(c, r, d->client);
            break;
        case WindowKind::Static:
            w = MakeStatic(r, d->client);
            break;
        default:
            continue;
        }
        const QRect box(static_cast<int>(r.rect.left), static_cast<int>(r.rect.top),
                        static_cast<int>(r.rect.right - r.rect.left),
                        static_cast<int>(r.rect.bottom - r.rect.top));
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            // A combo box's template height includes its dropped-down list, which shows 15
            // entries whatever the template says, as on Win32.
            combo->setMaxVisibleItems(kVisibleEntries);
            combo->setGeometry(box.x(), box.y(), box.width(), combo->sizeHint().height());
        } else if (r.kind == WindowKind::Static &&
                   (r.style & style::kSsTypeMask) == style::kSsIcon) {
            w->setGeometry(box.x(), box.y(), 32, 32); // as Win32 sizes an icon control
        } else {
            w->setGeometry(box);
        }
        const bool focusable =
            r.kind != WindowKind::Static &&
            !(r.kind == WindowKind::Button && (r.style & style::kBsTypeMask) == style::kBsGroupBox);
        w->setFocusPolicy(focusable ? Qt::StrongFocus : Qt::NoFocus);
        if (r.kind == WindowKind::Button && !focusable) {
            w->lower();
        }
        m_views[c].widget = w;
        for (Aspect a :
             {Aspect::Items, Aspect::Text, Aspect::Icon, Aspect::Enabled, Aspect::Shown}) {
            Changed(c, a);
        }
    }
}

} // namespace mfx::qt
