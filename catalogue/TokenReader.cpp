#include "catalogue/TokenReader.h"

#include "catalogue/NumberSyntax.h"

#include <algorithm>

namespace mx {

FieldStatus TokenReader::ReadWord(std::size_t maxBytes, std::string_view& word) {
    pos_ = SkipWhiteSpace(text_, pos_);
    if (pos_ == text_.size()) {
        return FieldStatus::End;
    }
    std::size_t end = pos_;
    while (end < text_.size() && !IsWhiteSpace(text_[end])) {
        ++end;
    }
    if (end - pos_ > maxBytes) {
        return FieldStatus::TooLong;
    }
    word = text_.substr(pos_, end - pos_);
    pos_ = end;
    return FieldStatus::Ok;
}

FieldStatus TokenReader::ReadInteger(std::int32_t& value) {
    pos_ = SkipWhiteSpace(text_, pos_);
    if (pos_ == text_.size()) {
        return FieldStatus::End;
    }
    const IntegerMatch match = MatchInteger(text_.substr(pos_));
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

FieldStatus TokenReader::ReadNumber(float& value) {
    pos_ = SkipWhiteSpace(text_, pos_);
    if (pos_ == text_.size()) {
        return FieldStatus::End;
    }
    const std::string_view rest = text_.substr(pos_);
    const DecimalMatch match = MatchDecimal(rest, ExponentForm::Strict);
    if (match.length == 0) {
        return FieldStatus::NotANumber;
    }
    if (match.malformed) {
        return FieldStatus::BadExponent;
    }
    value = NearestFloat(rest.substr(0, match.length));
    pos_ += match.length;
    return FieldStatus::Ok;
}

std::size_t TokenReader::LineAt(std::size_t position) const {
    const auto upTo = text_.substr(0, std::min(position, text_.size()));
    return 1 + static_cast<std::size_t>(std::count(upTo.begin(), upTo.end(), '\n'));
}

} // namespace mx
