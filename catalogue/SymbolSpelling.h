#pragma once
// Symbols as people type and paste them, written the catalogue's way: the typographic
// characters (degree sign, superscript two and three, the ohm and angstrom signs, Greek mu,
// the middle dot), as Windows-1252 bytes or as the UTF-8 of a text that arrives undecoded, and
// common ASCII spellings (m2, cc, kph, hr, sec, lbs, Mbps, ...). The lookup tries a candidate
// as it stands before this spelling, so a catalogue that has a unit "cc" of its own keeps it.

#include <string>
#include <string_view>

namespace mx {

// The candidate in the catalogue's spelling; the candidate itself when nothing applies.
std::string RespellSymbol(std::string_view candidate);

} // namespace mx
