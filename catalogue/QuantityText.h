#pragma once
// Recognising a quantity ("12.5 km") in typed and pasted text, and finding units by symbol.
// All texts are single-byte; every length counts bytes.

#include "catalogue/Catalogue.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace mx {

// Equal apart from the case of the letters A-Z; every other byte compares unchanged.
bool SymbolEquals(std::string_view a, std::string_view b);

struct UnitMatch {
    int categoryIndex;
    int unitIndex;
    bool operator==(const UnitMatch&) const = default;
};

// The units that a typed or pasted symbol selects, in catalogue order (categories, then
// units), from the first of these steps that finds any:
//   1. symbols equal to the candidate byte for byte;
//   2. the same for the candidate in the catalogue's spelling (RespellSymbol: "m\xB2" is
//      "m^2", "\xB0""C" is "degC", "kph" is "km/h");
//   3. symbols equal to that spelling when the case of A-Z is ignored, except those that would
//      turn an SI prefix of the candidate into another ("mJ" never reaches "MJ", "MV" never
//      "mV"), while "KM", "Kg" and "ml" still reach km, kg and mL;
//   4. steps 1 and 3 once more with a leading "u" read as the micro sign (uF, um).
// So "mW" finds the milliwatt even where the megawatt "MW" comes later, and "mw" finds the
// milliwatt alone. The rules apply every match in turn, so the last one wins; a candidate that
// finds nothing selects nothing.
std::vector<UnitMatch> FindUnitsBySymbol(std::span<const Category> categories,
                                         std::string_view candidate);

// The typed rule: after a leading number (and white space), the first word of text; when the
// text does not begin with a number or nothing follows it, the whole text. A view into text.
std::string_view ExtractTypedSymbol(std::string_view text);

enum class ClipboardOutcome { NoQuantity, NumberOnly, NumberAndSymbol };

struct ClipboardQuantity {
    ClipboardOutcome outcome = ClipboardOutcome::NoQuantity;
    std::string numberText; // 1 to 20 bytes, unless the outcome is NoQuantity
    std::string symbolText; // 0 to 15 bytes, only for NumberAndSymbol
};

inline constexpr std::size_t kMaxPastedNumberBytes = 20;
inline constexpr std::size_t kMaxPastedSymbolBytes = 15;

// The clipboard rule, strict: a first token of at most 20 bytes that reads as a non-zero
// number, then a symbol token of at most 15 bytes. Tokens are separated by blanks and end at a
// blank, CR, LF or NUL.
// The clipboard block as it is: the rule stops at the first NUL or at the end of the view,
// whichever comes first, and never looks past its two tokens (a many-megabyte text costs the
// same as "12.5 km").
ClipboardQuantity SplitClipboardQuantity(std::string_view clipboardBlock);

} // namespace mx
