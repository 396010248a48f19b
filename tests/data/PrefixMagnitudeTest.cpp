// Every SI prefix before every symbol of the shipped catalogue that takes prefixes, typed as
// it is and in the spellings people use (u and Greek mu for micro, the ohm sign): the unit
// selected, if any, has the magnitude typed. A candidate that is a symbol of its own in another
// category (Pa, the pascal, is no peta-are) selects that unit, by its exact symbol.

#include "catalogue/Loader.h"
#include "catalogue/QuantityText.h"
#include "catalogue/SiPrefixes.h"
#include "catalogue/SymbolSpelling.h"

#include "tests/data/ShippedFiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace mx {
namespace {

bool SameMagnitude(double a, double b) {
    return std::abs(a - b) <= 1e-6 * std::max(std::abs(a), std::abs(b));
}

struct Prefixable {
    std::size_t category;
    const Unit* unit;
};

// A symbol takes prefixes when the catalogue itself writes one of them before it, in the same
// category, at the prefix's magnitude: m (km, mm), J (kJ), ohm (kohm), bit/s (kbit/s).
std::vector<Prefixable> PrefixableSymbols(const Catalogue& catalogue) {
    std::vector<Prefixable> found;
    for (std::size_t c = 0; c < catalogue.categories.size(); ++c) {
        const Category& category = catalogue.categories[c];
        for (const Unit& base : category.units) {
            bool prefixable = false;
            for (const Unit& other : category.units) {
                for (const SiPrefix& prefix : SiPrefixes()) {
                    if (other.symbol == std::string(prefix.symbol) + base.symbol &&
                        SameMagnitude(other.factor,
                                      std::pow(10.0, prefix.exponent) * base.factor)) {
                        prefixable = true;
                    }
                }
            }
            if (prefixable) {
                found.push_back({c, &base});
            }
        }
    }
    return found;
}

// The ways to write a prefix and a symbol: as the catalogue writes them, and the spellings of
// the help page's table that concern a prefixed symbol.
std::vector<std::string> Writings(const SiPrefix& prefix, const std::string& symbol) {
    std::vector<std::string> prefixes = {std::string(prefix.symbol)};
    if (prefix.symbol == "\xB5") {
        prefixes.insert(prefixes.end(), {"u", "\xCE\xBC", "\xC2\xB5"});
    }
    std::vector<std::string> symbols = {symbol};
    if (symbol.starts_with("ohm")) {
        symbols.push_back("\xE2\x84\xA6" + symbol.substr(3));
        symbols.push_back("\xCE\xA9" + symbol.substr(3));
    }
    std::vector<std::string> writings;
    for (const std::string& p : prefixes) {
        for (const std::string& s : symbols) {
            writings.push_back(p + s);
        }
    }
    return writings;
}

TEST(PrefixMagnitude, EveryPrefixBeforeEveryPrefixableSymbolSelectsItsMagnitudeOrNothing) {
    const LoadResult& loaded = test::ShippedCatalogue();
    ASSERT_TRUE(loaded.ok());
    const Catalogue& catalogue = loaded.catalogue;
    const std::vector<Prefixable> symbols = PrefixableSymbols(catalogue);
    ASSERT_GE(symbols.size(), 30u);

    std::size_t typed = 0, right = 0, none = 0, ownSymbol = 0;
    for (const Prefixable& base : symbols) {
        for (const SiPrefix& prefix : SiPrefixes()) {
            for (const std::string& text : Writings(prefix, base.unit->symbol)) {
                ++typed;
                const std::vector<UnitMatch> matches =
                    FindUnitsBySymbol(catalogue.categories, text);
                if (matches.empty()) {
                    ++none;
                    continue;
                }
                const UnitMatch selected = matches.back();
                const Category& category =
                    catalogue.categories[static_cast<std::size_t>(selected.categoryIndex)];
                const Unit& unit = category.units[static_cast<std::size_t>(selected.unitIndex)];
                // The magnitude typed: the prefix times a unit of the selected one's category
                // whose symbol is the symbol typed after the prefix, its case ignored (so "ma"
                // may be the milliampere as well as a thousandth of the are).
                bool magnitude = false;
                for (const Unit& other : category.units) {
                    magnitude = magnitude ||
                                (SymbolEquals(other.symbol, base.unit->symbol) &&
                                 SameMagnitude(unit.factor,
                                               std::pow(10.0, prefix.exponent) * other.factor));
                }
                if (magnitude) {
                    ++right;
                    continue;
                }
                if (unit.symbol == text || unit.symbol == RespellSymbol(text)) {
                    ++ownSymbol;
                    continue;
                }
                ADD_FAILURE() << "\"" << text << "\" (" << prefix.exponent << " of "
                              << base.unit->symbol << ") selects " << unit.display << " of "
                              << category.name;
            }
        }
    }
    std::cout << symbols.size() << " prefixable symbols, " << typed << " texts: " << right
              << " select the magnitude typed, " << ownSymbol << " a unit of that exact symbol, "
              << none << " nothing\n";
}

} // namespace
} // namespace mx
