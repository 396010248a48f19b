// The story of typing into the lists' edit parts: the typed text chooses the entry, with the
// effects of choosing it from the list, and the edit part shows the chosen entry once the focus
// leaves. One table on the small catalogue (Length: metre, kilometre, inch; Temperature, the
// default: kelvin, degree Celsius, degree Fahrenheit), read by the ui suite (on headless) and
// the Windows program's suite (under Wine). Every row starts from Temperature, degree Celsius
// to degree Celsius, with 100 in the input field.
#pragma once

#include <ostream>
#include <string_view>

#include "resources/resource.h"

namespace mx::stories {

inline constexpr int kLengthCategory = 0, kTemperatureCategory = 1;
inline constexpr int kMetreUnit = 0;
inline constexpr int kKelvinUnit = 0, kCelsiusUnit = 1, kFahrenheitUnit = 2;

struct TypedCase {
    const char* name;
    int list; // the combo box typed into
    std::string_view typed;
    int category, source, target;     // the selections afterwards
    std::string_view result;          // for the input 100
    std::string_view shownAfterwards; // the list's edit part once the focus has left
    std::string_view firstSource;     // the source list's first entry: the category's units
};

inline void PrintTo(const TypedCase& c, std::ostream* os) {
    *os << c.name;
}

inline constexpr TypedCase kTypedCases[] = {
    {"SourceByTheBeginningOfItsName", IDC_FROM_UNIT, "degree F", kTemperatureCategory,
     kFahrenheitUnit, kCelsiusUnit, "37.7778", "degree Fahrenheit (degF)", "kelvin (K)"},
    {"CapitalsOfAtoZDoNotMatter", IDC_FROM_UNIT, "DEGREE f", kTemperatureCategory, kFahrenheitUnit,
     kCelsiusUnit, "37.7778", "degree Fahrenheit (degF)", "kelvin (K)"},
    {"TargetToo", IDC_TO_UNIT, "kel", kTemperatureCategory, kCelsiusUnit, kKelvinUnit, "373.15",
     "kelvin (K)", "kelvin (K)"},
    {"ATypingErrorAtTheEndKeepsWhatTheTextChoseBefore", IDC_FROM_UNIT, "kelvinx",
     kTemperatureCategory, kKelvinUnit, kCelsiusUnit, "-173.15", "kelvin (K)", "kelvin (K)"},
    {"TheFirstOfSeveralEntriesThatBeginSo", IDC_TO_UNIT, "degree", kTemperatureCategory,
     kCelsiusUnit, kCelsiusUnit, "100", "degree Celsius (degC)", "kelvin (K)"},
    {"TextNoEntryBeginsWithKeepsTheChoice", IDC_FROM_UNIT, "q", kTemperatureCategory, kCelsiusUnit,
     kCelsiusUnit, "100", "degree Celsius (degC)", "kelvin (K)"},
    {"InTheCategoryListToo", IDC_CATEGORY, "xyz", kTemperatureCategory, kCelsiusUnit, kCelsiusUnit,
     "100", "Temperature", "kelvin (K)"},
    {"AnotherCategoryFillsTheUnitLists", IDC_CATEGORY, "len", kLengthCategory, kMetreUnit,
     kMetreUnit, "100", "Length", "metre (m)"},
};

} // namespace mx::stories
