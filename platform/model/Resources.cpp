// Icons and strings from the generated resource data.
#include <map>
#include <memory>

#include "platform/Resources.h"
#include "platform/model/Model.h"

namespace mfx {

HICON LoadIcon(UINT nIDResource) {
    // Like LoadIcon's shared icons, one handle per resource for the whole process (a static
    // window object keeps its icon across tests).
    static auto* const icons = std::make_unique<std::map<UINT, IconHandle>>().release();
    const IconTemplate* icon = FindIconTemplate(nIDResource);
    if (icon == nullptr) {
        return nullptr;
    }
    IconHandle& handle = (*icons)[nIDResource];
    handle.icon = icon;
    return &handle;
}

std::string LoadString(UINT nID) {
    const auto& overrides = model::TheWorld().stringOverrides;
    if (const auto it = overrides.find(nID); it != overrides.end()) {
        return it->second.value_or(std::string());
    }
    return std::string(FindStringResource(nID));
}

} // namespace mfx
