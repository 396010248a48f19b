// Conversion as the user drives it: the category list, both unit lists and the input field.
// Every change recomputes the result; a unit symbol in the typed text selects the source unit.
#include "catalogue/Convert.h"
#include "catalogue/QuantityText.h"
#include "ui/ConverterDlg.h"

using namespace mfx;

void CConverterDlg::FillCategories() {
    for (const mx::Category& category : Categories()) {
        m_cbCategory.AddString(category.name);
    }
    m_cbCategory.SetCurSel(m_nCategory);
    OnSelchangeCategory();
}

void CConverterDlg::OnSelchangeCategory() {
    m_nCategory = m_cbCategory.GetCurSel();
    m_cbFrom.ResetContent();
    m_cbTo.ResetContent();
    // A default category outside the catalogue leaves the category list without a selection:
    // the unit lists stay empty until the user picks a category.
    const std::span<const mx::Category> categories = Categories();
    if (m_nCategory >= 0 && static_cast<std::size_t>(m_nCategory) < categories.size()) {
        const mx::Category& category = categories[static_cast<std::size_t>(m_nCategory)];
        for (const mx::Unit& unit : category.units) {
            m_cbFrom.AddString(unit.display);
            m_cbTo.AddString(unit.display);
        }
        // A default unit outside the category selects nothing, which Convert() handles.
        m_cbFrom.SetCurSel(category.defaultUnit);
        m_cbTo.SetCurSel(category.defaultUnit);
    }
    Convert();
}

void CConverterDlg::OnSelchangeUnit() {
    Convert();
}

void CConverterDlg::OnChangeInput() {
    // Before the controls are bound there are no lists to select in.
    if (!m_bReady) {
        return;
    }
    const std::string text = m_edInput.GetWindowText();
    const std::string_view candidate = mx::ExtractTypedSymbol(text);
    for (const mx::UnitMatch& match : mx::FindUnitsBySymbol(Categories(), candidate)) {
        if (m_cbCategory.GetCurSel() != match.categoryIndex) {
            m_cbCategory.SetCurSel(match.categoryIndex);
            OnSelchangeCategory();
        }
        m_cbFrom.SetCurSel(match.unitIndex);
    }
    Convert();
}

void CConverterDlg::Convert() {
    if (!m_bReady) {
        return;
    }
    const std::string input = m_edInput.GetWindowText();
    m_nConvertedFrom = m_cbFrom.GetCurSel();
    m_nConvertedTo = m_cbTo.GetCurSel();
    const mx::Unit* from = CurrentUnit(m_nConvertedFrom);
    const mx::Unit* to = CurrentUnit(m_nConvertedTo);
    if (from == nullptr || to == nullptr) {
        // No pair of units (no category, a category without units, a default unit outside
        // it): an empty result rather than one that belongs to other units.
        m_edOutput.SetWindowText({});
        return;
    }
    m_edOutput.SetWindowText(mx::ConvertText(input, *from, *to));
}
