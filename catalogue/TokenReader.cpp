/*
 * Turns white-space separated text into words, integers and floats, pulling chunks from a source
 * only when the bytes at hand cannot settle the current field. Each read first skips white space,
 * then matches at pos_, and moves past the field only on success. More() is the one place where
 * bytes arrive and consumed ones go, so it keeps text_, pos_ and the dropped counts in step, and
 * it may move the buffer under earlier views.
 */
#include "catalogue/TokenReader.h"

#include "catalogue/NumberSyntax.h"

#include <algorithm>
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

} // namespace

// text_ is declared before size_, so size_ counts the content already cut at 0x1A. With ended_
// set, More() never touches the null source_.
TokenReader::TokenReader(std::string_view content)
    : text_(UpToEndOfFile(content)), ended_(true), size_(text_.size()) {
    SkipByteOrderMark();
}

TokenReader::TokenReader(ChunkSource& source, std::uint64_t sizeHint)
    : source_(&source), size_(sizeHint) {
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
    // Only bytes both consumed and before held_ may go. With dropped_ 100, pos_ 50 and held_ 130,
    // 30 bytes go and pos_ becomes 20, so Here() stays 150.
    const std::size_t drop =
        held_ > dropped_ ? std::min(pos_, static_cast<std::size_t>(held_ - dropped_)) : 0;
    // Must precede the erase, as text_ still views buffer_.
    droppedLines_ += LineFeeds(text_.substr(0, drop));
    dropped_ += drop;
    buffer_.erase(0, drop);
    pos_ -= drop;
    const std::size_t kept = buffer_.size();
    buffer_.resize(kept + kChunkBytes);
    const std::size_t got = source_->Read(buffer_.data() + kept, kChunkBytes);
    buffer_.resize(kept + got);
    if (got == 0) {
        ended_ = true;
    } else if (const void* stop = std::memchr(buffer_.data() + kept, '\x1a', got)) {
        buffer_.resize(static_cast<std::size_t>(static_cast<const char*>(stop) - buffer_.data()));
        ended_ = true;
    }
    text_ = buffer_;
    // True even when 0x1A came first and added nothing; the next call then returns false, which
    // ends the callers' loops.
    return got > 0;
}

std::string_view TokenReader::Run(std::size_t limit) {
    pos_ = SkipWhiteSpace(text_, pos_);
    while (pos_ == text_.size()) {
        if (!More()) {
            return {};
        }
        pos_ = SkipWhiteSpace(text_, pos_);
    }
    std::size_t length = 0;
    for (;;) {
        const char* const begin = text_.data() + pos_;
        const std::size_t available = text_.size() - pos_;
        // One byte past the limit is enough to tell a word that is too long from one that just
        // fits.
        const char* const stop = begin + std::min(available, limit + 1);
        const char* p = begin + length;
        while (p != stop && !IsWhiteSpace(*p)) {
            ++p;
        }
        length = static_cast<std::size_t>(p - begin);
        // More() may shift pos_ and the buffer, but the run still starts at pos_, so length stays
        // valid and scanning resumes there.
        if (length < available || length > limit || !More()) {
            return text_.substr(pos_, length);
        }
    }
}

FieldStatus TokenReader::ReadWord(std::size_t maxBytes, std::string_view& word) {
    const std::string_view run = Run(maxBytes);
    if (run.empty()) {
        return FieldStatus::End;
    }
    // pos_ stays at the start of the word, and word is left unchanged.
    if (run.size() > maxBytes) {
        return FieldStatus::TooLong;
    }
    word = run;
    pos_ += run.size();
    return FieldStatus::Ok;
}

bool TokenReader::AtField() {
    pos_ = SkipWhiteSpace(text_, pos_);
    // A few bytes at hand at least, so that a match that stops short of the end has looked at
    // the byte that ended it.
    while (text_.size() - pos_ < kLookAhead && More()) {
        pos_ = SkipWhiteSpace(text_, pos_);
    }
    return pos_ < text_.size();
}

bool TokenReader::Undecided(std::size_t length) {
    // A number that runs to the end of the bytes at hand may go on in the next chunk.
    return pos_ + length >= text_.size() && More();
}

FieldStatus TokenReader::ReadInteger(std::int32_t& value) {
    if (!AtField()) {
        return FieldStatus::End;
    }
    IntegerMatch match = MatchInteger(text_.substr(pos_));
    // Matches again from the field's start: "12" at a chunk's end followed by "5" becomes 125.
    while (Undecided(match.length)) {
        match = MatchInteger(text_.substr(pos_));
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

FieldStatus TokenReader::ReadNumber(float& value) {
    if (!AtField()) {
        return FieldStatus::End;
    }
    DecimalMatch match = MatchDecimal(text_.substr(pos_), ExponentForm::Strict);
    while (Undecided(match.length)) {
        match = MatchDecimal(text_.substr(pos_), ExponentForm::Strict);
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
