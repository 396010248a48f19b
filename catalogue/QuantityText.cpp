#include "catalogue/QuantityText.h"

#include "catalogue/Convert.h"
#include "catalogue/NumberSyntax.h"
#include "catalogue/SiPrefixes.h"
#include "catalogue/SymbolSpelling.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace mx {
namespace {

constexpr char FoldAsciiCase(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}

// Bytes that end a token of the clipboard rule. A TAB does not: it is part of the token.
constexpr bool IsClipboardStop(char c) {
    return c == '\0' || c == '\n' || c == '\r' || c == ' ';
}

// Where the token starting at pos ends (the first stop byte, or the end of the text), looking
// at no more than limit + 1 bytes: a token that reaches limit + 1 bytes is too long anyway.
std::size_t ClipboardTokenEnd(std::string_view text, std::size_t pos, std::size_t limit) {
    std::size_t end = pos;
    while (end < text.size() && end - pos <= limit && !IsClipboardStop(text[end])) {
        ++end;
    }
    return end;
}

std::size_t SkipBlanks(std::string_view text, std::size_t pos) {
    while (pos < text.size() && text[pos] == ' ') {
        ++pos;
    }
    return pos;
}

// Every unit whose symbol is the candidate byte for byte, in catalogue order.
std::vector<UnitMatch> ExactMatches(std::span<const Category> categories,
                                    std::string_view candidate) {
    std::vector<UnitMatch> matches;
    for (std::size_t c = 0; c < categories.size(); ++c) {
        const std::vector<Unit>& units = categories[c].units;
        for (std::size_t u = 0; u < units.size(); ++u) {
            if (units[u].symbol == candidate) {
                matches.push_back({static_cast<int>(c), static_cast<int>(u)});
            }
        }
    }
    return matches;
}

bool SameMagnitude(double a, double b) {
    return std::abs(a - b) <= 1e-6 * std::max(std::abs(a), std::abs(b));
}

// What the candidate says wherever it reads as an SI prefix, byte for byte, before the symbol
// of a unit of the catalogue (that symbol's case ignored): that unit's category and the
// prefix's magnitude of it. "mJ" says a thousandth of a joule, "pC" a picocoulomb; "KM" says
// nothing (K is no prefix). Sorted, so that a match is looked up in it at once: a catalogue
// with thousands of equal symbols costs a sort, not thousands of walks.
struct Reading {
    std::size_t category;
    double magnitude;
    bool operator<(const Reading& other) const {
        return category != other.category ? category < other.category : magnitude < other.magnitude;
    }
};

std::vector<Reading> ReadingsOf(std::span<const Category> categories, std::string_view candidate) {
    std::vector<Reading> readings;
    for (const SiPrefix& prefix : SiPrefixes()) {
        if (!candidate.starts_with(prefix.symbol) || candidate.size() == prefix.symbol.size()) {
            continue;
        }
        const std::string_view rest = candidate.substr(prefix.symbol.size());
        for (std::size_t c = 0; c < categories.size(); ++c) {
            for (const Unit& unit : categories[c].units) {
                if (SymbolEquals(unit.symbol, rest)) {
                    readings.push_back({c, std::pow(10.0, prefix.exponent) * unit.factor});
                }
            }
        }
    }
    std::sort(readings.begin(), readings.end());
    return readings;
}

// Whether a case-folded match keeps what the candidate says: it is one of the readings (in
// its own category, at the prefix's magnitude), or the candidate has no reading at all. So
// "mJ" never reaches the megajoule "MJ", "pC" never the parsec "pc", while "KM" reaches "km"
// and "ml", a thousandth of "L", reaches "mL".
bool KeepsMagnitude(const std::vector<Reading>& readings, std::size_t category, const Unit& match) {
    if (readings.empty()) {
        return true;
    }
    const double slack = 2e-6 * std::abs(static_cast<double>(match.factor));
    auto it =
        std::lower_bound(readings.begin(), readings.end(), Reading{category, match.factor - slack});
    for (;
         it != readings.end() && it->category == category && it->magnitude <= match.factor + slack;
         ++it) {
        if (SameMagnitude(it->magnitude, match.factor)) {
            return true;
        }
    }
    return false;
}

// The units whose symbol equals the candidate when the case of A-Z is ignored, without those
// that would turn the candidate's prefix into another.
std::vector<UnitMatch> SafeFoldedMatches(std::span<const Category> categories,
                                         std::string_view candidate) {
    std::vector<UnitMatch> matches;
    std::optional<std::vector<Reading>> readings; // worked out at the first match
    for (std::size_t c = 0; c < categories.size(); ++c) {
        const std::vector<Unit>& units = categories[c].units;
        for (std::size_t u = 0; u < units.size(); ++u) {
            if (!SymbolEquals(units[u].symbol, candidate)) {
                continue;
            }
            if (!readings) {
                readings = ReadingsOf(categories, candidate);
            }
            if (KeepsMagnitude(*readings, c, units[u])) {
                matches.push_back({static_cast<int>(c), static_cast<int>(u)});
            }
        }
    }
    return matches;
}

} // namespace

