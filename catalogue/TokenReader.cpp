#include "catalogue/TokenReader.h"

#include "catalogue/NumberSyntax.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace mx {
namespace {

std::string_view UpToEndOfFile(std::string_view content) {
    return content.substr(0, content.find('\x1a'));
}

// Line feeds are rare among the bytes: one search for each is quicker than a look at every byte.
std::size_t LineFeeds(std::string_view text) {
    std::size_t count = 0;
    for (std::size_t at = text.find('\n'); at != std::string_view::npos;
         at = text.find('\n', at + 1)) {
        ++count;
    }
    return count;
}

// SkipWhiteSpace, here where every field begins, and inline.
inline std::size_t SkipBlanks(std::string_view text, std::size_t pos) {
    const char* const data = text.data();
    const std::size_t size = text.size();
    while (pos < size && IsWhiteSpace(data[pos])) {
        ++pos;
    }
    return pos;
}

bool IsSign(char c) {
    return c == '+' || c == '-';
}

// The digits of a long decimal number that decide its nearest float: its significant digits up
// to kKeptDigits (a float's halfway points have fewer than 120), whether any non-zero digit
// follows them, and the power of ten of the first one.
class LongDecimal {
public:
    enum class Part { Sign, Integer, Fraction, ExponentSign, Exponent };

    // Takes c if it continues the number; false when the number ends before it.
    bool Take(char c) {
        switch (part_) {
        case Part::Sign:
            part_ = Part::Integer;
            if (IsSign(c)) {
                negative_ = c == '-';
                return true;
            }
            return Take(c);
        case Part::Integer:
        case Part::Fraction:
            if (IsDigit(c)) {
                AddDigit(c, part_ == Part::Integer);
                return true;
            }
            if (c == '.' && part_ == Part::Integer) {
                part_ = Part::Fraction;
                return true;
            }
            if ((c == 'e' || c == 'E') && anyDigit_) {
                part_ = Part::ExponentSign;
                return true;
            }
            return false;
        case Part::ExponentSign:
            part_ = Part::Exponent;
            if (IsSign(c)) {
                exponentNegative_ = c == '-';
                return true;
            }
            return Take(c);
        case Part::Exponent:
            if (!IsDigit(c)) {
                return false;
            }
            exponent_ = std::min(exponent_ * 10 + (c - '0'), kExponentBeyond);
            exponentDigit_ = true;
            return true;
        }
        return false;
    }

    FieldStatus Finish(float& value) const {
        if (!anyDigit_) {
            return FieldStatus::NotANumber;
        }
        if ((part_ == Part::ExponentSign || part_ == Part::Exponent) && !exponentDigit_) {
            return FieldStatus::BadExponent;
        }
        std::string text = negative_ ? "-0" : "0";
        if (nonZero_) {
            // 0.DIGITS times ten to the power: beyond +-60 every float is an infinity or a zero.
            const std::int64_t power = (integerDigits_ > 0 ? integerDigits_ : -fractionZeros_) +
                                       (exponentNegative_ ? -exponent_ : exponent_);
            if (power >= -kPowerBeyond) {
                text.append(".").append(digits_);
                if (sticky_) {
                    text.push_back('1');
                }
                text.append("e").append(std::to_string(std::min(power, kPowerBeyond)));
            }
        }
        value = NearestFloat(text);
        return FieldStatus::Ok;
    }

private:
    static constexpr std::size_t kKeptDigits = 800;
    static constexpr std::int64_t kExponentBeyond = std::int64_t{1} << 50;
    static constexpr std::int64_t kPowerBeyond = 60;

    void AddDigit(char c, bool inInteger) {
        anyDigit_ = true;
        if (!nonZero_) {
            if (c == '0') {
                fractionZeros_ += inInteger ? 0 : 1;
                return;
            }
            nonZero_ = true;
        }
        integerDigits_ += inInteger ? 1 : 0;
        if (digits_.size() < kKeptDigits) {
            digits_.push_back(c);
        } else if (c != '0') {
            sticky_ = true;
        }
    }

    Part part_ = Part::Sign;
    bool negative_ = false;
    bool anyDigit_ = false;
    bool nonZero_ = false;
    std::string digits_;
    bool sticky_ = false;
    std::int64_t integerDigits_ = 0; // of the integer part, from the first non-zero one on
    std::int64_t fractionZeros_ = 0; // after the point, before the first non-zero digit
    bool exponentNegative_ = false;
    bool exponentDigit_ = false;
    std::int64_t exponent_ = 0;
};

} // namespace

// text_ is declared before size_, so size_ counts the content already cut at 0x1A. With ended_
// set, More() never touches the null source_.
TokenReader::TokenReader(std::string_view content)
    : text_(UpToEndOfFile(content)), ended_(true), size_(text_.size()) {
    SkipByteOrderMark();
}

