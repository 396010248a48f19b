#pragma once
// The unit catalogue as it is held in memory: categories of quantities, each with its units.
// Read once from ConvData.Dat and never changed afterwards.

#include <cstdint>
#include <string>
#include <vector>

namespace mx {

struct Unit {
    std::string display; // the name with every "_" as a blank, then " (", the symbol, ")"
    std::string symbol;  // the symbol token, byte for byte
    float factor = 0;    // one of this unit is `factor` base units...
    float offset = 0;    // ...plus `offset`: the base-unit value at which this unit reads zero
};

struct Category {
    std::string name;             // the category token without its leading "@", byte for byte
    std::int32_t unitCount = 0;   // as read; equals units.size() in a loaded catalogue
    std::int32_t defaultUnit = 0; // as read; not checked against unitCount
    std::vector<Unit> units;
};

struct Catalogue {
    std::vector<Category> categories;
    std::int32_t defaultCategory = 0; // as read; not checked against the number of categories
};

} // namespace mx
