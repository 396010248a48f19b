/*
 * Turns the program's arguments into one CommandLine, which PrepareStart acts on. The platform
 * parser matches them against a fixed syntax, and the checks after it run in order of precedence,
 * the first that applies deciding the action.
 */
#include "app/CommandLine_linux.h"

#include "platform/CommandLine.h"

namespace mx::desktop {

namespace {

// The options, by their place in Syntax().
enum Option : std::size_t { kHelp, kVersion, kDataDir };

const mfx::CommandLineSyntax& Syntax() {
    // The entries of options must keep the order of Option, whose values index the parsed results:
    // data-dir stands third, so kDataDir is 2.
    static const mfx::CommandLineSyntax syntax{
        .description =
            "A small unit converter. It reads its catalogue of units, ConvData.Dat, and keeps its\n"
            "start-up mode in ConvStat.Dat, both in its data folder:\n"
            "${XDG_CONFIG_HOME:-~/.config}/mensuratrix, filled on the first start from the\n"
            "installed data folder.",
        .options = {{{"h", "help"}, "Show this help and exit.", ""},
                    {{"v", "version"}, "Show the version and exit.", ""},
                    {{"data-dir"},
                     "Use DIR as the data folder, as it is (nothing is created or copied).",
                     "DIR"}},
        .programName = "mensuratrix",
    };
    return syntax;
}

} // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    const mfx::ParsedCommandLine parsed = mfx::ParseCommandLine(argc, argv, Syntax());
    CommandLine result;
    if (!parsed.error.empty()) {
        result.action = CommandLine::Action::Error;
        result.text = parsed.error;
        return result;
    }
    if (parsed.values[kHelp]) {
        result.action = CommandLine::Action::Help;
        result.text = parsed.helpText;
        return result;
    }
    if (parsed.values[kVersion]) {
        result.action = CommandLine::Action::Version;
        // MX_VERSION must be a string literal, since it is joined to the text at compile time.
        result.text = "mensuratrix " MX_VERSION;
        return result;
    }
    // Tested after help and version, so "--help extra" still shows the help; only the first stray
    // argument is named.
    if (!parsed.positional.empty()) {
        result.action = CommandLine::Action::Error;
        result.text = "Unexpected argument '" + parsed.positional.front() + "'.";
        return result;
    }
    // Reached only with action still Run, its default.
    result.dataDir = parsed.values[kDataDir];
    return result;
}

} // namespace mx::desktop
