// Every factor and offset of the shipped catalogue against GNU units: for each unit, units
// computes its size in the base unit of its category (and, for a unit with an offset, the base
// value at which it reads zero) from its own definitions, and the catalogue must hold the
// single-precision number nearest that value.

#include "catalogue/Loader.h"

#include "tests/data/GnuUnits.h"
#include "tests/data/GnuUnitsNames.h"
#include "tests/data/ShippedFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <sstream>
#include <string>
#include <utility>

namespace mx {
namespace {

const std::string kUnitsProgram = MX_GNU_UNITS;

test::GnuUnitsNames LoadNames() {
    return test::ParseGnuUnitsNames(test::ReadFileBytes(MX_GNU_UNITS_NAMES));
}

// No float can be nearer to the exact value than the nearest one; units' own 15 digits leave
// a little slack.
::testing::AssertionResult IsNearestFloat(float stored, double reference) {
    const double best = std::abs(static_cast<double>(static_cast<float>(reference)) - reference);
    const double error = std::abs(static_cast<double>(stored) - reference);
    if (error <= best + std::abs(reference) * 1e-13) {
        return ::testing::AssertionSuccess();
    }
    std::ostringstream message;
    message.precision(17);
    message << "stored " << stored << ", GNU units " << reference << ", nearest float "
            << static_cast<float>(reference);
    return ::testing::AssertionFailure() << message.str();
}

// The table names a category with "_" where its name has a no-break space.
std::pair<std::string, std::string> TableKey(const Category& category, const Unit& unit) {
    std::string name = category.name;
    std::replace(name.begin(), name.end(), '\xA0', '_');
    return {name, unit.symbol};
}

double RelativeError(float stored, double reference) {
    if (reference == 0) {
        return stored == 0 ? 0 : INFINITY;
    }
    return std::abs(static_cast<double>(stored) - reference) / std::abs(reference);
}

TEST(ShippedCatalogueFactors, NameTableCoversEveryUnitAndNothingElse) {
    const test::GnuUnitsNames names = LoadNames();
    EXPECT_TRUE(names.errors.empty()) << ::testing::PrintToString(names.errors);
    ASSERT_FALSE(names.byCategoryAndSymbol.empty());

    std::size_t units = 0;
    for (const Category& category : test::ShippedCatalogue().catalogue.categories) {
        for (const Unit& unit : category.units) {
            ++units;
            EXPECT_TRUE(names.byCategoryAndSymbol.contains(TableKey(category, unit)))
                << "no GNU units name for " << category.name << " " << unit.symbol;
        }
    }
    EXPECT_EQ(names.byCategoryAndSymbol.size(), units) << "the table names units that are gone";
}

TEST(ShippedCatalogueFactors, AgreeWithGnuUnits) {
    if (kUnitsProgram.empty()) {
        GTEST_SKIP() << "GNU units was not found when the build was configured";
    }
    const test::GnuUnitsNames names = LoadNames();
    const LoadResult& loaded = test::ShippedCatalogue();
    ASSERT_TRUE(loaded.ok());

    double largest = 0;
    std::string largestAt = "none";
    auto record = [&](double error, const std::string& where) {
        if (error > largest) {
            largest = error;
            largestAt = where;
        }
    };

    for (const Category& category : loaded.catalogue.categories) {
        const auto base = names.byCategoryAndSymbol.find(TableKey(category, category.units[0]));
        ASSERT_NE(base, names.byCategoryAndSymbol.end()) << category.name;
        for (const Unit& unit : category.units) {
            const std::string where = category.name + " " + unit.symbol;
            SCOPED_TRACE(where);
            const auto name = names.byCategoryAndSymbol.find(TableKey(category, unit));
            if (name == names.byCategoryAndSymbol.end()) {
                ADD_FAILURE() << "no GNU units name";
                continue;
            }

            const test::GnuUnitsAnswer factor =
                test::AskGnuUnits(kUnitsProgram, name->second.expression, base->second.expression);
            if (!factor.value) {
                ADD_FAILURE() << name->second.expression << " -> " << base->second.expression
                              << ": " << factor.output;
                continue;
            }
            EXPECT_TRUE(IsNearestFloat(unit.factor, *factor.value)) << "factor";
            record(RelativeError(unit.factor, *factor.value), where + " factor");

            if (!name->second.zeroExpression) {
                EXPECT_EQ(unit.offset, 0.0f) << "an offset with no zero expression to check it";
                continue;
            }
            const test::GnuUnitsAnswer zero = test::AskGnuUnits(
                kUnitsProgram, *name->second.zeroExpression, base->second.expression);
            if (!zero.value) {
                ADD_FAILURE() << *name->second.zeroExpression << ": " << zero.output;
                continue;
            }
            EXPECT_TRUE(IsNearestFloat(unit.offset, *zero.value)) << "offset";
            record(RelativeError(unit.offset, *zero.value), where + " offset");
        }
    }

    std::ostringstream text;
    text << largest;
    RecordProperty("largest_relative_error", text.str());
    RecordProperty("largest_relative_error_at", largestAt);
    std::cout << "largest relative error against GNU units: " << largest << " (" << largestAt
              << ")\n";
    EXPECT_LE(largest, 0x1p-24); // half a unit in the last place of a float, at most
}

} // namespace
} // namespace mx
