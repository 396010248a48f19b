// The shipped catalogue, loaded by the program's own loader: what the window relies on (valid
// default indices, base units first), the limits of the format and of pasted symbols, and the
// symbol collisions that its notes promise.

#include "catalogue/Loader.h"
#include "catalogue/QuantityText.h"

#include "tests/data/ShippedFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace mx {
namespace {

using test::ShippedCatalogue;

const Catalogue& Loaded() {
    const LoadResult& result = ShippedCatalogue();
    EXPECT_TRUE(result.ok()) << (result.ok() ? "" : result.failure->detail);
    return result.catalogue;
}

bool HasWhiteSpace(const std::string& text) {
    return text.find_first_of(" \t\n\v\f\r") != std::string::npos;
}

TEST(ShippedCatalogue, LoadsWithEnoughCategoriesAndUnitsAndValidDefaults) {
    const LoadResult& result = ShippedCatalogue();
    ASSERT_TRUE(result.ok()) << result.failure->detail;
    const Catalogue& catalogue = result.catalogue;

    ASSERT_GE(catalogue.categories.size(), 62u);
    ASSERT_GE(catalogue.defaultCategory, 0);
    ASSERT_LT(static_cast<std::size_t>(catalogue.defaultCategory), catalogue.categories.size());
    EXPECT_EQ(catalogue.categories[static_cast<std::size_t>(catalogue.defaultCategory)].name,
              "Length");

    std::size_t units = 0;
    for (const Category& category : catalogue.categories) {
        SCOPED_TRACE(category.name);
        ASSERT_FALSE(category.units.empty());
        EXPECT_EQ(static_cast<std::size_t>(category.unitCount), category.units.size());
        EXPECT_GE(category.defaultUnit, 0);
        EXPECT_LT(category.defaultUnit, category.unitCount);
        units += category.units.size();
    }
    EXPECT_GE(units, 750u);
}

TEST(ShippedCatalogue, EachCategoryBeginsWithItsBaseUnit) {
    for (const Category& category : Loaded().categories) {
        ASSERT_FALSE(category.units.empty()) << category.name;
        EXPECT_EQ(category.units.front().factor, 1.0f) << category.name;
        EXPECT_EQ(category.units.front().offset, 0.0f) << category.name;
    }
}

TEST(ShippedCatalogue, EveryFactorAndOffsetIsAUsableNumber) {
    for (const Category& category : Loaded().categories) {
        for (const Unit& unit : category.units) {
            SCOPED_TRACE(category.name + " " + unit.display);
            EXPECT_TRUE(std::isnormal(unit.factor)) << unit.factor;
            EXPECT_TRUE(std::isfinite(unit.offset)) << unit.offset;
        }
    }
}

// A pasted symbol has at most 15 bytes, so a longer one could only ever be typed; tokens of
// the file hold at most 91 bytes, the category token with its "@".
TEST(ShippedCatalogue, NamesAndSymbolsKeepTheirLimits) {
    for (const Category& category : Loaded().categories) {
        SCOPED_TRACE(category.name);
        EXPECT_FALSE(category.name.empty());
        EXPECT_LE(category.name.size() + 1, kMaxTokenBytes);
        for (const Unit& unit : category.units) {
            SCOPED_TRACE(unit.display);
            EXPECT_FALSE(unit.symbol.empty());
            EXPECT_FALSE(HasWhiteSpace(unit.symbol));
            EXPECT_LE(unit.symbol.size(), kMaxPastedSymbolBytes);

            const std::string tail = " (" + unit.symbol + ")";
            ASSERT_GT(unit.display.size(), tail.size());
            ASSERT_TRUE(unit.display.ends_with(tail));
            const std::size_t nameBytes = unit.display.size() - tail.size();
            EXPECT_LE(nameBytes, kMaxTokenBytes);
            EXPECT_NE(unit.display.front(), ' ') << "a name must not begin with \"_\"";
        }
    }
}

TEST(ShippedCatalogue, ListTextsAreUnique) {
    std::set<std::string> categoryNames;
    for (const Category& category : Loaded().categories) {
        EXPECT_TRUE(categoryNames.insert(category.name).second) << category.name;
        std::set<std::string> displays;
        for (const Unit& unit : category.units) {
            EXPECT_TRUE(displays.insert(unit.display).second)
                << category.name << ": " << unit.display;
        }
    }
}

// A symbol is only worth its place if a quantity written with it finds its unit, typed into
// the input field and pasted from the clipboard alike.
TEST(ShippedCatalogue, EverySymbolIsFoundAfterANumberTypedOrPasted) {
    const Catalogue& catalogue = Loaded();
    for (std::size_t c = 0; c < catalogue.categories.size(); ++c) {
        const Category& category = catalogue.categories[c];
        for (std::size_t u = 0; u < category.units.size(); ++u) {
            const std::string& symbol = category.units[u].symbol;
            SCOPED_TRACE(category.name + " " + symbol);
            const UnitMatch self{static_cast<int>(c), static_cast<int>(u)};

            const std::string typed = "12.5 " + symbol;
            const std::string_view candidate = ExtractTypedSymbol(typed);
            EXPECT_EQ(candidate, symbol);
            const std::vector<UnitMatch> typedMatches =
                FindUnitsBySymbol(catalogue.categories, candidate);
            EXPECT_NE(std::find(typedMatches.begin(), typedMatches.end(), self),
                      typedMatches.end());

            const ClipboardQuantity pasted = SplitClipboardQuantity("12.5 " + symbol + "\r\n");
            EXPECT_EQ(pasted.outcome, ClipboardOutcome::NumberAndSymbol);
            EXPECT_EQ(pasted.symbolText, symbol);
        }
    }
}

// What the project says about the catalogue, in the README, the help page and the Linux
// package's descriptions, keeps up with it.
TEST(ShippedCatalogue, DocumentsStateItsCounts) {
    std::size_t units = 0;
    for (const Category& category : Loaded().categories) {
        units += category.units.size();
    }
    const std::string counts = std::to_string(Loaded().categories.size()) + " categories and " +
                               std::to_string(units) + " units";
    for (const char* document : {"README.md", "resources/Mensuratrix.html",
                                 "linux/mensuratrix.metainfo.xml.in", "linux/CMakeLists.txt"}) {
        const std::string text =
            test::ReadFileBytes((std::string(MX_SOURCE_DIR) + "/" + document).c_str());
        EXPECT_FALSE(text.empty()) << document;
        EXPECT_NE(text.find(counts), std::string::npos) << document << " does not say " << counts;
    }
}

// The unit counts must match the lines: a count that is too small in the last category would
// leave units unread, silently, among the notes.
TEST(ShippedCatalogue, EveryLineBeforeTheNotesIsReadAsAUnit) {
    const std::string& bytes = test::ShippedCatalogueBytes();
    std::istringstream in(bytes.substr(0, bytes.find("\n== ")));
    std::string line;
    std::getline(in, line); // the header
    std::size_t unitLines = 0;
    while (std::getline(in, line)) {
        if (line.find_first_not_of(' ') != std::string::npos && !line.starts_with("@")) {
            ++unitLines;
        }
    }
    std::size_t units = 0;
    for (const Category& category : Loaded().categories) {
        units += category.units.size();
    }
    EXPECT_EQ(unitLines, units);
}

// The units that a typed or pasted symbol selects, the last of which wins: symbols equal byte
// for byte, so that those differing only in case reach each its own unit. Each group of equal
// symbols, as the notes write it: "winner (Category) over hidden (Category), ...", with a
// plain blank for each no-break space of a category name.
std::vector<std::string> CollisionsInCatalogue(const Catalogue& catalogue) {
    std::set<std::string> lines;
    for (const Category& category : catalogue.categories) {
        for (const Unit& unit : category.units) {
            const std::vector<UnitMatch> matches =
                FindUnitsBySymbol(catalogue.categories, unit.symbol);
            if (matches.size() < 2) {
                continue;
            }
            auto describe = [&](const UnitMatch& match) {
                const Category& c =
                    catalogue.categories[static_cast<std::size_t>(match.categoryIndex)];
                std::string shownName = c.name;
                std::replace(shownName.begin(), shownName.end(), '\xA0', ' ');
                return c.units[static_cast<std::size_t>(match.unitIndex)].symbol + " (" +
                       shownName + ")";
            };
            std::string line = describe(matches.back()) + " over ";
            for (std::size_t i = 0; i + 1 < matches.size(); ++i) {
                line += (i == 0 ? "" : ", ") + describe(matches[i]);
            }
            lines.insert(line);
        }
    }
    return {lines.begin(), lines.end()};
}

// The indented lines of the notes' section "== Symbol collisions".
std::vector<std::string> CollisionsInNotes(const std::string& notes) {
    std::istringstream in(notes);
    std::string line;
    bool inSection = false;
    std::set<std::string> lines;
    while (std::getline(in, line)) {
        if (line.starts_with("== ")) {
            inSection = line == "== Symbol collisions";
        } else if (inSection && line.starts_with("  ")) {
            lines.insert(line.substr(line.find_first_not_of(' ')));
        }
    }
    return {lines.begin(), lines.end()};
}

TEST(ShippedCatalogue, NotesListExactlyTheSymbolCollisions) {
    const std::string notes = test::ShippedCatalogueNotes();
    ASSERT_NE(notes.find("== Symbol collisions\n"), std::string::npos);
    EXPECT_EQ(CollisionsInNotes(notes), CollisionsInCatalogue(Loaded()));
}

TEST(ShippedCatalogue, NotesNameTheConventionsAndTheFormatsLimits) {
    const std::string notes = test::ShippedCatalogueNotes();
    for (const char* heading : {"== Sources\n", "== Conventions\n", "== Symbol collisions\n",
                                "== What the format cannot express\n"}) {
        EXPECT_NE(notes.find(heading), std::string::npos) << heading;
    }
    EXPECT_NE(notes.find("litres per 100 km"), std::string::npos);
}

// Single-byte text as the program's lists show it: ASCII and the symbol bytes 0xB5 (micro),
// 0xC5 (A with ring, the angstrom) and 0x89 (per mille) of Windows-1252, LF line
// ends, and no Ctrl-Z, which would end the content early in text mode. A category name shows
// its blanks as no-break spaces (0xA0), which the loader keeps inside the token; an underscore
// would show as it stands.
TEST(ShippedCatalogue, FileIsAsciiWithItsThreeSymbolBytesAndLineFeeds) {
    const std::string& bytes = test::ShippedCatalogueBytes();
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.back(), '\n');
    bool inCategoryToken = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte == '@' && (i == 0 || bytes[i - 1] == '\n')) {
            inCategoryToken = true;
        } else if (byte == ' ' || byte == '\n') {
            inCategoryToken = false;
        }
        // The micro sign, the angstrom's A with ring and the per mille sign besides ASCII.
        const bool symbolByte = byte == 0xB5 || byte == 0xC5 || byte == 0x89;
        const bool allowed = (byte >= 0x20 && byte < 0x7F) || byte == '\n' || symbolByte ||
                             (byte == 0xA0 && inCategoryToken);
        EXPECT_TRUE(allowed) << "byte " << static_cast<int>(byte) << " at offset " << i;
    }
}

TEST(ShippedCatalogue, CategoryNamesShowNoUnderscores) {
    for (const Category& category : Loaded().categories) {
        EXPECT_EQ(category.name.find('_'), std::string::npos) << category.name;
        EXPECT_NE(category.name.front(), '\xA0') << category.name;
        EXPECT_NE(category.name.back(), '\xA0') << category.name;
    }
}

} // namespace
} // namespace mx
