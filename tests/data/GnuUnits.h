#pragma once
// Asking GNU units (Debian's "units" package) for the size of one unit in another: an
// independent computation of the catalogue's factors and offsets from units' own definitions.

#include <optional>
#include <string>

namespace mx::test {

struct GnuUnitsAnswer {
    std::optional<double> value; // how many of `want` make one `have`; empty on any error
    std::string output;          // what units printed, for the failure message
};

// Runs `units -t have want` with the program at unitsProgram; the personal units file and
// the locale are left out so that only the system's definitions count.
GnuUnitsAnswer AskGnuUnits(const std::string& unitsProgram, const std::string& have,
                           const std::string& want);

} // namespace mx::test
