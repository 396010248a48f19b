#include "state/RunMode.h"

#include "catalogue/InputFile.h"
#include "catalogue/NumberSyntax.h"
#include "state/ReplaceFile.h"

#include <array>
#include <charconv>
#include <string>

namespace mx {
namespace {

// Bytes of the integer kept at most: more significant digits than any 32-bit value has.
constexpr std::size_t kMaxIntegerBytes = 64;

// The bytes of a source one at a time, in text mode: the byte 0x1A ends them.
class ByteStream {
public:
    explicit ByteStream(ChunkSource& source) : source_(source) {}
    bool Next(char& c) {
        if (at_ == have_) {
            have_ = ended_ ? 0 : source_.Read(chunk_.data(), chunk_.size());
            at_ = 0;
            if (have_ == 0) {
                ended_ = true;
                return false;
            }
        }
        c = chunk_[at_++];
        if (c == '\x1a') {
            ended_ = true;
            at_ = have_ = 0;
            return false;
        }
        return true;
    }

private:
    ChunkSource& source_;
    std::array<char, 512> chunk_{};
    std::size_t have_ = 0;
    std::size_t at_ = 0;
    bool ended_ = false;
};

bool MayBelongToAnInteger(char c, bool first) {
    return (first && (c == '+' || c == '-')) || IsDigit(c) || (c >= 'a' && c <= 'f') ||
           (c >= 'A' && c <= 'F') || c == 'x' || c == 'X';
}

// A zero that changes nothing: after "00" (an octal number's prefix and a zero digit) or after
// "0x0". Dropping these keeps any number of leading zeros within kMaxIntegerBytes.
bool IsRedundantZero(const std::string& integer, char c) {
    if (c != '0') {
        return false;
    }
    const std::size_t sign = !integer.empty() && (integer[0] == '+' || integer[0] == '-') ? 1 : 0;
    const std::string_view digits = std::string_view(integer).substr(sign);
    return digits == "00" || digits == "0x0" || digits == "0X0";
}

} // namespace

std::string_view StateErrorMessage(StateError error) {
    return error == StateError::Empty ? "Error in state file!" : "Can't open ConvStat.Dat!";
}

std::string_view StateErrorCaption(StateError error) {
    return error == StateError::Empty ? "File read error" : "File open error";
}

StateReadResult ReadRunModeFrom(ChunkSource& source) {
    // Only the white space and the integer are read, so the file's size does not matter: a
    // huge or endless file costs a few bytes of memory and stops at the integer's end.
    StateReadResult result;
    ByteStream in(source);
    // White space and leading zeros of any amount cost time in proportion, never memory.
    char c = 0;
    do {
        if (!in.Next(c)) {
            result.error = StateError::Empty;
            return result;
        }
    } while (IsWhiteSpace(c));
    std::string integer;
    while (MayBelongToAnInteger(c, integer.empty()) && integer.size() < kMaxIntegerBytes) {
        if (!IsRedundantZero(integer, c)) {
            integer.push_back(c);
        }
        if (!in.Next(c)) {
            break;
        }
    }
    const IntegerMatch match = MatchInteger(integer);
    if (match.length > 0 && !match.outOfRange) {
        result.mode = match.value;
    }
    return result;
}

StateReadResult ReadRunMode(const std::string& fileName) {
    InputFile file(fileName);
    if (!file.IsOpen()) {
        StateReadResult result;
        result.error = StateError::CantOpen;
        return result;
    }
    return ReadRunModeFrom(file);
}

std::optional<StateError> WriteRunMode(const std::string& fileName, RunMode mode) {
    std::array<char, 16> text{};
    const auto written = std::to_chars(text.data(), text.data() + text.size(), mode);
    const auto length = static_cast<std::size_t>(written.ptr - text.data());
    if (!ReplaceFileContent(fileName, {text.data(), length})) {
        return StateError::CantOpen;
    }
    return std::nullopt;
}

} // namespace mx
