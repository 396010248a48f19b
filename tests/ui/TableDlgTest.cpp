// The reference-table dialogs of the Tables menu: their lists and the value that Copy takes.
#include <algorithm>
#include <functional>

#include "platform/Resources.h"
#include "tables/ReferenceTables.h"
#include "tests/core/ReferenceRows.h"
#include "tests/ui/ConverterFixture.h"

namespace mx::test {
namespace {

namespace hl = mfx::headless;
using mx::test::PrintTo;

// Each test starts the converter normally and then works inside a dialog through WithTable, whose
// callback runs while the dialog is modal; checks after WithTable see the ended run.
class Tables : public ConverterTest {
protected:
    void SetUp() override { StartNormally(); }

    // Opens the table of the menu command and runs the test's steps while it is open.
    void WithTable(mfx::UINT command, const std::function<void(mfx::HWND)>& steps) {
        // Registered before the command is chosen, because the callback has to be waiting when the
        // dialog opens. It captures steps and the tests' locals by reference, so the dialog must
        // open and end within this call.
        hl::OnNextModal([&](mfx::HWND table) {
            steps(table);
            // Still showing: Escape ends it as the user would.
            if (hl::IsVisible(table)) {
                // A step that has already closed the dialog skips this, so its own result stands:
                // Enter leaves IDOK, where this Escape leaves IDCANCEL.
                EXPECT_TRUE(hl::PressKey(VK_ESCAPE));
            }
        });
        // A failed ASSERT returns from WithTable only and the calling test goes on, which is why
        // tests assert the size of modalRuns or handedOver before they rely on the contents.
        ASSERT_TRUE(hl::ChooseMenuCommand(wnd, command));
    }

