// The five control classes of the dialog templates on Qt widgets: the factory and the helpers
// the classes share.
#include "platform/qt/Controls_qt.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/qt/ControlKinds_qt.h"
#include "platform/qt/Text_qt.h"

namespace mfx::qt {

// CreateControl picks a maker by class name, lets it build the widget, then fills in the shared
// fields and the text; an unknown class gives null. The helpers here serve the controls' message
// handling.
LRESULT CopyItemText(const QString& item, LPARAM buffer) {
    auto* out = reinterpret_cast<char*>(buffer);
    if (out == nullptr) {
        return -1;
    }
    const std::string bytes = ToBytes(item);
    std::memcpy(out, bytes.c_str(), bytes.size() + 1);
    return static_cast<LRESULT>(bytes.size());
}

// Going through the signed type keeps -1 negative, so range checks can reject it.
int IndexArg(WPARAM wParam) {
    return static_cast<int>(static_cast<std::intptr_t>(wParam));
}

// Needs items already sorted by this same comparison. Equal texts go last: "apple" into "Apple",
// "pear" gives 1.
int SortedPosition(const QStringList& items, const QString& text) {
    const auto it =
        std::upper_bound(items.begin(), items.end(), text, [](const QString& a, const QString& b) {
            return a.compare(b, Qt::CaseInsensitive) < 0;
        });
    return static_cast<int>(it - items.begin());
}

std::unique_ptr<ControlWindow> CreateControl(DialogWindow& dialog, const ControlTemplate& t,
                                             QWidget* parent) {
    std::unique_ptr<ControlWindow> control;
    const std::string_view cls = t.className;
    // Only the template's name is folded to upper case, so the names compared must be upper case.
    auto is = [cls](std::string_view name) {
        return cls.size() == name.size() &&
               std::equal(cls.begin(), cls.end(), name.begin(), [](char a, char b) {
                   return (a >= 'a' && a <= 'z' ? static_cast<char>(a - 32) : a) == b;
               });
    };
    if (is("EDIT")) {
        control = MakeEdit(t, parent);
    } else if (is("COMBOBOX")) {
        control = MakeCombo(t, parent);
    } else if (is("LISTBOX")) {
        control = MakeList(t, parent, dialog.baseX);
    } else if (is("BUTTON")) {
        control = MakeButton(t, parent);
    } else if (is("STATIC")) {
        control = MakeStatic(t, parent);
    } else {
        return nullptr;
    }
    // Constructors run before these fields are set and must read the template instead; SetText
    // comes last and finds them filled.
    control->id = t.id;
    control->style = t.style;
    control->dialog = &dialog;
    control->SetText(t.text);
    return control;
}

} // namespace mfx::qt
