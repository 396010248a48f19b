// The catalogue's life in the converter window: read once at creation, released at exit.
#include "catalogue/Loader.h"
#include "ui/ConverterDlg.h"

using namespace mfx;

namespace {
constexpr const char* kCatalogueFile = "ConvData.Dat";
}

// Fills the window's catalogue members only after a successful load; on failure they stay as they
// were, and OnCreate ends the program on FALSE.
BOOL CConverterDlg::LoadData() {
    mx::LoadResult result = mx::LoadCatalogueFile(kCatalogueFile);
    if (!result.ok()) {
        const mx::LoadError error = result.failure->error;
        MessageBox(mx::LoadErrorMessage(error), mx::LoadErrorCaption(error), MB_ICONERROR);
        return FALSE;
    }
    m_catalogue = std::move(result.catalogue);
    // Taken after the move, from the member's own vector: replacing or resizing that vector later
    // would leave this pointer and count stale.
    m_pCategories = m_catalogue.categories.data();
    m_nCategories = static_cast<std::int32_t>(m_catalogue.categories.size());
    m_nDefaultCategory = m_catalogue.defaultCategory;
    return TRUE;
}

void CConverterDlg::FreeData() {
    // The views go with the catalogue, so nothing can read it after its release.
    m_pCategories = nullptr;
    m_nCategories = 0;
    m_catalogue = {};
}

std::span<const mx::Category> CConverterDlg::Categories() const {
    return {m_pCategories, static_cast<std::size_t>(m_nCategories)};
}

// The pointer refers into m_catalogue and dies with FreeData. Both indexes can be CB_ERR (-1) from
// GetCurSel; with three units, 0 to 2 give a unit, -1 and 3 give null.
const mx::Unit* CConverterDlg::CurrentUnit(int nIndex) const {
    const std::span<const mx::Category> categories = Categories();
    if (m_nCategory < 0 || static_cast<std::size_t>(m_nCategory) >= categories.size()) {
        return nullptr;
    }
    const auto& units = categories[static_cast<std::size_t>(m_nCategory)].units;
    if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= units.size()) {
        return nullptr;
    }
    return &units[static_cast<std::size_t>(nIndex)];
}
