#pragma once
// Replacing a small file's content so that a failure at any step, or the end of the process
// between two steps, leaves the old content as it was: the new content goes to a temporary
// file beside it, flushed to the disk, which then takes the old file's place in one step.
// The temporary file's name is the writer's own (process and serial number) and is created only
// where nothing of that name exists, so no leftover, link or folder in the folder can be
// followed, truncated or moved into place, and writers that run at the same time never share
// one. A file that holds the bytes already is left untouched.
// Where the folder takes no new file (a read-only folder with a writable file), the content is
// written into the file in place, as the one way left.

#include <string>
#include <string_view>

namespace mx {

// True when the file holds bytes afterwards. False (the file as it was) when it cannot be
// written: a read-only file, anything that is not a regular file, a failed write or flush.
// A link is followed: the file it names is replaced, and the link stays.
bool ReplaceFileContent(const std::string& fileName, std::string_view bytes);

// The name that the next write's temporary file takes first (for tests).
std::string NextTemporaryName(const std::string& fileName);

} // namespace mx
