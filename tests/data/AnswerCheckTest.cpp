// The answers a user reads: for every category of the shipped catalogue, every ordered pair of
// its units and the inputs 0, 1, 32, 100, 212 and 1000, the result field's text against an
// independent reference. The reference for the linear categories is GNU units' own ratio of
// the two units; for the temperature scales it is their defining formulas. The text must be
// the reference's, or at most one unit off in its sixth significant digit.

#include "catalogue/Convert.h"
#include "catalogue/Loader.h"

#include "tests/data/GnuUnits.h"
#include "tests/data/GnuUnitsNames.h"
#include "tests/data/ShippedFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace mx {
namespace {

const std::string kUnitsProgram = MX_GNU_UNITS;
constexpr long double kInputs[] = {0, 1, 32, 100, 212, 1000};

// A temperature reading x of each scale in degrees Celsius, a x + b, as the scales are
// defined: the kelvin by 0 degC = 273.15 K, the Fahrenheit and Rankine degrees as 5/9 of a
// kelvin with 32 degF = 0 degC and 0 degR = 0 K, the Reaumur degree as 5/4 of a Celsius one.
struct Scale {
    long double a;
    long double b;
};
const std::map<std::string, Scale>& TemperatureScales() {
    static const std::map<std::string, Scale> scales = {
        {"degC", {1, 0}},
        {"K", {1, -273.15L}},
        {"mK", {0.001L, -273.15L}},
        {"degF", {5.0L / 9, -160.0L / 9}},
        {"degR", {5.0L / 9, -273.15L}},
        {"degRe", {1.25L, 0}},
    };
    return scales;
}

std::string TableName(const Category& category) {
    std::string name = category.name;
    std::replace(name.begin(), name.end(), '\xA0', '_');
    return name;
}

std::string InputText(long double x) {
    return std::to_string(static_cast<long long>(x));
}

// The program's text agrees with the exact value r: equal to r's own six digits, or at most
// one unit off in the sixth digit. A true zero must show as zero.
bool Agrees(const std::string& shown, long double r) {
    if (shown == FormatG(static_cast<double>(r))) {
        return true;
    }
    char* end = nullptr;
    const long double value = std::strtold(shown.c_str(), &end);
    if (end == shown.c_str() || *end != '\0' || !std::isfinite(value)) {
        return false;
    }
    if (r == 0) {
        return value == 0;
    }
    const long double unit = std::pow(10.0L, std::floor(std::log10(std::fabs(r))) - 5);
    return std::fabs(value - r) <= unit * (1 + 1e-9L);
}

struct Case {
    std::string where;
    const Unit* from;
    const Unit* to;
    long double ratio; // linear: to-units per from-unit; unused for temperatures
    bool temperature;
};

TEST(Answers, EveryPairAtCommonInputsAgreesWithGnuUnitsOrTheDefiningFormulas) {
    if (kUnitsProgram.empty()) {
        GTEST_SKIP() << "GNU units was not found when the build was configured";
    }
    const test::GnuUnitsNames names =
        test::ParseGnuUnitsNames(test::ReadFileBytes(MX_GNU_UNITS_NAMES));
    const LoadResult& loaded = test::ShippedCatalogue();
    ASSERT_TRUE(loaded.ok());

    std::vector<Case> cases;
    std::vector<std::pair<std::string, std::string>> questions;
    for (const Category& category : loaded.catalogue.categories) {
        const bool temperature = std::any_of(category.units.begin(), category.units.end(),
                                             [](const Unit& u) { return u.offset != 0; });
        for (const Unit& from : category.units) {
            for (const Unit& to : category.units) {
                const std::string where = category.name + ": " + from.symbol + " -> " + to.symbol;
                if (temperature) {
                    ASSERT_TRUE(TemperatureScales().contains(from.symbol)) << where;
                    ASSERT_TRUE(TemperatureScales().contains(to.symbol)) << where;
                    cases.push_back({where, &from, &to, 0, true});
                    continue;
                }
                const auto have =
                    names.byCategoryAndSymbol.find({TableName(category), from.symbol});
                const auto want = names.byCategoryAndSymbol.find({TableName(category), to.symbol});
                ASSERT_NE(have, names.byCategoryAndSymbol.end()) << where;
                ASSERT_NE(want, names.byCategoryAndSymbol.end()) << where;
                cases.push_back({where, &from, &to, 0, false});
                questions.emplace_back(have->second.expression, want->second.expression);
            }
        }
    }

    const test::GnuUnitsBatch answers = test::AskGnuUnitsMany(kUnitsProgram, questions);
    ASSERT_EQ(answers.values.size(), questions.size()) << answers.output;

    std::size_t asked = 0;
    std::size_t checked = 0;
    std::size_t wrong = 0;
    for (Case& c : cases) {
        if (!c.temperature) {
            c.ratio = answers.values[asked++];
        }
        for (const long double x : kInputs) {
            long double exact = x * c.ratio;
            if (c.temperature) {
                const Scale& from = TemperatureScales().at(c.from->symbol);
                const Scale& to = TemperatureScales().at(c.to->symbol);
                exact = (from.a * x + from.b - to.b) / to.a;
            }
            const std::string shown = ConvertText(InputText(x), *c.from, *c.to);
            ++checked;
            if (!Agrees(shown, exact)) {
                if (++wrong <= 50) {
                    char reference[64];
                    std::snprintf(reference, sizeof reference, "%.12Lg", exact);
                    ADD_FAILURE() << c.where << " at " << InputText(x) << ": shows " << shown
                                  << ", exactly " << reference;
                }
            }
        }
    }
    std::cout << checked << " results checked (" << cases.size() << " pairs), " << wrong
              << " wrong\n";
    RecordProperty("results_checked", static_cast<int>(checked));
    EXPECT_EQ(wrong, 0u);
}

} // namespace
} // namespace mx
