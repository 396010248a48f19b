#pragma once
// The rules of the three built-in reference tables. Each table is one text, a string resource
// of the program made from tables/data/: one row per line (every row ends with LF), fields
// separated by runs of TABs that line the columns up at 32-unit tab stops.
// Constants rows: name, symbol, value, unit. Prefix rows: prefix, symbol, value.
// The texts are single-byte; the micro sign is the byte 0xB5.

#include <string_view>
#include <vector>

namespace mx {

inline constexpr std::string_view kPhysicalTitle = "Physical constants";
inline constexpr std::string_view kAstronomicalTitle = "Astronomical constants";
inline constexpr std::string_view kPrefixesTitle = "SI Prefixes";

// The rows of a table text in order, each without its LF. Every LF ends a row (so two LFs in a
// row give an empty row); bytes after the last LF form no row. The views point into text.
std::vector<std::string_view> SplitTableText(std::string_view text);

// The value field of a row: past the name and its TAB run, past the symbol (its first byte,
// whatever it is, then up to a TAB) and its TAB run. A constants value ends at the next TAB
// after its first byte; a prefix value runs to the end of the row.
// Both return a view into row and never read outside it: where a field is missing, the scans
// stop at the end of the row and the value is what lies before it (possibly empty).
std::string_view ExtractConstantValue(std::string_view row);
std::string_view ExtractPrefixValue(std::string_view row);

} // namespace mx
