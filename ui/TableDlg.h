// The reference-table dialogs: one table in a list, one row per entry, and Copy for the value
// field of the selected row. CConstantsDlg shows the two constants tables, CPrefixesDlg the
// SI prefixes; they differ only in template, value rule and copy buffer.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "platform/Dialog.h"

class CTableDlg : public mfx::CDialog {
public:
    // Runs the dialog modally with the table text under the title; both texts are the
    // caller's and must outlive the dialog. Returns the dialog's end code.
    virtual mfx::INT_PTR ShowTable(std::string_view text, std::string_view title);

protected:
    // columns: the headings above the list, as a screen reader reads them out.
    CTableDlg(mfx::UINT nIDTemplate, std::string_view columns, mfx::CWnd* pParent);

    void DoDataExchange(mfx::CDataExchange* pDX) override;
    mfx::BOOL OnInitDialog() override;

    using ValueRule = std::string_view (*)(std::string_view row);
    // Fetches the selected row into the class's buffer and hands its value to the clipboard.
    void CopySelectedValue(std::span<char> copyBuffer, ValueRule valueOf);

    // Set by ShowTable before the window exists; both texts are the caller's.
    std::string_view m_title;
    std::string_view m_text;
    std::string_view m_columns;
    mfx::CListBox m_lbTable;
};

class CConstantsDlg : public CTableDlg {
public:
    explicit CConstantsDlg(mfx::CWnd* pParent = nullptr);

protected:
    void OnCopy();

    DECLARE_MESSAGE_MAP()

private:
    // Shared by all instances, so it keeps the row copied last for the whole run.
    static std::array<char, 103> s_copyBuffer;
};

class CPrefixesDlg : public CTableDlg {
public:
    explicit CPrefixesDlg(mfx::CWnd* pParent = nullptr);

protected:
    void OnCopy();

    DECLARE_MESSAGE_MAP()

private:
    static std::array<char, 83> s_copyBuffer;
};
