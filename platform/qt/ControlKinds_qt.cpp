#include "platform/qt/ControlKinds_qt.h"

namespace mfx::qt {

namespace {

using namespace kinds;

constexpr ControlKind kKinds[] = {
    {WindowKind::Edit, MakeEdit, MirrorEdit, nullptr},
    {WindowKind::ComboBox, MakeCombo, MirrorCombo, InsertComboRow},
    {WindowKind::ListBox, MakeList, MirrorList, InsertListRow},
    {WindowKind::Button, MakeButton, MirrorButton, nullptr},
    {WindowKind::Static, MakeStatic, MirrorStatic, nullptr},
};

} // namespace

const ControlKind* ControlKindOf(WindowKind kind) {
    for (const ControlKind& k : kKinds) {
        if (k.kind == kind) {
            return &k;
        }
    }
    return nullptr;
}

} // namespace mfx::qt
