// The window system's answers that the views show.
#include "platform/model/Facts.h"

#include <cctype>

#include "platform/Ids.h"
#include "platform/Styles.h"

namespace mfx::model {

// The loop stops one short of the end, so a trailing '&' marks nothing and an empty text gives 0.
// "Save && &Exit" steps over the pair and answers 'E'.
char Mnemonic(std::string_view text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '&') {
            if (text[i + 1] == '&') {
                ++i;
                continue;
            }
            // The cast is needed because toupper is undefined for a negative char.
            return static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
        }
    }
    return 0;
}

std::string ShownText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A lone '&' at the very end has nothing to mark and is kept: "A&" stays "A&", while "&A"
        // becomes "A".
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
        }
        shown.push_back(text[i]);
    }
    return shown;
}

MessageBoxButtons ButtonsOf(UINT type) {
    // Only the bits under the mask choose the set, so other flags in type change nothing.
    switch (type & style::kMbTypeMask) {
    case style::kMbOkCancel:
        return {{IDOK, IDCANCEL}, IDCANCEL};
    case style::kMbAbortRetryIgnore:
        return {{id::kIdAbort, id::kIdRetry, id::kIdIgnore}, 0};
    case style::kMbYesNoCancel:
        return {{id::kIdYes, id::kIdNo, IDCANCEL}, IDCANCEL};
    case style::kMbYesNo:
        return {{id::kIdYes, id::kIdNo}, 0};
    case style::kMbRetryCancel:
        return {{id::kIdRetry, IDCANCEL}, IDCANCEL};
    default:
        return {{IDOK}, IDOK};
    }
}

} // namespace mfx::model
