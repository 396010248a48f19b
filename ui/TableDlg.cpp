/*
 * Shows a reference table in a modal dialog and copies the selected row's value. ShowTable stores
 * the text and title, and OnInitDialog splits that text into list rows. Each derived dialog's
 * OnCopy passes its own static buffer and value rule to CopySelectedValue, which goes through
 * CopyAsOwn so that the converter's automatic paste leaves the value alone.
 */
#include "ui/TableDlg.h"

#include <algorithm>
#include <string>

#include "platform/Accessible.h"
#include "resources/resource.h"
#include "tables/ReferenceTables.h"
#include "ui/OwnCopy.h"

using namespace mfx;

namespace {
// N must be at least 1: the last place takes the null, so Blanks<83>() is 82 spaces and a null.
template <std::size_t N> constexpr std::array<char, N> Blanks() {
    std::array<char, N> buffer{};
    std::fill(buffer.begin(), buffer.end() - 1, ' ');
    buffer.back() = '\0';
    return buffer;
}
} // namespace

CTableDlg::CTableDlg(UINT nIDTemplate, std::string_view columns, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_columns(columns) {}

INT_PTR CTableDlg::ShowTable(std::string_view text, std::string_view title) {
    // Both must be set before DoModal, during which OnInitDialog reads them.
    m_text = text;
    m_title = title;
    return DoModal();
}

void CTableDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Control(pDX, IDC_TABLE, m_lbTable);
}

BOOL CTableDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetWindowText(m_title);
    // The headings above the list are texts of their own: the list says what its columns are.
    SetAccessibleName(m_lbTable, m_title);
    SetAccessibleDescription(m_lbTable, "Columns: " + std::string(m_columns));
    for (const std::string_view row : mx::SplitTableText(m_text)) {
        m_lbTable.AddString(row);
    }
    return TRUE;
}

void CTableDlg::CopySelectedValue(std::span<char> copyBuffer, ValueRule valueOf) {
    const int selected = m_lbTable.GetCurSel();
    // With no row selected there is no value: the clipboard keeps what it holds.
    if (selected == LB_ERR) {
        return;
    }
    if (m_lbTable.GetText(selected, copyBuffer.data(), static_cast<int>(copyBuffer.size())) ==
        LB_ERR) {
        return;
    }
    // The view ends at the first null, so the tail of a longer row copied earlier stays out of it.
    const std::string_view row(copyBuffer.data());
    CopyAsOwn(*this, valueOf(row));
}

std::array<char, 103> CConstantsDlg::s_copyBuffer = Blanks<103>();

CConstantsDlg::CConstantsDlg(CWnd* pParent)
    : CTableDlg(IDD_CONSTANTS, "Name, Symbol, Value, Unit", pParent) {}

// clang-format off
BEGIN_MESSAGE_MAP(CConstantsDlg, CTableDlg)
    ON_BN_CLICKED(IDC_COPY, OnCopy)
END_MESSAGE_MAP()
// clang-format on

void CConstantsDlg::OnCopy() {
    CopySelectedValue(s_copyBuffer, &mx::ExtractConstantValue);
}

// Room for 82 characters and the null; the span made from it carries the 83 to GetText.
std::array<char, 83> CPrefixesDlg::s_copyBuffer = Blanks<83>();

CPrefixesDlg::CPrefixesDlg(CWnd* pParent)
    : CTableDlg(IDD_PREFIXES, "Prefix, Symbol, Value", pParent) {}

// clang-format off
BEGIN_MESSAGE_MAP(CPrefixesDlg, CTableDlg)
    ON_BN_CLICKED(IDC_COPY, OnCopy)
END_MESSAGE_MAP()
// clang-format on

void CPrefixesDlg::OnCopy() {
    CopySelectedValue(s_copyBuffer, &mx::ExtractPrefixValue);
}
