#include "catalogue/SymbolSpelling.h"

#include <array>
#include <utility>

namespace mx {
namespace {

using Spelling = std::pair<std::string_view, std::string_view>;

// Characters, longest first where one begins another. UTF-8 comes first: its lead bytes
// (0xC2, 0xC3, 0xCE, 0xE2) are letters in Windows-1252 that no symbol of ours begins a
// sequence with.
constexpr auto kCharacters = std::to_array<Spelling>({
    {"\xE2\x84\x83", "degC"}, // U+2103 degree Celsius
    {"\xE2\x84\x89", "degF"}, // U+2109 degree Fahrenheit
    {"\xE2\x84\xA6", "ohm"},  // U+2126 ohm sign
    {"\xE2\x84\xAB", "\xC5"}, // U+212B angstrom sign
    {"\xE2\x8B\x85", "."},    // U+22C5 dot operator
    {"\xE2\x80\xA2", "."},    // U+2022 bullet, as some programs write a product
    {"\xE2\x80\xB0", "\x89"}, // U+2030 per mille sign
    {"\xCE\xA9", "ohm"},      // U+03A9 Greek capital omega
    {"\xCE\xBC", "\xB5"},     // U+03BC Greek small mu
    {"\xC2\xB5", "\xB5"},     // U+00B5 micro sign
    {"\xC2\xB0", "deg"},      // U+00B0 degree sign
    {"\xC2\xB2", "^2"},       // U+00B2 superscript two
    {"\xC2\xB3", "^3"},       // U+00B3 superscript three
    {"\xC2\xB7", "."},        // U+00B7 middle dot
    {"\xC3\x85", "\xC5"},     // U+00C5 A with ring
    {"\xC3\x97", "."},        // U+00D7 multiplication sign
    {"\xB0", "deg"},          // the same as Windows-1252 bytes
    {"\xB2", "^2"},
    {"\xB3", "^3"},
    {"\xB7", "."},
    {"\xD7", "."},
    {"*", "."},
    {"\x95", "."}, // bullet
});

// Whole symbols.
constexpr auto kSymbols = std::to_array<Spelling>({
    {"cc", "cm^3"},
    {"kph", "km/h"},
    {"kmh", "km/h"},
    {"kmph", "km/h"},
    {"fps", "ft/s"},
    {"bps", "bit/s"},
    {"kbps", "kbit/s"},
    {"Kbps", "kbit/s"},
    {"Mbps", "Mbit/s"},
    {"Gbps", "Gbit/s"},
    {"Tbps", "Tbit/s"},
    {"kb", "kbit"},
    {"Kb", "kbit"},
    {"Mb", "Mbit"},
    {"Gb", "Gbit"},
    {"Tb", "Tbit"},
    {"Pb", "Pbit"},
    {"kb/s", "kbit/s"},
    {"Mb/s", "Mbit/s"},
    {"Gb/s", "Gbit/s"},
    {"KBps", "kB/s"},
    {"MBps", "MB/s"},
    {"GBps", "GB/s"},
    {"sqft", "ft^2"},
    {"sqin", "in^2"},
    {"sqyd", "yd^2"},
    {"sqmi", "mi^2"},
    {"sqm", "m^2"},
    {"sqkm", "km^2"},
    {"cuft", "ft^3"},
    {"cuin", "in^3"},
    {"cuyd", "yd^3"},
    {"Nm", "N.m"},
    {"kNm", "kN.m"},
    {"Ncm", "N.cm"},
    {"lbft", "lbf.ft"},
    {"ftlb", "ft.lbf"},
    {"ft-lb", "ft.lbf"},
    {"lbf-ft", "lbf.ft"},
    {"inlb", "lbf.in"},
    {"psia", "psi"},
    {"psig", "psi"},
    {"degK", "K"},
    {"ohms", "ohm"},
    {"Gs", "G"},
    {"kGs", "kG"},
    {"mGs", "mG"},
    {"Ang", "\xC5"},
    {"amu", "Da"},
    {"mb", "mbar"},
    // In capitals these read as a prefix before another unit (MPH: mega-picohenry), which the
    // case-folded step refuses; written so, they are what everybody means.
    {"MPH", "mph"},
    {"RPM", "rpm"},
    {"GPM", "gpm"},
    {"MPG", "mpg"},
    {"YD", "yd"},
    {"PSI", "psi"},
});

// Words inside a compound symbol, between its "/" and "." (and as a whole symbol too).
constexpr auto kWords = std::to_array<Spelling>({
    {"hr", "h"},
    {"hrs", "h"},
    {"sec", "s"},
    {"secs", "s"},
    {"mins", "min"},
    {"lbs", "lb"},
    {"yrs", "yr"},
    {"mcg", "\xB5g"},
    {"ltr", "L"},
    {"cc", "cm^3"},
    {"kph", "km/h"},
});

template <std::size_t N>
const std::string_view* Find(const std::array<Spelling, N>& table, std::string_view text) {
    for (const Spelling& spelling : table) {
        if (spelling.first == text) {
            return &spelling.second;
        }
    }
    return nullptr;
}

bool IsLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::string RespellCharacters(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 4);
    std::size_t i = 0;
    while (i < text.size()) {
        bool replaced = false;
        for (const Spelling& spelling : kCharacters) {
            if (text.substr(i).starts_with(spelling.first)) {
                out += spelling.second;
                i += spelling.first.size();
                replaced = true;
                break;
            }
        }
        if (replaced) {
            continue;
        }
        // A power written as a plain digit after a unit's letters: m2, ft3, m3/h, m2.K/W; but
        // not the 2 of H2O, which a letter follows.
        const char c = text[i];
        if ((c == '2' || c == '3') && i > 0 && IsLetter(text[i - 1])) {
            const char next = i + 1 < text.size() ? text[i + 1] : '\0';
            if (next == '\0' || next == '/' || next == '.' || next == ')') {
                out += '^';
            }
        }
        out += c;
        ++i;
    }
    return out;
}

} // namespace

std::string RespellSymbol(std::string_view candidate) {
    const std::string text = RespellCharacters(candidate);
    if (const std::string_view* whole = Find(kSymbols, text)) {
        return std::string(*whole);
    }
    std::string out;
    out.reserve(text.size());
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find_first_of("/.", start);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string_view word = std::string_view(text).substr(start, end - start);
        const std::string_view* respelled = Find(kWords, word);
        out += respelled ? *respelled : word;
        if (end < text.size()) {
            out += text[end];
        }
        start = end + 1;
    }
    return out;
}

} // namespace mx
