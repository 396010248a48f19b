#pragma once
// The few file-system calls that the C library has in a different form on each platform, for
// ReplaceFile.cpp. FileSystem.cpp (POSIX) and FileSystem_win.cpp implement them.

#include <cstdio>
#include <string>

namespace mx::fs {

enum class Kind { Missing, Regular, Other };

struct Facts {
    Kind kind = Kind::Missing;
    unsigned permissions = 0; // of a regular file
    bool writable = false;    // for this process
};

// The file that a name stands for: the target of a link, or the name itself.
std::string Resolved(const std::string& name);
Facts FactsOf(const std::string& name);

// A new empty file for writing, with the given permissions where the platform has them.
// folderRefused tells a failure because the folder takes no new file.
std::FILE* CreateNew(const std::string& name, const Facts& like, bool& folderRefused);
// The written bytes on the disk, not only in the system's cache.
bool Sync(std::FILE* file);
bool Truncate(std::FILE* file, long size);
// Moves from over to, replacing to.
bool MoveOver(const std::string& from, const std::string& to);

} // namespace mx::fs
