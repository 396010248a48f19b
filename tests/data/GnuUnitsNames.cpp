/*
 * Parses a table text line by line into a map from category and symbol to expressions. A bad line
 * does not stop the work: it adds a message to the error list and parsing goes on, so callers need
 * to look at that list as well as the map.
 */
#include "tests/data/GnuUnitsNames.h"

#include <sstream>

namespace mx::test {
namespace {

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string> SplitAtSemicolons(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    std::string field;
    // A semicolon at the very end adds no field: "a b; x;" gives two, while "a b; x; " gives a
    // third, empty one and is rejected later.
    while (std::getline(in, field, ';')) {
        fields.push_back(Trimmed(field));
    }
    return fields;
}

} // namespace

GnuUnitsNames ParseGnuUnitsNames(const std::string& text) {
    GnuUnitsNames table;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines count too, so reported numbers match the text.
        ++number;
        if (Trimmed(line).empty() || Trimmed(line).starts_with("#")) {
            continue;
        }
        const std::vector<std::string> fields = SplitAtSemicolons(line);
        // The line is not blank here, so there is at least one field.
        std::istringstream key(fields.front());
        std::string category;
        std::string symbol;
        std::string extra;
        key >> category >> symbol;
        // The size is tested first, so fields[1] is not touched when there is just one field.
        const bool wellFormed = (fields.size() == 2 || fields.size() == 3) && !symbol.empty() &&
                                !(key >> extra) && !fields[1].empty() &&
                                (fields.size() == 2 || !fields[2].empty());
        if (!wellFormed) {
            table.errors.push_back("line " + std::to_string(number) + ": " + line);
            continue;
        }
        GnuUnitsName name{fields[1], std::nullopt};
        if (fields.size() == 3) {
            name.zeroExpression = fields[2];
        }
        // On a repeated key emplace changes nothing: the first entry stays and the repeat is
        // reported.
        if (!table.byCategoryAndSymbol.emplace(std::pair{category, symbol}, name).second) {
            table.errors.push_back("line " + std::to_string(number) + " repeats " + category + " " +
                                   symbol);
        }
    }
    return table;
}

} // namespace mx::test
