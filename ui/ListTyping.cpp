// Typing in the lists' edit parts: the typed text chooses the entry, as choosing it from the
// list would, so that what a list shows and what the conversion uses never disagree; when the
// focus leaves a list, its edit part shows the chosen entry again.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "ui/ConverterDlg.h"

using namespace mfx;

namespace {

// A category name writes its blanks as no-break spaces (0xA0), which show as blanks: a blank
// typed on the keyboard must match them.
char FoldAtoZ(char c) {
    if (c == '\xA0') {
        return ' ';
    }
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool BeginsWith(std::string_view text, std::string_view start) {
    return text.size() >= start.size() &&
           std::equal(start.begin(), start.end(), text.begin(),
                      [](char a, char b) { return FoldAtoZ(a) == FoldAtoZ(b); });
}

} // namespace

int EntryForTypedText(const std::vector<std::string>& entries, std::string_view typed) {
    // The whole text first, then ever shorter beginnings of it: a typing error at the end
    // keeps the entry that the text chose before it. A text that no entry begins with, not
    // even by its first letter, chooses nothing, and neither does an empty one: a stray key
    // or a cleared field leaves the user's choice where it was.
    for (std::size_t length = typed.size(); length > 0; --length) {
        const std::string_view start = typed.substr(0, length);
        const auto it = std::find_if(entries.begin(), entries.end(), [start](const std::string& e) {
            return BeginsWith(e, start);
        });
        if (it != entries.end()) {
            return static_cast<int>(it - entries.begin());
        }
    }
    return -1;
}

int CConverterDlg::SelectTypedEntry(CComboBox& list, int keep) {
    std::vector<std::string> entries;
    const int count = list.GetCount();
    for (int i = 0; i < count; ++i) {
        entries.push_back(list.GetLBText(i));
    }
    const std::string typed = list.GetWindowText();
    const int typedEntry = EntryForTypedText(entries, typed);
    const int entry = typedEntry >= 0 ? typedEntry : keep;
    if (entry < 0 || entry >= count) {
        return CB_ERR;
    }
    int selStart = 0;
    int selEnd = 0;
    list.GetEditSel(selStart, selEnd);
    // Selecting puts the entry's text into the edit part; the user's text and caret go back.
    list.SetCurSel(entry);
    list.SetWindowText(typed);
    list.SetEditSel(selStart, selEnd);
    return entry;
}

void CConverterDlg::OnEditchangeCategory() {
    const int previous = m_nCategory;
    if (SelectTypedEntry(m_cbCategory, m_nCategory) == CB_ERR) {
        return;
    }
    // Another category fills the unit lists; the same one keeps the units the user chose.
    if (m_cbCategory.GetCurSel() != previous) {
        OnSelchangeCategory();
    }
}

void CConverterDlg::OnEditchangeFrom() {
    if (SelectTypedEntry(m_cbFrom, m_nConvertedFrom) != CB_ERR) {
        Convert();
    }
}

void CConverterDlg::OnEditchangeTo() {
    if (SelectTypedEntry(m_cbTo, m_nConvertedTo) != CB_ERR) {
        Convert();
    }
}

void CConverterDlg::OnKillfocusList() {
    for (CComboBox* list : {&m_cbCategory, &m_cbFrom, &m_cbTo}) {
        const int selected = list->GetCurSel();
        if (selected != CB_ERR && list->GetWindowText() != list->GetLBText(selected)) {
            list->SetCurSel(selected);
        }
    }
}
