// The story of symbols that differ only in case («mW» and «MW», «kn» and «kN»): what is typed
// or pasted byte for byte selects its own unit, wherever the other one stands in the catalogue.
// One table, read by the ui suite (on headless), the Windows program's suite (under Wine) and
// the Qt program's suite, each with its own way of typing, pasting and reading the lists.
#pragma once

#include <ostream>
#include <string_view>

namespace mx::stories {

inline constexpr std::string_view kCaseCatalogue =
    "3 0\r\n"
    "@Power 3 0\r\nwatt W 1 0\r\nmilliwatt mW 0.001 0\r\nmegawatt MW 1e6 0\r\n"
    "@Speed 2 0\r\nmetre_per_second m/s 1 0\r\nknot kn 0.5144444 0\r\n"
    "@Force 2 0\r\nnewton N 1 0\r\nkilonewton kN 1000 0\r\n";

inline constexpr int kPower = 0, kSpeed = 1, kForce = 2;
inline constexpr int kWatt = 0, kMilliwatt = 1, kMegawatt = 2, kMetrePerSecond = 0, kKnot = 1,
                     kNewton = 0, kKilonewton = 1;

struct SymbolCase {
    const char* name;
    std::string_view quantity;
    int category, source, target; // the selections afterwards
    std::string_view result;
};

inline void PrintTo(const SymbolCase& c, std::ostream* os) {
    *os << c.name;
}

// Each row's selections follow from its own text, whatever row came before.
inline constexpr SymbolCase kSymbolCases[] = {
    {"Milliwatt", "5 mW", kPower, kMilliwatt, kWatt, "0.005"},
    {"Megawatt", "5 MW", kPower, kMegawatt, kWatt, "5e+006"},
    {"Kilonewton", "10 kN", kForce, kKilonewton, kNewton, "10000"},
    {"Knot", "10 kn", kSpeed, kKnot, kMetrePerSecond, "5.14444"},
    // No symbol written this way: the case-folded ones of the magnitude the text says (mw is
    // a thousandth of a watt) apply in turn and the last wins.
    {"NoExactSymbol", "5 mw", kPower, kMilliwatt, kWatt, "0.005"},
    {"NoExactSymbolAcross", "10 KN", kForce, kKilonewton, kNewton, "10000"},
};

} // namespace mx::stories
