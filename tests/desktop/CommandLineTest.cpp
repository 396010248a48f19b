// The Linux program's command line, parsed as the program parses it before any window.
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/CommandLine_linux.h"

namespace mx::desktop {
namespace {

using Action = CommandLine::Action;

// The program's path goes in front as argv[0], so {"--data-dir", "x"} is parsed with a count of 3.
// The vector is taken by value, so the insertion leaves the case's own list unchanged.
CommandLine Parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "/usr/bin/mensuratrix");
    return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

// One command line and what must come of it; a row gives only the arguments after the program's
// name.
struct LineCase {
    std::vector<const char*> arguments;
    Action action;
    const char* dataDir; // nullptr: none
    // A part of the text, not the whole. It must not be null, since it goes to std::string::find;
    // "" is found in any text, so such a row checks nothing about it.
    const char* textHas;
};

class CommandLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(CommandLineTest, ParsesAsTheProgramDoes) {
    const LineCase& c = GetParam();
    const CommandLine line = Parse(c.arguments);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.dataDir.has_value(), c.dataDir != nullptr);
    // The EXPECT above does not end the test, so a missing folder can still reach this point;
    // testing line.dataDir keeps the empty optional from being dereferenced.
    if (c.dataDir != nullptr && line.dataDir) {
        EXPECT_EQ(*line.dataDir, c.dataDir);
    }
    EXPECT_NE(line.text.find(c.textHas), std::string::npos) << line.text;
}

// Of two folders the later one counts: "a" and then "Zo\xc3\xab\x80" gives the second. A folder
// given along with --help is not reported, hence nullptr in that row.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineTest,
    ::testing::Values(
        LineCase{{}, Action::Run, nullptr, ""},
        LineCase{{"--data-dir", "/tmp/x"}, Action::Run, "/tmp/x", ""},
        LineCase{{"--data-dir=rel dir"}, Action::Run, "rel dir", ""},
        LineCase{{"-data-dir", "d"}, Action::Run, "d", ""},
        // A path is the bytes given, text in the locale's set or not.
        LineCase{{"--data-dir", "/tmp/\xff\xfe-Zo\xeb"}, Action::Run, "/tmp/\xff\xfe-Zo\xeb", ""},
        LineCase{{"--data-dir=\xe9t\xe9"}, Action::Run, "\xe9t\xe9", ""},
        LineCase{
            {"--data-dir", "a", "-data-dir", "Zo\xc3\xab\x80"}, Action::Run, "Zo\xc3\xab\x80", ""},
        LineCase{{"--version"}, Action::Version, nullptr, "mensuratrix 1.0.0.1"},
        LineCase{{"-v"}, Action::Version, nullptr, "mensuratrix 1.0.0.1"},
        LineCase{{"--help"}, Action::Help, nullptr, "Usage: mensuratrix [options]"},
        LineCase{{"-h"}, Action::Help, nullptr, "--data-dir <DIR>"},
        // Help wins over everything else on the line, as it should.
        LineCase{{"--data-dir", "x", "--help"}, Action::Help, nullptr, "--version"},
        LineCase{{"--frobnicate"}, Action::Error, nullptr, "frobnicate"},
        LineCase{{"-platform", "offscreen"}, Action::Error, nullptr, "platform"},
        LineCase{{"--data-dir"}, Action::Error, nullptr, "data-dir"},
        LineCase{{"file.txt"}, Action::Error, nullptr, "'file.txt'"}));

// The table's textHas can only require a text to be present, so what the help must leave out is
// checked here.
TEST(CommandLineHelpTest, OffersNoOptionsOfQtsThatTheProgramDoesNotTake) {
    const CommandLine line = Parse({"--help"});
    EXPECT_EQ(line.text.find("--help-all"), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find("<executable_name>"), std::string::npos) << line.text;
}

} // namespace
} // namespace mx::desktop