    // Gives the index of the first row with this prefix, compared case by case, or -1 when there
    // is none. A prefix shared by several rows finds the topmost.
    static int RowStartingWith(mfx::HWND table, std::string_view start) {
        const auto items = hl::Window(hl::Control(table, IDC_TABLE)).items;
        const auto it = std::find_if(items.begin(), items.end(), [&](const std::string& row) {
            return row.starts_with(start);
        });
        return it == items.end() ? -1 : static_cast<int>(it - items.begin());
    }
};

struct TableCase {
    const char* name;
    mfx::UINT command;
    mfx::UINT templateId;
    mfx::UINT textId;
    std::string_view title;
    std::size_t rows;
    // Held by reference, so the vector has to outlive the case; a temporary would dangle by the
    // time the test runs.
    const std::vector<Row>& expected; // the text, row for row
    // Size of the whole resource text without a terminator, compared with text.size().
    std::size_t bytes;
};

class TableContent : public Tables, public ::testing::WithParamInterface<TableCase> {};

TEST_P(TableContent, OpensWithEveryRowInOrderAndNoneSelected) {
    const TableCase& c = GetParam();
    WithTable(c.command, [&](mfx::HWND table) {
        EXPECT_EQ(hl::Window(table).dialogTemplate->id, c.templateId);
        EXPECT_EQ(hl::Window(table).text, c.title);
        EXPECT_FALSE(hl::IsEnabled(wnd));
        const mfx::HWND list = hl::Control(table, IDC_TABLE);
        const std::string text = mfx::LoadString(c.textId);
        // The raw text is checked before it is split, so a wrong resource fails here and a wrongly
        // filled list fails in the comparison of items below.
        EXPECT_EQ(text, Joined(c.expected));
        EXPECT_EQ(text.size(), c.bytes);
        const auto rows = mx::SplitTableText(text);
        EXPECT_EQ(hl::Window(list).items, std::vector<std::string>(rows.begin(), rows.end()));
        EXPECT_EQ(hl::Window(list).items.size(), c.rows);
        // -1 is the list box's value for no selection.
        EXPECT_EQ(hl::Window(list).curSel, -1);
        // The Exit button has the focus.
        EXPECT_EQ(hl::Focus(), hl::Control(table, IDOK));
    });

    // The dialog has ended by now. The steps left it open, so WithTable's Escape closed it and the
    // recorded result is IDCANCEL.
    ASSERT_EQ(hl::Recorded().modalRuns.size(), 1u);
    EXPECT_EQ(hl::Recorded().modalRuns[0].owner, wnd);
    EXPECT_TRUE(hl::Recorded().modalRuns[0].ownerDisabledWhileOpen);
    EXPECT_TRUE(hl::Recorded().modalRuns[0].centred);
    EXPECT_EQ(hl::Recorded().modalRuns[0].result, IDCANCEL);
    EXPECT_TRUE(hl::IsEnabled(wnd));
}

// The first two cases share the template IDD_CONSTANTS, so only the title and the text tell those
// dialogs apart.
INSTANTIATE_TEST_SUITE_P(
    Menu, TableContent,
    ::testing::Values(TableCase{"Physical", ID_TABLES_PHYSICAL, IDD_CONSTANTS,
                                IDS_PHYSICAL_CONSTANTS, "Physical constants", 18, kPhysical,
                                kPhysicalBytes},
                      TableCase{"Astronomical", ID_TABLES_ASTRONOMICAL, IDD_CONSTANTS,
                                IDS_ASTRONOMICAL_CONSTANTS, "Astronomical constants", 12,
                                kAstronomical, kAstronomicalBytes},
                      TableCase{"Prefixes", ID_TABLES_PREFIXES, IDD_PREFIXES, IDS_SI_PREFIXES,
                                "SI Prefixes", 16, kPrefixes, kPrefixesBytes}),
    CaseName());

// The row is given by its opening words; value is the exact text expected from Copy, without the
// terminator.
struct CopyCase {
    const char* name;
    mfx::UINT command;
    std::string_view row;
    std::string value;
};

class TableCopy : public Tables, public ::testing::WithParamInterface<CopyCase> {};

TEST_P(TableCopy, PutsTheSelectedRowsValueOnTheClipboard) {
    const CopyCase& c = GetParam();
    // Known earlier contents, so a Copy that did nothing would leave "before" and fail the
    // comparison.
    hl::SetClipboardText("before");
    WithTable(c.command, [&](mfx::HWND table) {
        const int row = RowStartingWith(table, c.row);
        // Inside the lambda an ASSERT leaves only the lambda. The dialog is then still closed by
        // WithTable, and the count of blocks after it fails as well.
        ASSERT_GE(row, 0);
        ASSERT_TRUE(hl::SelectListItem(hl::Control(table, IDC_TABLE), row));
        ASSERT_TRUE(hl::Click(hl::Control(table, IDC_COPY)));
        // Adding the character '\0' appends a real byte, where the literal "\0" would append
        // nothing. For "7,35E+22" the block is 8 characters and the terminator, 9 bytes.
        EXPECT_EQ(ClipboardBlock(), c.value + '\0');
        EXPECT_EQ(hl::State().clipboardOwner, table);
        // Again: the same value, and the dialog stays open.
        ASSERT_TRUE(hl::Click(hl::Control(table, IDC_COPY)));
        EXPECT_TRUE(hl::Exists(table));
    });

    // One block for each of the two clicks on Copy; the "before" set by the test itself is not
    // counted.
    ASSERT_EQ(hl::Recorded().handedOver.size(), 2u);
    for (const auto& block : hl::Recorded().handedOver) {
        EXPECT_EQ(std::string(block.begin(), block.end()), c.value + '\0');
    }
    EXPECT_FALSE(hl::State().clipboardOpen);
}

// The values are compared as text: the comma in "7,35E+22" and the digits of "1.6749543E-27" must
// arrive as they stand in the row, not reformatted as numbers.
INSTANTIATE_TEST_SUITE_P(
    Rows, TableCopy,
    ::testing::Values(
        CopyCase{"MoonsMass", ID_TABLES_ASTRONOMICAL, "moon's mass", "7,35E+22"},
        CopyCase{"SpeedOfLight", ID_TABLES_PHYSICAL, "speed of light", "299792458"},
        CopyCase{"NeutronMass", ID_TABLES_PHYSICAL, "mass of neutron", "1.6749543E-27"},
        CopyCase{"AtomicMassUnit", ID_TABLES_PHYSICAL, "atomic mass unit", "1.6605655E-27"},
        CopyCase{"Deka", ID_TABLES_PREFIXES, "deka", "10"},
        CopyCase{"Mega", ID_TABLES_PREFIXES, "mega", "1000000"}),
    CaseName());

TEST_F(Tables, CopyWithNoRowSelectedLeavesTheClipboardAlone) {
    // A row copied earlier stays in the class's buffer; it must not come back.
    WithTable(ID_TABLES_PHYSICAL, [&](mfx::HWND table) {
        ASSERT_TRUE(hl::SelectListItem(hl::Control(table, IDC_TABLE), 0));
        ASSERT_TRUE(hl::Click(hl::Control(table, IDC_COPY)));
    });
    // Replaces what the first dialog copied. If the second Copy reused the old value, this text
    // would be lost and a second block recorded.
    hl::SetClipboardText("keep me");

    WithTable(ID_TABLES_PHYSICAL, [&](mfx::HWND table) {
        ASSERT_TRUE(hl::Click(hl::Control(table, IDC_COPY)));
        EXPECT_TRUE(hl::Exists(table));
    });

    // The length 8 takes in the literal's own terminator after its 7 characters, matching the
    // block on the clipboard.
    EXPECT_EQ(ClipboardBlock(), std::string("keep me", 8));
    EXPECT_EQ(hl::Recorded().handedOver.size(), 1u);
}

TEST_F(Tables, ADoubleClickNeitherCopiesNorCloses) {
    hl::SetClipboardText("keep me");
    WithTable(ID_TABLES_PREFIXES, [&](mfx::HWND table) {
        const mfx::HWND list = hl::Control(table, IDC_TABLE);
        // A row is selected first, so a double click that did copy would have a value to put over
        // "keep me".
        ASSERT_TRUE(hl::SelectListItem(list, 3) && hl::NotifyDoubleClick(list));
        EXPECT_TRUE(hl::Exists(table));
    });
    EXPECT_EQ(ClipboardBlock(), std::string("keep me", 8));
}

TEST_F(Tables, EnterRightAfterOpeningEndsTheDialog) {
    // Enter reaches the Exit button, which has the focus on opening, so the run ends with IDOK and
    // not with WithTable's IDCANCEL.
    WithTable(ID_TABLES_ASTRONOMICAL, [](mfx::HWND) { EXPECT_TRUE(hl::PressKey(VK_RETURN)); });
    ASSERT_EQ(hl::Recorded().modalRuns.size(), 1u);
    EXPECT_EQ(hl::Recorded().modalRuns[0].result, IDOK);
    EXPECT_FALSE(hl::Recorded().modalRuns[0].leftOpen);
}

TEST_F(Tables, OpeningAgainShowsTheWholeListWithNoSelection) {
    for (int round = 0; round < 2; ++round) {
        WithTable(ID_TABLES_PREFIXES, [&](mfx::HWND table) {
            const mfx::HWND list = hl::Control(table, IDC_TABLE);
            EXPECT_EQ(hl::Window(list).items.size(), 16u);
            EXPECT_EQ(hl::Window(list).curSel, -1);
            // Leaves a selection behind for the second round, which must again find -1 and all 16
            // rows.
            ASSERT_TRUE(hl::SelectListItem(list, 5));
        });
    }
}

TEST_F(Tables, AMissingTextOpensAnEmptyListUnderItsTitle) {
    // With nullopt the string counts as missing, not as present but empty. Copy can still be
    // clicked, and with no row to take it must hand over nothing.
    hl::OverrideString(IDS_SI_PREFIXES, std::nullopt);
    WithTable(ID_TABLES_PREFIXES, [](mfx::HWND table) {
        EXPECT_EQ(hl::Window(table).text, "SI Prefixes");
        EXPECT_TRUE(hl::Window(hl::Control(table, IDC_TABLE)).items.empty());
        EXPECT_TRUE(hl::Click(hl::Control(table, IDC_COPY)));
    });
    EXPECT_TRUE(hl::Recorded().handedOver.empty());
}

} // namespace
} // namespace mx::test