bool SymbolEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAsciiCase(a[i]) != FoldAsciiCase(b[i])) {
            return false;
        }
    }
    return true;
}

std::vector<UnitMatch> FindUnitsBySymbol(std::span<const Category> categories,
                                         std::string_view candidate) {
    std::vector<UnitMatch> matches = ExactMatches(categories, candidate);
    if (!matches.empty()) {
        return matches;
    }
    const std::string spelled = RespellSymbol(candidate);
    if (spelled != candidate) {
        matches = ExactMatches(categories, spelled);
        if (!matches.empty()) {
            return matches;
        }
    }
    matches = SafeFoldedMatches(categories, spelled);
    if (!matches.empty() || !spelled.starts_with('u')) {
        return matches;
    }
    // "u" for micro, as ASCII writes it (uF, um, uL), and only where nothing else matched.
    const std::string micro = "\xB5" + spelled.substr(1);
    matches = ExactMatches(categories, micro);
    return matches.empty() ? SafeFoldedMatches(categories, micro) : matches;
}

std::string_view ExtractTypedSymbol(std::string_view text) {
    std::size_t pos = SkipWhiteSpace(text, 0);
    const DecimalMatch number = MatchDecimal(text.substr(pos), ExponentForm::MarkerAndSign);
    if (number.length == 0) {
        return text;
    }
    pos = SkipWhiteSpace(text, pos + number.length);
    if (pos == text.size()) {
        return text;
    }
    std::size_t end = pos;
    while (end < text.size() && !IsWhiteSpace(text[end])) {
        ++end;
    }
    return text.substr(pos, end - pos);
}

ClipboardQuantity SplitClipboardQuantity(std::string_view clipboardBlock) {
    // The block is a NUL-terminated text; nothing after its first NUL belongs to it. The scans
    // below stop at a NUL themselves, so the block is never measured in full.
    const std::string_view text = clipboardBlock;
    ClipboardQuantity quantity;

    const std::size_t numberStart = SkipBlanks(text, 0);
    const std::size_t numberEnd = ClipboardTokenEnd(text, numberStart, kMaxPastedNumberBytes);
    if (numberEnd - numberStart > kMaxPastedNumberBytes) {
        return quantity;
    }
    const std::string_view number = text.substr(numberStart, numberEnd - numberStart);
    const double value = ReadLeadingNumber(number);
    if (value == 0 || std::isnan(value)) {
        return quantity;
    }
    quantity.numberText.assign(number);
    quantity.outcome = ClipboardOutcome::NumberOnly;

    // Blanks only: a CR or LF right after the number ends the symbol at once.
    const std::size_t symbolStart = SkipBlanks(text, numberEnd);
    const std::size_t symbolEnd = ClipboardTokenEnd(text, symbolStart, kMaxPastedSymbolBytes);
    if (symbolEnd - symbolStart > kMaxPastedSymbolBytes) {
        return quantity;
    }
    quantity.symbolText.assign(text.substr(symbolStart, symbolEnd - symbolStart));
    quantity.outcome = ClipboardOutcome::NumberAndSymbol;
    return quantity;
}

} // namespace mx
