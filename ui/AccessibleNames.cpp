// What a screen reader says of the converter window's fields and lists: none of them has a text
// of its own that names it, and only the category list has a label on the screen.
#include "platform/Accessible.h"
#include "ui/ConverterDlg.h"

void CConverterDlg::NameControls() {
    mfx::SetAccessibleName(m_edInput, "Quantity");
    mfx::SetAccessibleName(m_cbFrom, "From unit");
    mfx::SetAccessibleName(m_cbTo, "To unit");
    mfx::SetAccessibleLabel(m_cbCategory, "Category:");
    mfx::SetAccessibleName(m_cbCategory, "Category");
    mfx::SetAccessibleName(m_edOutput, "Result");
}
