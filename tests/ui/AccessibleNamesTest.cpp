// What the converter window and the table dialogs tell the platform for screen readers: a name
// for every field and list whose own text names nothing, the label on the screen related to the
// category list, and the tables' lists named after their titles with their columns described.
#include "platform/headless/Accessible_headless.h"
#include "tests/ui/ConverterFixture.h"

namespace mx::test {
namespace {

namespace hl = mfx::headless;

struct NamedControl {
    const char* name; // the case's name
    int id;
    const char* accessibleName;
    const char* label; // the static text related to it, or ""
};
using mx::test::PrintTo;

class ConverterNames : public ConverterTest, public ::testing::WithParamInterface<NamedControl> {};

TEST_P(ConverterNames, EachFieldAndListIsNamed) {
    StartNormally();
    const NamedControl& c = GetParam();
    const hl::AccessibleText given = hl::AccessibleOf(Ctl(c.id));
    EXPECT_EQ(given.name, c.accessibleName);
    EXPECT_EQ(given.label, c.label);
    EXPECT_EQ(given.description, "");
}

INSTANTIATE_TEST_SUITE_P(Names, ConverterNames,
                         ::testing::Values(NamedControl{"Input", IDC_INPUT, "Quantity", ""},
                                           NamedControl{"FromUnit", IDC_FROM_UNIT, "From unit", ""},
                                           NamedControl{"ToUnit", IDC_TO_UNIT, "To unit", ""},
                                           NamedControl{"Category", IDC_CATEGORY, "Category",
                                                        "Category:"},
                                           NamedControl{"Result", IDC_OUTPUT, "Result", ""},
                                           // The buttons' own texts name them.
                                           NamedControl{"PutToTray", IDC_TRAY, "", ""},
                                           NamedControl{"Paste", IDC_PASTE, "", ""}),
                         CaseName{});

struct TableNames {
    const char* name;
    mfx::UINT command;
    const char* title;
    const char* description;
};

class TableListNames : public ConverterTest, public ::testing::WithParamInterface<TableNames> {};

TEST_P(TableListNames, TheListIsNamedAfterTheTitleWithItsColumns) {
    StartNormally();
    const TableNames& c = GetParam();
    hl::AccessibleText given;
    hl::OnNextModal([&](mfx::HWND table) {
        given = hl::AccessibleOf(hl::Control(table, IDC_TABLE));
        EXPECT_TRUE(hl::PressKey(VK_ESCAPE));
    });
    ASSERT_TRUE(hl::ChooseMenuCommand(wnd, c.command));
    EXPECT_EQ(given.name, c.title);
    EXPECT_EQ(given.description, c.description);
}

INSTANTIATE_TEST_SUITE_P(
    Tables, TableListNames,
    ::testing::Values(TableNames{"Physical", ID_TABLES_PHYSICAL, "Physical constants",
                                 "Columns: Name, Symbol, Value, Unit"},
                      TableNames{"Astronomical", ID_TABLES_ASTRONOMICAL, "Astronomical constants",
                                 "Columns: Name, Symbol, Value, Unit"},
                      TableNames{"Prefixes", ID_TABLES_PREFIXES, "SI Prefixes",
                                 "Columns: Prefix, Symbol, Value"}),
    CaseName{});

} // namespace
} // namespace mx::test
