#pragma once
// The few file-system calls that the C library has in a different form on each platform, for
// ReplaceFile.cpp. FileSystem.cpp (POSIX) and FileSystem_win.cpp implement them.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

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

enum class CreateOutcome {
    Created,
    Taken,         // something of that name is there already (a file, a link, a folder)
    FolderRefused, // the folder takes no new file
    Failed,
};

// A new empty file for writing, created only where nothing of that name exists (no link is
// followed, nothing is truncated), with the given permissions where the platform has them.
std::FILE* CreateExclusive(const std::string& name, const Facts& like, CreateOutcome& outcome);
// The written bytes on the disk, not only in the system's cache.
bool Sync(std::FILE* file);
bool Truncate(std::FILE* file, long size);
// Moves from over to, replacing to.
bool MoveOver(const std::string& from, const std::string& to);
bool Remove(const std::string& name);

// This process, for names that no other writer uses at the same time.
std::uint32_t ProcessId();
// The names in a folder ("" is the current one); empty when it cannot be read.
std::vector<std::string> NamesIn(const std::string& folder);
// Whether name is a plain file (not a link, nor anything else) of this user, last changed
// more than seconds ago.
bool IsOldOwnFile(const std::string& name, std::int64_t seconds);

// Tests: every Sync waits this long first, as a slow disk would.
void SetSyncDelayForTesting(unsigned milliseconds);

} // namespace mx::fs
