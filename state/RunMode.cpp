#include "state/RunMode.h"

#include "catalogue/FileContent.h"
#include "catalogue/NumberSyntax.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace mx {

std::string_view StateErrorMessage(StateError error) {
    return error == StateError::Empty ? "Error in state file!" : "Can't open ConvStat.Dat!";
}

std::string_view StateErrorCaption(StateError error) {
    return error == StateError::Empty ? "File read error" : "File open error";
}

StateReadResult ReadRunMode(const std::string& fileName) {
    StateReadResult result;
    // The whole content is read: the integer may follow any amount of white space and carry
    // any number of leading zeros. The file is ours and a few bytes long.
    const FileContent file = ReadFileContent(fileName);
    if (file.error) {
        result.error = StateError::CantOpen;
        return result;
    }
    const std::string_view content = file.bytes;
    const std::string_view text = content.substr(0, content.find('\x1a'));
    const std::size_t start = SkipWhiteSpace(text, 0);
    if (start == text.size()) {
        result.error = StateError::Empty;
        return result;
    }
    const IntegerMatch match = MatchInteger(text.substr(start));
    if (match.length > 0 && !match.outOfRange) {
        result.mode = match.value;
    }
    return result;
}

std::optional<StateError> WriteRunMode(const std::string& fileName, RunMode mode) {
    std::array<char, 16> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), mode);
    const auto length = static_cast<std::size_t>(written.ptr - text.data());
    std::FILE* file = std::fopen(fileName.c_str(), "wb");
    if (file == nullptr) {
        return StateError::CantOpen;
    }
    const bool complete = std::fwrite(text.data(), 1, length, file) == length;
    // The close flushes: only a close that succeeds has the mode on disk.
    if (std::fclose(file) != 0 || !complete) {
        return StateError::CantOpen;
    }
    return std::nullopt;
}

} // namespace mx
