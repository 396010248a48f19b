#include "state/RunMode.h"

#include "catalogue/NumberSyntax.h"

#include <array>
#include <charconv>
#include <fstream>
#include <iterator>
#include <string>

namespace mx {

std::string_view StateErrorMessage(StateError error) {
    return error == StateError::Empty ? "Error in state file!" : "Can't open ConvStat.Dat!";
}

std::string_view StateErrorCaption(StateError error) {
    return error == StateError::Empty ? "File read error" : "File open error";
}

StateReadResult ReadRunMode(const std::filesystem::path& path) {
    StateReadResult result;
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        result.error = StateError::CantOpen;
        return result;
    }
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) {
        result.error = StateError::CantOpen;
        return result;
    }
    // The whole content is read: the integer may follow any amount of white space and carry
    // any number of leading zeros. The file is ours and a few bytes long.
    std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string_view text = std::string_view(content).substr(0, content.find('\x1a'));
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

std::optional<StateError> WriteRunMode(const std::filesystem::path& path, RunMode mode) {
    std::array<char, 16> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), mode);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file.is_open()) {
        return StateError::CantOpen;
    }
    file.write(text.data(), written.ptr - text.data());
    file.close();
    if (!file) {
        return StateError::CantOpen;
    }
    return std::nullopt;
}

} // namespace mx
