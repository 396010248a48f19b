#pragma once
// The table GnuUnitsNames.txt: for each unit of the shipped catalogue, keyed by category name
// and symbol, the GNU units expression of the same unit and, for a unit with an offset, the
// expression of its reading zero (tempF(0)).
//
// Line format:  category symbol ; expression [; zero expression]
// Blank lines and lines that begin with "#" are comments.

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mx::test {

struct GnuUnitsName {
    std::string expression;
    std::optional<std::string> zeroExpression;
};

struct GnuUnitsNames {
    std::map<std::pair<std::string, std::string>, GnuUnitsName> byCategoryAndSymbol;
    std::vector<std::string> errors; // lines that do not follow the format, and duplicates
};

GnuUnitsNames ParseGnuUnitsNames(const std::string& text);

} // namespace mx::test
