#pragma once
// The whole content of a small file, read with the C library's byte streams: the program's
// files are plain single-byte names in the current folder, and this keeps the file system and
// locale machinery of the C++ streams out of the program.

#include <optional>
#include <string>

namespace mx {

enum class FileReadError {
    CantOpen, // missing, a folder, or not readable
    CantRead, // opened, but reading failed part way
};

struct FileContent {
    std::string bytes;
    std::optional<FileReadError> error;
};

// Reads the file in binary; a relative name is looked up in the current folder.
// Throws std::bad_alloc when the content does not fit in memory.
FileContent ReadFileContent(const std::string& fileName);

} // namespace mx
