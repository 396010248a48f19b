#pragma once
// Asking GNU units (Debian's "units" package) for the size of one unit in another: an
// independent computation of the catalogue's factors and offsets from units' own definitions.

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace mx::test {

struct GnuUnitsAnswer {
    std::optional<double> value; // how many of `want` make one `have`; empty on any error
    std::string output;          // what units printed, for the failure message
};

// Runs `units -t have want` with the program at unitsProgram; the personal units file and
// the locale are left out so that only the system's definitions count.
GnuUnitsAnswer AskGnuUnits(const std::string& unitsProgram, const std::string& have,
                           const std::string& want);

struct GnuUnitsBatch {
    std::vector<double> values; // one per question, in order; empty when any went wrong
    std::string output;         // what units printed when it went wrong
};

// Many questions to one units process, read from a file: (have, want) pairs that must all be
// conformable (a unit and its reciprocal are not), every answer one number on its own line.
GnuUnitsBatch AskGnuUnitsMany(const std::string& unitsProgram,
                              const std::vector<std::pair<std::string, std::string>>& questions);

} // namespace mx::test
