// The story of symbols typed or pasted in characters that Windows-1252 lacks (the degree
// Celsius sign, the ohm sign, the Greek mu, the angstrom sign, the dot operator): each finds
// the unit its fold in the set spells. Read by the Windows program's suite (under Wine, the
// text in UTF-16 as the keyboard and the clipboard hand it over) and the Qt program's suite.
#pragma once

#include <ostream>
#include <string_view>

namespace mx::stories {

inline constexpr std::string_view kTypographicCatalogue =
    "4 0\r\n"
    "@Temperature 3 0\r\nkelvin K 1 -273.15\r\ndegree_Celsius degC 1 0\r\n"
    "degree_Fahrenheit degF 0.5555555556 -17.77777778\r\n"
    "@Resistance 2 0\r\nkiloohm kohm 1000 0\r\nohm ohm 1 0\r\n"
    "@Length 3 0\r\nmetre m 1 0\r\nmicrometre \xB5m 1e-6 0\r\nangstrom \xC5 1e-10 0\r\n"
    "@Torque 2 0\r\nkilonewton_metre kN.m 1000 0\r\nnewton_metre N.m 1 0\r\n";

inline constexpr int kTemperature = 0, kResistance = 1, kLength = 2, kTorque = 3;

struct TypographicCase {
    const char* name;
    std::u16string_view quantity; // as the window system hands it over
    std::string_view folded;      // the program's bytes for it
    int category, source;         // the selections afterwards
    std::string_view result;      // in the category's first unit
};

inline void PrintTo(const TypographicCase& c, std::ostream* os) {
    *os << c.name;
}

inline constexpr TypographicCase kTypographicCases[] = {
    {"DegreeCelsiusSign", u"25 \u2103",
     "25 \xB0"
     "C",
     kTemperature, 1, "298.15"},
    {"DegreeFahrenheitSign", u"77 \u2109",
     "77 \xB0"
     "F",
     kTemperature, 2, "298.15"},
    {"OhmSign", u"10 \u2126", "10 ohm", kResistance, 1, "0.01"},
    {"GreekCapitalOmega", u"10 \u03A9", "10 ohm", kResistance, 1, "0.01"},
    {"GreekSmallMu", u"5 \u03BCm", "5 \xB5m", kLength, 1, "5e-006"},
    {"AngstromSign", u"1 \u212B", "1 \xC5", kLength, 2, "1e-010"},
    {"DotOperator", u"3 N\u22C5m", "3 N\xB7m", kTorque, 1, "0.003"},
    {"BulletOperator", u"3 N\u2219m", "3 N\xB7m", kTorque, 1, "0.003"},
};

} // namespace mx::stories
