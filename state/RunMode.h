#pragma once
// The start-up mode and its file ConvStat.Dat: one integer in text, read at start and
// written back at exit.

#include "catalogue/ChunkSource.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mx {

using RunMode = std::int32_t;
inline constexpr RunMode kRunNormal = 0, kRunMinimized = 1, kRunTray = 2;

enum class StateError {
    CantOpen, // the file cannot be opened (reading: it is missing or unreadable; writing: it
              // cannot be created or replaced, or the mode could not be written in full)
    Empty,    // the file holds nothing but white space
};

// The texts of the message box that reports a failure to the user.
std::string_view StateErrorMessage(StateError error);
std::string_view StateErrorCaption(StateError error);

struct StateReadResult {
    RunMode mode = 0;
    std::optional<StateError> error;
};

// The mode as "%i" reads it: white space skipped, then an optional sign and an integer with
// 0x/0X (hexadecimal) or leading-0 (octal) forms; whatever follows is ignored and never read.
// Text that does not begin with an integer is no failure and gives mode 0, and so does an
// integer beyond 32 bits. White space before it is skipped in any amount, in constant memory.
// The file is read in text mode: the byte 0x1A ends its content.
// The file has a single-byte name; a relative name is looked up in the current directory.
// Only a regular file is read: anything else of that name (a folder, a FIFO, a device, a link
// to one) cannot be opened, at once.
StateReadResult ReadRunMode(const std::string& fileName);
// The same rule on bytes that arrive in pieces.
StateReadResult ReadRunModeFrom(ChunkSource& source);

// Writes the mode in decimal as "%i" prints it, with nothing before or after it; the file is
// created or replaced, and where that fails it keeps its old content. A file that holds that
// text already is not written at all (a read-only one included).
std::optional<StateError> WriteRunMode(const std::string& fileName, RunMode mode);

} // namespace mx
