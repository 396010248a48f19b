/*
 * Checks how the run mode is read from and written to a small text file. The fixture gives the
 * tests a folder of their own, where they plant content or let WriteRunMode make the file, then
 * compare the bytes or the mode read back. Reading reports a mode together with an optional error,
 * while writing returns just the optional error, so an empty result means success. The last test
 * needs no file and pins the texts shown for the two errors.
 */
#include "state/RunMode.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace mx {
namespace {

// GoogleTest builds a new fixture object for each test, so no test sees a file left by another.
class StateFile : public ::testing::Test {
protected:
    StateReadResult ReadFrom(std::string_view content) {
        return ReadRunMode(folder.Write("ConvStat.Dat", content).string());
    }
    test::TempFolder folder;
};

TEST_F(StateFile, ReadsTheModeAsAPercentIConversion) {
    struct Case {
        std::string_view content;
        RunMode mode;
    };
    // The prefix picks the base: "010" is octal and gives 8, "0x2" is hexadecimal. Reading stops
    // at the first character that does not fit, so "08" gives 0 and "2 junk" gives 2. Text without
    // a number, or a number beyond 32 bits such as "2147483648", gives 0 without an error.
    const Case cases[] = {
        {"0", kRunNormal},
        {"1", kRunMinimized},
        {"2", kRunTray},
        {"0x2", 2},
        {"0X2", 2},
        {"02", 2},
        {"010", 8},
        {"-1", -1},
        {"+2", 2},
        {"5", 5},
        {"  \r\n\t2", 2},
        {"2\r\n", 2},
        {"2 junk", 2},
        {"08", 0},
        {"0x", 0},
        {"0xg", 0},
        {"abc", 0},
        {"-", 0},
        {"x2", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", 0},
        {"99999999999999999999", 0},
        {"0000000000000000000000000000002", 2},
        {"1\x1a"
         "2",
         1},
    };
    for (const Case& c : cases) {
        const StateReadResult result = ReadFrom(c.content);
        EXPECT_FALSE(result.error.has_value()) << '"' << c.content << '"';
        EXPECT_EQ(result.mode, c.mode) << '"' << c.content << '"';
    }
}

TEST_F(StateFile, NothingButWhiteSpaceIsAnError) {
    // The byte 0x1A ends the content, so a digit behind it does not count and the file is as good
    // as empty. The literal is split because "\x1a2" would be read as one longer hex escape.
    for (const std::string_view content : {"", " ", "\r\n", " \t\v\f\r\n",
                                           "\x1a"
                                           "2",
                                           "  \x1a"}) {
        const StateReadResult result = ReadFrom(content);
        // The error is dereferenced next, so the test must stop here if there is none.
        ASSERT_TRUE(result.error.has_value()) << '"' << content << '"';
        EXPECT_EQ(*result.error, StateError::Empty);
        EXPECT_EQ(result.mode, 0);
    }
}

TEST_F(StateFile, AMissingFileCannotBeOpened) {
    const StateReadResult result = ReadRunMode(folder.File("ConvStat.Dat"));
    ASSERT_TRUE(result.error.has_value());
    EXPECT_EQ(*result.error, StateError::CantOpen);
    EXPECT_EQ(result.mode, 0);
}

TEST_F(StateFile, WritesTheModeWithNothingAround) {
    // The smallest int is written as a subtraction because 2147483648 does not fit an int, and the
    // list's elements must share one type.
    for (const RunMode mode : {0, 1, 2, 8, -1, 2147483647, -2147483647 - 1}) {
        ASSERT_FALSE(WriteRunMode(folder.File("ConvStat.Dat"), mode).has_value());
        EXPECT_EQ(folder.Read("ConvStat.Dat"), std::to_string(mode));
        EXPECT_EQ(ReadRunMode(folder.File("ConvStat.Dat")).mode, mode);
    }
}

TEST_F(StateFile, WritingReplacesALongerFile) {
    // Seven bytes give way to one: a write that did not drop the old content would leave "22345".
    folder.Write("ConvStat.Dat", "12345\r\n");
    ASSERT_FALSE(WriteRunMode(folder.File("ConvStat.Dat"), 2).has_value());
    EXPECT_EQ(folder.Read("ConvStat.Dat"), "2");
}

TEST_F(StateFile, UsesTheCurrentDirectoryForARelativeName) {
    test::CurrentDirectory here(folder.Path());
    ASSERT_FALSE(WriteRunMode("ConvStat.Dat", kRunTray).has_value());
    EXPECT_EQ(folder.Read("ConvStat.Dat"), "2");
    EXPECT_EQ(ReadRunMode("ConvStat.Dat").mode, kRunTray);
}

TEST_F(StateFile, AFileThatCannotBeCreatedIsReported) {
    // A folder of that name can be neither read nor replaced (and tests may run as root, for
    // whom a read-only file is writable).
    std::filesystem::create_directory(folder.Path() / "ConvStat.Dat");
    const auto written = WriteRunMode(folder.File("ConvStat.Dat"), 1);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written, StateError::CantOpen);
    const auto read = ReadRunMode(folder.File("ConvStat.Dat"));
    ASSERT_TRUE(read.error.has_value());
    EXPECT_EQ(*read.error, StateError::CantOpen);
    // The parent folder does not exist here, and the writer must report that instead of
    // succeeding.
    EXPECT_FALSE(WriteRunMode(folder.File("missing/ConvStat.Dat"), 1) == std::nullopt);
}

TEST_F(StateFile, AReadOnlyFileKeepsItsContent) {
    const auto path = folder.Write("ConvStat.Dat", "1");
    std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::others_read);
    const auto written = WriteRunMode(path.string(), 2);
    // Write permission comes back before the checks, since any of the paths below may leave the
    // test.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    // A refused write must leave "1" untouched. An accepted one must have stored "2", and the test
    // then counts as skipped because the refusal could not be tried.
    if (written.has_value()) {
        EXPECT_EQ(*written, StateError::CantOpen);
        EXPECT_EQ(folder.Read("ConvStat.Dat"), "1");
        return;
    }
    EXPECT_EQ(folder.Read("ConvStat.Dat"), "2");
    GTEST_SKIP() << "this account may write read-only files";
}

TEST(StateMessages, TextAndCaptionOfEachError) {
    EXPECT_EQ(StateErrorMessage(StateError::CantOpen), "Can't open ConvStat.Dat!");
    EXPECT_EQ(StateErrorCaption(StateError::CantOpen), "File open error");
    EXPECT_EQ(StateErrorMessage(StateError::Empty), "Error in state file!");
    EXPECT_EQ(StateErrorCaption(StateError::Empty), "File read error");
}

} // namespace
} // namespace mx
