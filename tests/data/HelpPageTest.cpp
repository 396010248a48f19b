// The help page that ships beside the program: one self-contained file, and its list of
// categories and units kept in step with the shipped catalogue.

#include "catalogue/Loader.h"

#include "tests/data/ShippedFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace mx {
namespace {

// The page is read on the first call and shared by the tests that follow in the same process.
const std::string& Page() {
    static const std::string page = test::ReadFileBytes(MX_HELP_PAGE);
    return page;
}

// A catalogue text as the page writes it: ASCII, with the micro sign, the A with ring and the
// per mille sign as entities and the
// no-break space of a category name as the blank that the lists show.
std::string AsHtml(const std::string& text) {
    std::string html;
    for (const char ch : text) {
        switch (static_cast<unsigned char>(ch)) {
        case '&':
            html += "&amp;";
            break;
        case '<':
            html += "&lt;";
            break;
        case '>':
            html += "&gt;";
            break;
        case 0xB5:
            html += "&micro;";
            break;
        case 0xC5:
            html += "&Aring;";
            break;
        case 0x89:
            html += "&permil;";
            break;
        case 0xA0:
            html += ' ';
            break;
        default:
            html += ch;
        }
    }
    return html;
}

// A category's anchor: its name with "_" for each blank, and nothing but letters and "_".
std::string Anchor(const std::string& categoryName) {
    // Characters other than letters and the no-break space are dropped, digits and ordinary blanks
    // included, so names that differ in those alone would share an anchor.
    std::string anchor = "c-";
    for (const char ch : categoryName) {
        if (ch == '\xA0') {
            anchor += '_';
        } else if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) {
            anchor += ch;
        }
    }
    return anchor;
}

// Finds the first open mark at or after from and returns the text up to the next close mark,
// leaving *next just past that close. If either mark is missing, *next is npos; callers test this,
// because an empty result can also be a real match.
std::string Between(const std::string& text, std::size_t from, const std::string& open,
                    const std::string& close, std::size_t* next) {
    const std::size_t start = text.find(open, from);
    if (start == std::string::npos) {
        *next = std::string::npos;
        return {};
    }
    const std::size_t end = text.find(close, start + open.size());
    *next = end == std::string::npos ? end : end + close.size();
    // With no close mark the length is still huge after the subtraction, and substr cuts it to the
    // rest of the text.
    return text.substr(start + open.size(), end - start - open.size());
}

// The rows "<tr><td>name</td><td>symbol</td>" of one category's table, in page order.
std::vector<std::pair<std::string, std::string>> UnitRows(const std::string& section) {
    std::vector<std::pair<std::string, std::string>> rows;
    std::size_t at = 0;
    while (at != std::string::npos) {
        std::size_t cell = 0;
        const std::string name = Between(section, at, "<tr><td>", "</td>", &cell);
        if (cell == std::string::npos) {
            break;
        }
        // The search goes on from the end of the name's cell and moves at past the symbol's cell,
        // where the next row is looked for. If the symbol's cell is not closed, at becomes npos
        // and the loop ends after this row.
        const std::string symbol = Between(section, cell, "<td>", "</td>", &at);
        rows.emplace_back(name, symbol);
    }
    return rows;
}

TEST(HelpPage, IsOneSelfContainedAsciiPage) {
    const std::string& page = Page();
    ASSERT_FALSE(page.empty()) << MX_HELP_PAGE;
    EXPECT_TRUE(page.starts_with("<!DOCTYPE html>"));
    EXPECT_NE(page.find("</html>"), std::string::npos);
    // The whole page is searched, visible text included, so even a mention of one of these strings
    // in a sentence fails.
    for (const char* external :
         {"<script", "<link", "<img", "<iframe", "http:", "https:", "src=", "@import"}) {
        EXPECT_EQ(page.find(external), std::string::npos) << external;
    }
    for (const char ch : page) {
        EXPECT_LT(static_cast<unsigned char>(ch), 0x80)
            << "the page writes other characters as entities";
    }
}

TEST(HelpPage, EveryInnerLinkHasItsTarget) {
    const std::string& page = Page();
    std::size_t at = 0;
    int links = 0;
    while (true) {
        // The start position is passed by value, so at can serve as both the input and the place
        // for the next position.
        const std::string target = Between(page, at, "href=\"#", "\"", &at);
        if (at == std::string::npos) {
            break;
        }
        ++links;
        EXPECT_NE(page.find("id=\"" + target + "\""), std::string::npos) << target;
    }
    // Without this, a page with no inner links would pass with nothing checked.
    EXPECT_GT(links, 0);
}

TEST(HelpPage, ListsTheCategoriesAndUnitsOfTheShippedCatalogue) {
    const LoadResult& loaded = test::ShippedCatalogue();
    ASSERT_TRUE(loaded.ok());
    const std::string& page = Page();
    for (const Category& category : loaded.catalogue.categories) {
        SCOPED_TRACE(category.name);
        std::size_t end = 0;
        // The section runs from the heading to the first table end after it. A category without
        // its own table would therefore pick up the next one's rows and fail the comparison.
        const std::string section = Between(
            page, 0, "<h3 id=\"" + Anchor(category.name) + "\">" + AsHtml(category.name) + "</h3>",
            "</table>", &end);
        ASSERT_NE(end, std::string::npos) << "no section for the category";

        std::vector<std::pair<std::string, std::string>> expected;
        for (const Unit& unit : category.units) {
            // The display text is the name followed by the symbol and three more characters. For
            // kilometre with symbol km, 14 characters in all, 14 - 2 - 3 = 9 leaves the name.
            const std::string name =
                unit.display.substr(0, unit.display.size() - unit.symbol.size() - 3);
            expected.emplace_back(AsHtml(name), AsHtml(unit.symbol));
        }
        // Comparing whole vectors checks the order and number of rows too, so an extra or moved
        // unit on the page fails.
        EXPECT_EQ(UnitRows(section), expected);
    }
}

} // namespace
} // namespace mx
