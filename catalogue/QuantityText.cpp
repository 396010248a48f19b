#include "catalogue/QuantityText.h"

#include "catalogue/Convert.h"
#include "catalogue/NumberSyntax.h"

#include <cmath>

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
    // One walk: case-folded matches are kept only until the first exact one turns up.
    std::vector<UnitMatch> matches;
    bool exact = false;
    for (std::size_t c = 0; c < categories.size(); ++c) {
        const std::vector<Unit>& units = categories[c].units;
        for (std::size_t u = 0; u < units.size(); ++u) {
            const std::string& symbol = units[u].symbol;
            if (!SymbolEquals(symbol, candidate)) {
                continue;
            }
            const bool same = symbol == candidate;
            if (same && !exact) {
                matches.clear();
                exact = true;
            }
            if (same || !exact) {
                matches.push_back({static_cast<int>(c), static_cast<int>(u)});
            }
        }
    }
    return matches;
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
