// Characters that Windows-1252 lacks but whose meaning it can write, as the user types or pastes
// them: the Greek mu for the micro sign, the angstrom sign for the A with ring, the degree
// Celsius and Fahrenheit signs, the dot operators, the ohm sign and the Greek capital omega.
// Both backends fold at the one place where the window system's UTF-16 text becomes the
// program's bytes, so a quantity typed as "25 <degree Celsius sign>" finds its unit like
// "25 degC" does.
#pragma once

#include <string_view>

namespace mfx {

// The Windows-1252 bytes that stand for the character, one or more; empty when the character
// has none (the caller then writes '?', as the system's conversion does).
std::string_view FoldTo1252(char32_t character);

} // namespace mfx
