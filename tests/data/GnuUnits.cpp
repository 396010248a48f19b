/*
 * Puts unit conversion questions to the GNU units program through a shell command and turns its
 * printed text back into numbers. One path passes a single pair as arguments, the other feeds many
 * pairs to one process through a temporary file on standard input. Both quote what goes into the
 * command, collect all output including errors, and accept a result only if the text parses
 * completely as a number. A failure comes back as text without a value, so the caller can print it
 * in a test message.
 */
#include "tests/data/GnuUnits.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace mx::test {
namespace {

// Single-quoted for the shell; the expressions come from our own table, which holds no quote.
std::optional<std::string> ShellQuoted(const std::string& text) {
    // Nothing can be escaped inside single quotes in a shell, so a quote in the text would end the
    // word early.
    if (text.find('\'') != std::string::npos) {
        return std::nullopt;
    }
    return "'" + text + "'";
}

std::string RunForOutput(const std::string& command) {
    struct Closer {
        void operator()(std::FILE* pipe) const { pclose(pipe); }
    };
    // The deleter runs pclose on every way out, and unique_ptr skips it when popen returned null.
    std::unique_ptr<std::FILE, Closer> pipe(popen(command.c_str(), "r"));
    std::string output;
    if (!pipe) {
        return output;
    }
    std::array<char, 256> buffer{};
    std::size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe.get())) > 0) {
        output.append(buffer.data(), got);
    }
    return output;
}

} // namespace

GnuUnitsAnswer AskGnuUnits(const std::string& unitsProgram, const std::string& have,
                           const std::string& want) {
    const auto program = ShellQuoted(unitsProgram);
    const auto from = ShellQuoted(have);
    const auto to = ShellQuoted(want);
    if (!program || !from || !to) {
        return {std::nullopt, "an expression holds a single quote"};
    }
    // The "--" ends the options, so an expression that begins with a minus is not read as one.
    // Standard error joins the output to reach the failure message.
    const std::string command = "MYUNITSFILE=/dev/null LC_ALL=C " + *program +
                                " --terse --digits 15 -- " + *from + " " + *to + " 2>&1";
    GnuUnitsAnswer answer{std::nullopt, RunForOutput(command)};

    // A good answer is one number on one line; anything else is an error message.
    std::string text = answer.output;
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    if (text.empty() || text.find('\n') != std::string::npos) {
        return answer;
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The number must reach the end of the text: "0.3048" gives a value, "0.3048 m" leaves it
    // empty.
    if (end == text.c_str() + text.size()) {
        answer.value = value;
    }
    return answer;
}

GnuUnitsBatch AskGnuUnitsMany(const std::string& unitsProgram,
                              const std::vector<std::pair<std::string, std::string>>& questions) {
    GnuUnitsBatch batch;
    // The process id keeps test processes that run at the same time from sharing a file.
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("mx-units-questions-" + std::to_string(getpid()) + ".txt");
    {
        // The inner block closes the stream, so the questions are on disk before units reads them.
        std::ofstream out(file, std::ios::binary);
        for (const auto& [have, want] : questions) {
            // Each question is exactly two lines; an extra break would shift every later pair.
            if (have.find('\n') != std::string::npos || want.find('\n') != std::string::npos) {
                batch.output = "a question holds a line break";
                return batch;
            }
            out << have << '\n' << want << '\n';
        }
    }
    const auto program = ShellQuoted(unitsProgram);
    const auto input = ShellQuoted(file.string());
    if (!program || !input) {
        std::filesystem::remove(file);
        batch.output = "a path holds a single quote";
        return batch;
    }
    // --strict: no answer by way of a reciprocal; --one-line: the answer alone.
    const std::string command = "MYUNITSFILE=/dev/null LC_ALL=C " + *program +
                                " --terse --strict --one-line --digits 15 < " + *input + " 2>&1";
    const std::string output = RunForOutput(command);
    std::filesystem::remove(file);

    std::istringstream lines(output);
    std::string line;
    std::vector<double> values;
    while (std::getline(lines, line)) {
        char* end = nullptr;
        const double value = std::strtod(line.c_str(), &end);
        if (line.empty() || end != line.c_str() + line.size()) {
            // Answers count from 1 here: with two values stored, the bad line is "answer 3".
            batch.output = "answer " + std::to_string(values.size() + 1) + ": " + line;
            return batch;
        }
        values.push_back(value);
    }
    // Answers match questions by position alone, so a differing count makes them all unusable.
    if (values.size() != questions.size()) {
        batch.output = std::to_string(values.size()) + " answers to " +
                       std::to_string(questions.size()) + " questions";
        return batch;
    }
    batch.values = std::move(values);
    return batch;
}

} // namespace mx::test
