// The Tables menu: each command shows one reference table, its text loaded from the program's
// string resources for as long as the dialog is open.
#include <string>

#include "platform/Resources.h"
#include "resources/resource.h"
#include "tables/ReferenceTables.h"
#include "ui/ConverterDlg.h"
#include "ui/TableDlg.h"

using namespace mfx;

namespace {
template <class TableDialog> void ShowTableResource(UINT nIDText, std::string_view title) {
    // A missing resource gives an empty text: the dialog opens with an empty list.
    const std::string text = LoadString(nIDText);
    TableDialog dlg;
    dlg.ShowTable(text, title);
}
} // namespace

void CConverterDlg::OnTablesPhysical() {
    ShowTableResource<CConstantsDlg>(IDS_PHYSICAL_CONSTANTS, mx::kPhysicalTitle);
}

void CConverterDlg::OnTablesAstronomical() {
    ShowTableResource<CConstantsDlg>(IDS_ASTRONOMICAL_CONSTANTS, mx::kAstronomicalTitle);
}

void CConverterDlg::OnTablesPrefixes() {
    ShowTableResource<CPrefixesDlg>(IDS_SI_PREFIXES, mx::kPrefixesTitle);
}
