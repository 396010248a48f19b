/*
 * Checks a catalogue's texts as a whole before re-encoding any of them. TakeUtf8Texts walks them
 * twice through EveryText: the first pass only reads and stops at the first malformed text, the
 * second rewrites in place. Since no text is written before the first pass has accepted them all,
 * a refusal cannot leave a half-converted catalogue.
 */
#include "catalogue/CatalogueEncoding.h"

#include "catalogue/SingleByteText.h"

namespace mx {
namespace {

bool IsAscii(std::string_view text) {
    for (const char c : text) {
        // Where char is signed, 0xC2 would be negative and pass as ASCII without the cast.
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

// Every text of the catalogue in turn, until visit returns false.
template <typename Visit> bool EveryText(Catalogue& catalogue, Visit visit) {
    for (Category& category : catalogue.categories) {
        if (!visit(category.name)) {
            return false;
        }
        for (Unit& unit : category.units) {
            if (!visit(unit.display) || !visit(unit.symbol)) {
                return false;
            }
        }
    }
    return true;
}

} // namespace

bool IsMultiByteUtf8(std::string_view text) {
    bool multiByte = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t c = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            c = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            c = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            c = lead & 0x07u;
        } else {
            return false;
        }
        // Must come before the loop below, which reads up to text[i + length - 1].
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0u) != 0x80u) {
                return false;
            }
            // Each continuation byte adds six bits: E2 82 AC gives 0x2, 0x82, then 0x20AC.
            c = (c << 6) | (next & 0x3Fu);
        }
        // The lead byte alone doesn't rule out overlong forms: E0 80 80 decodes to 0, below 0x800.
        const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
        if (c < least || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            return false;
        }
        multiByte = true;
        i += length;
    }
    return multiByte;
}

bool TakeUtf8Texts(Catalogue& catalogue) {
    bool multiByte = false;
    const bool wellFormed = EveryText(catalogue, [&](const std::string& text) {
        // ASCII has to pass here, as IsMultiByteUtf8 returns false for it.
        if (IsAscii(text)) {
            return true;
        }
        multiByte = true;
        return IsMultiByteUtf8(text);
    });
    if (!wellFormed || !multiByte) {
        return false;
    }
    EveryText(catalogue, [](std::string& text) {
        if (!IsAscii(text)) {
            text = Utf8ToWindows1252(text);
        }
        return true;
    });
    return true;
}

} // namespace mx