TokenReader::TokenReader(ChunkSource& source, std::uint64_t sizeHint)
    : source_(&source),
      // A small file is read whole by its first read and seen to end by the second, into a
      // buffer of its size.
      chunk_(static_cast<std::size_t>(
          std::clamp<std::uint64_t>(sizeHint + 1, kLookAhead, kChunkBytes))),
      size_(sizeHint) {
    buffer_ = std::make_unique_for_overwrite<char[]>(kCarryBytes + chunk_);
    text_ = std::string_view(buffer_.get(), 0);
    SkipByteOrderMark();
}

void TokenReader::SkipByteOrderMark() {
    constexpr std::string_view kMark = "\xEF\xBB\xBF";
    // Loops because a read may bring fewer than three bytes; shorter content leaves through More()
    // returning false.
    while (text_.size() < kMark.size() && More()) {
    }
    if (text_.starts_with(kMark)) {
        pos_ = kMark.size();
        utf8_ = true;
    }
}

bool TokenReader::More() {
    if (ended_) {
        return false;
    }
    const std::size_t kept = text_.size() - pos_;
    for (PinnedWord& pin : pins_) {
        if (!pin.copied) {
            pin.copy.assign(text_.substr(static_cast<std::size_t>(pin.place - dropped_), pin.size));
            pin.copied = true;
        }
    }
    droppedLines_ += LineFeeds(text_.substr(0, pos_));
    dropped_ += pos_;
    std::memmove(buffer_.get(), text_.data() + pos_, kept);
    pos_ = 0;
    std::size_t got = source_->Read(buffer_.get() + kept, chunk_);
    if (got == 0) {
        ended_ = true;
    } else if (const void* stop = std::memchr(buffer_.get() + kept, '\x1a', got)) {
        got = static_cast<std::size_t>(static_cast<const char*>(stop) - (buffer_.get() + kept));
        ended_ = true;
    }
    text_ = std::string_view(buffer_.get(), kept + got);
    return got > 0;
}

std::string_view TokenReader::Run(std::size_t limit) {
    for (pos_ = SkipBlanks(text_, pos_); pos_ == text_.size(); pos_ = SkipBlanks(text_, pos_)) {
        if (!More()) {
            return {};
        }
    }
    std::size_t length = 0;
    for (;;) {
        const char* const begin = text_.data() + pos_;
        const std::size_t available = text_.size() - pos_;
        const char* const stop = begin + std::min(available, limit + 1);
        const char* p = begin + length;
        while (p != stop && !IsWhiteSpace(*p)) {
            ++p;
        }
        length = static_cast<std::size_t>(p - begin);
        if (length < available || length > limit || !More()) {
            return text_.substr(pos_, length);
        }
    }
}

FieldStatus TokenReader::ReadWord(std::size_t maxBytes, std::string_view& word) {
    const std::size_t limit = std::min(maxBytes, kMaxWordBytes);
    const std::string_view run = Run(limit);
    if (run.empty()) {
        return FieldStatus::End;
    }
    if (run.size() > limit) {
        return FieldStatus::TooLong;
    }
    word = run;
    pos_ += run.size();
    return FieldStatus::Ok;
}

bool TokenReader::AtField() {
    pos_ = SkipBlanks(text_, pos_);
    // A few bytes at hand at least, so that a match that stops short of the end has looked at
    // the byte that ended it, and a number's form ("0x" and a digit) is decided.
    while (text_.size() - pos_ < kLookAhead && More()) {
        pos_ = SkipBlanks(text_, pos_);
    }
    return pos_ < text_.size();
}

FieldStatus TokenReader::ReadInteger(std::int32_t& value) {
    if (!AtField()) {
        return FieldStatus::End;
    }
    const IntegerMatch match = MatchInteger(text_.substr(pos_));
    if (pos_ + match.length == text_.size() && !ended_) {
        return ReadLongInteger(value);
    }
    if (match.length == 0) {
        return FieldStatus::NotANumber;
    }
    if (match.outOfRange) {
        return FieldStatus::OutOfRange;
    }
    value = match.value;
    pos_ += match.length;
    return FieldStatus::Ok;
}

