// A program's command line, read by the platform's own parser before any window exists, so that
// its options, help text and error texts are those users of the platform know. The program
// names its options and texts; the platform reads the line.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace mfx {

struct CommandOption {
    // One letter is a short option (-h), a word a long one (--help). A word after a single
    // dash is that word's option (-data-dir is --data-dir), never a run of letters.
    std::vector<std::string> names;
    std::string description;
    // Empty for a switch; otherwise the option takes a value, named so in the help text.
    std::string valueName;
};

struct CommandLineSyntax {
    // The help text's paragraph above the options.
    std::string description;
    std::vector<CommandOption> options;
    // The program's name in the help text's usage line when argv has none.
    std::string programName;
};

struct ParsedCommandLine {
    // What was wrong with the line, one line of text (UTF-8); empty when it was read.
    std::string error;
    // Per option of the syntax, in its order: nothing when absent, else its value (the bytes of
    // the argument as given; empty for a switch).
    std::vector<std::optional<std::string>> values;
    // The arguments that are no option (UTF-8).
    std::vector<std::string> positional;
    // The help text (UTF-8), its usage line naming the program as argv[0] does.
    std::string helpText;
};

ParsedCommandLine ParseCommandLine(int argc, const char* const* argv,
                                   const CommandLineSyntax& syntax);

} // namespace mfx
