// Every text of the shipped catalogue fits its closed list in the converter window on Windows,
// at 96, 120 and 144 dots per inch: a category name in the category list, a unit's display text
// in the unit lists. The widths are the dialog font's at each resolution, measured under Wine
// (ListFontWidths.txt, ListFontWidths-120dpi.txt, ListFontWidths-144dpi.txt).

#include "catalogue/Loader.h"

#include "tests/data/ShippedFiles.h"

#include <gtest/gtest.h>

#include <array>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

namespace mx {
namespace {

struct ListFont {
    std::map<std::string, int> room; // pixels for text in the closed list, by list
    std::array<int, 256> advance{};  // pixels per byte; 0 for a byte that was not measured
};

// The table for a resolution: ListFontWidths.txt for 96 dpi, ListFontWidths-<dpi>dpi.txt else.
std::string TablePath(int dpi) {
    std::string path = MX_LIST_FONT_WIDTHS;
    if (dpi != 96) {
        path.insert(path.size() - 4, "-" + std::to_string(dpi) + "dpi");
    }
    return path;
}

ListFont LoadListFont(int dpi) {
    std::istringstream in(test::ReadFileBytes(TablePath(dpi).c_str()));
    ListFont font;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind == "room") {
            std::string list;
            int pixels = 0;
            fields >> list >> pixels;
            font.room[list] = pixels;
        } else if (kind == "char") {
            int byte = -1;
            int pixels = 0;
            fields >> byte >> pixels;
            if (byte >= 0 && byte < 256) {
                font.advance[static_cast<std::size_t>(byte)] = pixels;
            }
        }
    }
    return font;
}

int WidthOf(const ListFont& font, const std::string& text) {
    int width = 0;
    for (const char ch : text) {
        const int advance = font.advance[static_cast<unsigned char>(ch)];
        EXPECT_GT(advance, 0) << "no width for byte " << int{static_cast<unsigned char>(ch)};
        width += advance;
    }
    return width;
}

class ShippedCatalogueTexts : public ::testing::TestWithParam<int> {};

TEST_P(ShippedCatalogueTexts, FitTheClosedListsOnWindows) {
    const int dpi = GetParam();
    const ListFont font = LoadListFont(dpi);
    ASSERT_GT(font.room.count("category"), 0u);
    ASSERT_GT(font.room.count("unit"), 0u);
    const int categoryRoom = font.room.at("category");
    const int unitRoom = font.room.at("unit");

    std::string widest = "none";
    int widestWidth = 0;
    for (const Category& category : test::ShippedCatalogue().catalogue.categories) {
        EXPECT_LE(WidthOf(font, category.name), categoryRoom) << category.name;
        for (const Unit& unit : category.units) {
            const int width = WidthOf(font, unit.display);
            EXPECT_LE(width, unitRoom) << unit.display;
            if (width > widestWidth) {
                widestWidth = width;
                widest = unit.display;
            }
        }
    }
    std::cout << dpi << " dpi: widest display text " << widest << ", " << widestWidth << " of "
              << unitRoom << " pixels\n";
    RecordProperty("widest_display_text", widest);
    RecordProperty("widest_display_pixels", widestWidth);
}

INSTANTIATE_TEST_SUITE_P(Resolutions, ShippedCatalogueTexts, ::testing::Values(96, 120, 144),
                         [](const ::testing::TestParamInfo<int>& param) {
                             return std::to_string(param.param) + "dpi";
                         });

} // namespace
} // namespace mx
