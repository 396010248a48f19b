/*
 * Checks how reference table text is cut into rows and how the value is taken from a row. The
 * expected rows are joined into one text, split again and compared one by one, then each row goes
 * through the extractor for its table. Further cases feed the splitter and both extractors input
 * that breaks the tables' layout. Results are views, so the text they came from has to outlive
 * them.
 */
#include "tables/ReferenceTables.h"

#include "tests/core/ReferenceRows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mx {
namespace {

TEST(ReferenceTables, EveryRowSplitsOutAndYieldsItsValue) {
    struct Table {
        std::string text;
        const std::vector<test::Row>& rows;
        // Holding the extractor as a pointer lets one loop serve all three tables.
        std::string_view (*extract)(std::string_view);
    };
    const Table tables[] = {
        {test::Joined(test::kPhysical), test::kPhysical, ExtractConstantValue},
        {test::Joined(test::kAstronomical), test::kAstronomical, ExtractConstantValue},
        {test::Joined(test::kPrefixes), test::kPrefixes, ExtractPrefixValue},
    };
    for (const Table& table : tables) {
        const std::vector<std::string_view> rows = SplitTableText(table.text);
        // This has to be fatal, since the loop below uses the same index for both vectors.
        ASSERT_EQ(rows.size(), table.rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i], table.rows[i].text);
            EXPECT_LE(rows[i].size(), 79u); // the dialogs assemble a row in an 80-byte buffer
            EXPECT_EQ(table.extract(rows[i]), table.rows[i].value) << rows[i];
        }
    }
}

TEST(SplitTableText, EveryLfEndsARowAndTheRestIsDropped) {
    EXPECT_TRUE(SplitTableText("").empty());
    EXPECT_EQ(SplitTableText("\n"), (std::vector<std::string_view>{""}));
    EXPECT_EQ(SplitTableText("a\n\nb\n"), (std::vector<std::string_view>{"a", "", "b"}));
    EXPECT_EQ(SplitTableText("a\nb"), (std::vector<std::string_view>{"a"}));
    // A CR is ordinary row content; just the LF is removed.
    EXPECT_EQ(SplitTableText("a\r\n"), (std::vector<std::string_view>{"a\r"}));
}

// Rows outside the tables' structure: the scans stop at the end of the row, and the result
// is always a part of the row.
TEST(ExtractValue, StaysInsideMalformedRows) {
    struct Case {
        std::string_view row;
        std::string_view constant;
        std::string_view prefix;
    };
    // A run of TABs counts as one separator after the name and after the symbol. In
    // "n\ts\t\tv\t\tu" the value therefore starts at v: the constant form stops at the next TAB
    // and gives "v", while the prefix form runs to the end of the row and gives "v\t\tu". In
    // "n\t\t\tv\tu" v is the symbol, so both give "u".
    const Case cases[] = {
        {"", "", ""},
        {"name only", "", ""},
        {"name\t", "", ""},
        {"name\t\t", "", ""},
        {"name\ts", "", ""},
        {"name\tsym", "", ""},
        {"name\tsym\t", "", ""},
        {"name\tsym\t\t", "", ""},
        {"name\ts\tvalue", "value", "value"},
        {"name\ts\tvalue\t", "value", "value\t"},
        {"\ts\t1\tkg", "1", "1\tkg"}, // an empty name
        {"\t\t\t\t", "", ""},         // a TAB as the symbol's first byte
        {"n\t\t\tv\tu", "u", "u"},
        {"n\ts\t\tv\t\tu", "v", "v\t\tu"},
    };
    for (const Case& c : cases) {
        const std::string copy(c.row); // an exact-size allocation, so ASan sees any overrun
        const std::string_view row(copy);
        const std::string_view constant = ExtractConstantValue(row);
        const std::string_view prefix = ExtractPrefixValue(row);
        EXPECT_EQ(constant, c.constant) << '"' << c.row << '"';
        EXPECT_EQ(prefix, c.prefix) << '"' << c.row << '"';
        // An empty result may point anywhere, so the bounds are checked just for values with
        // content.
        for (const std::string_view value : {constant, prefix}) {
            EXPECT_TRUE(value.empty() || (value.data() >= row.data() &&
                                          value.data() + value.size() <= row.data() + row.size()));
        }
    }
}

} // namespace
} // namespace mx
