#include "tables/ReferenceTables.h"

namespace mx {
namespace {

std::size_t SkipTabs(std::string_view row, std::size_t pos) {
    while (pos < row.size() && row[pos] == '\t') {
        ++pos;
    }
    return pos;
}

std::size_t NextTab(std::string_view row, std::size_t pos) {
    const std::size_t tab = row.find('\t', pos);
    return tab == std::string_view::npos ? row.size() : tab;
}

// The position of the value's first byte.
std::size_t ValueStart(std::string_view row) {
    std::size_t pos = SkipTabs(row, NextTab(row, 0)); // past the name and its TABs
    if (pos < row.size()) {
        ++pos; // the symbol's first byte, whatever it is: a blank is a whole symbol
    }
    return SkipTabs(row, NextTab(row, pos));
}

} // namespace

std::vector<std::string_view> SplitTableText(std::string_view text) {
    std::vector<std::string_view> rows;
    std::size_t start = 0;
    for (std::size_t lf = text.find('\n'); lf != std::string_view::npos;
         lf = text.find('\n', start)) {
        rows.push_back(text.substr(start, lf - start));
        start = lf + 1;
    }
    return rows;
}

std::string_view ExtractConstantValue(std::string_view row) {
    const std::size_t start = ValueStart(row);
    const std::size_t end = start < row.size() ? NextTab(row, start + 1) : row.size();
    return row.substr(start, end - start);
}

std::string_view ExtractPrefixValue(std::string_view row) {
    return row.substr(ValueStart(row));
}

} // namespace mx
