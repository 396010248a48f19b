#pragma once
// Reading ConvData.Dat into a Catalogue.
//
// The file is a stream of white-space separated tokens:
//   count defaultCategory
//   then per category:  @name unitCount defaultUnit
//   then per unit:      name symbol factor offset
// Integers read as "%i" does (sign; 0x/0X hexadecimal, leading-0 octal, else decimal; an
// integer ends at the first byte that cannot continue it, so "08" is 0 followed by 8);
// numbers are decimal (digits with at most one ".", optional e/E exponent) stored as the
// nearest float; names and symbols are runs of non-white-space bytes of at most 91 bytes.
// The content is read in text mode on every platform: CR LF is a line break like LF and the
// byte 0x1A ends the content. Whatever follows the last unit of the last category is ignored.
// Texts are single-byte (Windows-1252) and taken byte for byte, except in a file that begins
// with UTF-8's byte-order mark, as editors save it: the mark is skipped and the texts are read
// as UTF-8, each character as its Windows-1252 byte (the micro sign as 0xB5), or '?' where the set
// has none. A file without the mark whose names and symbols are well-formed UTF-8, at least one
// of them beyond ASCII, is read the same way (TakeUtf8Texts); any other file byte for byte.

#include "catalogue/Catalogue.h"
#include "catalogue/ChunkSource.h"

#include <optional>
#include <string>
#include <string_view>

namespace mx {

enum class LoadError {
    CantOpen, // the file does not exist or cannot be opened for reading
    BadFile, // the content ends early (fewer groups than a count announces), a group is not read in
             // full (a field that is not a number, an exponent without digits, an integer beyond 32
             // bits), a category token lacks its "@", or a token is longer than 91 bytes
    OutOfMemory // a negative count, a count beyond what a 32-bit program could allocate
                // (more than 2^27 records), or an allocation that failed
};

// The texts of the message box that reports a failure to the user.
std::string_view LoadErrorMessage(LoadError error);
std::string_view LoadErrorCaption(LoadError error);

struct LoadFailure {
    LoadError error;
    std::string detail; // where and why, for logs and tests; not shown to users
};

struct LoadResult {
    Catalogue catalogue; // empty unless the load succeeded
    std::optional<LoadFailure> failure;
    bool ok() const { return !failure.has_value(); }
};

// The longest name, symbol or category token (with its "@") that a catalogue may hold.
inline constexpr std::size_t kMaxTokenBytes = 91;

// Reads a catalogue file by its single-byte name; a relative name is looked up in the current
// directory. Only a regular file is read: anything else of that name fails to open at once.
LoadResult LoadCatalogueFile(const std::string& fileName);
// The same rules on bytes in memory.
LoadResult LoadCatalogueText(std::string_view content);
// The same rules on bytes that arrive in pieces (sizeHint: how many there are, as far as is
// known); nothing is read after the last unit.
LoadResult LoadCatalogueChunks(ChunkSource& source, std::uint64_t sizeHint);

} // namespace mx
