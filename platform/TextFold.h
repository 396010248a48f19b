// Characters that Windows-1252 lacks but whose meaning it can write, as the user types or pastes
// them: the Greek mu for the micro sign, the angstrom sign for the A with ring, the degree
// Celsius and Fahrenheit signs, the dot operators, the ohm sign and the Greek capital omega.
// Both backends fold at the one place where the window system's UTF-16 text becomes the
// program's bytes, so a quantity typed as "25 <degree Celsius sign>" finds its unit like
// "25 degC" does.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace mfx {

// The characters of the bytes 0x80 to 0x9F. The five bytes that Windows-1252 leaves undefined
// keep their Latin-1 (C1) meaning, as the system's own table has them, so that every byte
// survives the round trip.
inline constexpr std::array<char16_t, 32> k1252HighRow = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The character that a byte of the program's texts stands for. Inline: every entry of every
// list passes through it, byte by byte.
inline char16_t CharOf1252(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? k1252HighRow[byte - 0x80u] : char16_t{byte};
}

// The Windows-1252 bytes that stand for the character, one or more; empty when the character
// has none (the caller then writes '?', as the system's conversion does).
std::string_view FoldTo1252(char32_t character);

// Appends the bytes that stand for the character: its own byte, its fold, or '?'.
void Append1252(std::string& bytes, char32_t character);

} // namespace mfx