FieldStatus TokenReader::ReadLongInteger(std::int32_t& value) {
    // At least kLookAhead bytes are at hand: the sign and the form are decided here.
    std::size_t at = pos_;
    const bool negative = text_[at] == '-';
    if (IsSign(text_[at])) {
        ++at;
    }
    unsigned base = 10;
    if (text_[at] == '0') {
        base = 8;
        if ((text_[at + 1] == 'x' || text_[at + 1] == 'X') && IsHexDigit(text_[at + 2])) {
            base = 16;
            at += 2;
        }
    }
    rescanned_ += text_.size() - at;
    // The magnitude saturates just beyond the 32-bit range, as in MatchInteger.
    constexpr std::uint64_t kBeyond = std::uint64_t{1} << 32;
    std::uint64_t magnitude = 0;
    std::uint64_t digits = 0;
    for (;;) {
        int v = 0;
        while (at < text_.size() && (v = DigitValue(text_[at], base)) >= 0) {
            magnitude = std::min(magnitude * base + static_cast<unsigned>(v), kBeyond);
            ++digits;
            ++at;
        }
        pos_ = at;
        if (at < text_.size() || !More()) {
            break;
        }
        at = pos_;
    }
    if (digits == 0) {
        return FieldStatus::NotANumber;
    }
    const std::uint64_t limit = negative ? std::uint64_t{1} << 31 : (std::uint64_t{1} << 31) - 1;
    if (magnitude > limit) {
        return FieldStatus::OutOfRange;
    }
    const auto signedMagnitude = static_cast<std::int64_t>(magnitude);
    value = static_cast<std::int32_t>(negative ? -signedMagnitude : signedMagnitude);
    return FieldStatus::Ok;
}

namespace {

// The forms that most catalogues hold (1000, 0.3048, 0.45359237, -273.15): a sign, at most 19
// digits of which the significant ones make at most 2^53, at most one point and no exponent.
// The digits and the power of ten are then doubles exactly, and one division, which IEEE rounds
// correctly, gives the nearest double; rounded again to a float, that is the nearest float
// unless the double lies exactly halfway between two floats (the second rounding could then go
// the wrong way), which the full reading takes, as it takes every other form and a number at
// the end of the bytes at hand.
bool ShortDecimal(std::string_view text, float& value, std::size_t& length) {
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,
                                         1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13,
                                         1e14, 1e15, 1e16, 1e17, 1e18, 1e19};
    constexpr int kMaxDigits = 19;
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* p = begin;
    const bool negative = p != end && *p == '-';
    if (p != end && IsSign(*p)) {
        ++p;
    }
    std::uint64_t digits = 0;
    int count = 0;
    int fraction = 0;
    for (; p != end && IsDigit(*p) && count < kMaxDigits; ++p, ++count) {
        digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    if (p != end && *p == '.') {
        for (++p; p != end && IsDigit(*p) && count < kMaxDigits; ++p, ++count, ++fraction) {
            digits = digits * 10 + static_cast<std::uint64_t>(*p - '0');
        }
    }
    if (count == 0 || p == end || IsDigit(*p) || *p == 'e' || *p == 'E' ||
        digits > (std::uint64_t{1} << 53)) {
        return false;
    }
    const double nearest = static_cast<double>(digits) / kPowers[fraction];
    // A float has 29 bits of a double's significand fewer: halfway has just the highest of them.
    constexpr std::uint64_t kBelowFloat = (std::uint64_t{1} << 29) - 1;
    if ((std::bit_cast<std::uint64_t>(nearest) & kBelowFloat) == (std::uint64_t{1} << 28)) {
        return false;
    }
    const auto magnitude = static_cast<float>(nearest);
    value = negative ? -magnitude : magnitude;
    length = static_cast<std::size_t>(p - begin);
    return true;
}

} // namespace

FieldStatus TokenReader::ReadNumber(float& value) {
    if (!AtField()) {
        return FieldStatus::End;
    }
    if (std::size_t length = 0; ShortDecimal(text_.substr(pos_), value, length)) {
        pos_ += length;
        return FieldStatus::Ok;
    }
    const DecimalMatch match = MatchDecimal(text_.substr(pos_), ExponentForm::Strict);
    if (pos_ + match.length == text_.size() && !ended_) {
        return ReadLongNumber(value);
    }
    if (match.length == 0) {
        return FieldStatus::NotANumber;
    }
    if (match.malformed) {
        return FieldStatus::BadExponent;
    }
    value = NearestFloat(text_.substr(pos_, match.length));
    pos_ += match.length;
    return FieldStatus::Ok;
}

FieldStatus TokenReader::ReadLongNumber(float& value) {
    rescanned_ += text_.size() - pos_;
    LongDecimal number;
    for (;;) {
        while (pos_ < text_.size() && number.Take(text_[pos_])) {
            ++pos_;
        }
        if (pos_ < text_.size() || !More()) {
            break;
        }
    }
    return number.Finish(value);
}

std::uint64_t TokenReader::Remaining() const {
    const std::uint64_t at = dropped_ + pos_;
    // The hint may be smaller than what was read; the test keeps the unsigned difference from
    // wrapping.
    return size_ > at ? size_ - at : 0;
}

std::size_t TokenReader::Line() const {
    return 1 + droppedLines_ + LineFeeds(text_.substr(0, pos_));
}

} // namespace mx
