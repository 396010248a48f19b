#include "state/ReplaceFile.h"

#include "catalogue/InputFile.h"
#include "state/FileSystem.h"

#include <atomic>
#include <cstdio>

namespace mx {
namespace {

// A temporary file of ours that is older than this has lost its writer (the process ended
// between creating and renaming it): no write takes minutes.
constexpr std::int64_t kStaleSeconds = 10 * 60;
constexpr int kNameAttempts = 64;

std::atomic<std::uint32_t> g_serial{0};

// Every step checked: a write can fail only at the flush, and some run-time libraries (Wine's
// msvcrt) report a failed flush in fflush and ferror but not in fclose.
bool WriteAll(std::FILE* file, std::string_view bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() &&
           std::fflush(file) == 0 && std::ferror(file) == 0;
}

// Over the old bytes without truncating first, then cut to the new length: a failure part way
// leaves a file that still holds bytes.
bool WriteInPlace(const std::string& name, std::string_view bytes) {
    std::FILE* file = std::fopen(name.c_str(), "r+b");
    if (file == nullptr) {
        return false;
    }
    bool ok = WriteAll(file, bytes) && fs::Truncate(file, static_cast<long>(bytes.size())) &&
              fs::Sync(file);
    ok = std::fclose(file) == 0 && ok;
    return ok;
}

// A file that holds these bytes already needs no write: a read-only file or folder then costs
// the user nothing.
bool HoldsExactly(const std::string& name, std::string_view bytes) {
    InputFile file(name);
    if (!file.IsOpen() || file.Size() != bytes.size()) {
        return false;
    }
    std::string held(bytes.size() + 1, '\0');
    std::size_t got = 0;
    while (got < held.size()) {
        const std::size_t more = file.Read(held.data() + got, held.size() - got);
        if (more == 0) {
            break;
        }
        got += more;
    }
    return !file.Failed() && std::string_view(held.data(), got) == bytes;
}

struct Place {
    std::string folder; // "" for the current one
    std::string base;   // the file's own name
};

Place PlaceOf(const std::string& name) {
    const std::size_t slash = name.find_last_of("/\\");
    if (slash == std::string::npos) {
        return {"", name};
    }
    return {name.substr(0, slash + 1), name.substr(slash + 1)};
}

bool IsDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// base.PID.N.tmp, the name this writer gives its temporary file; base.tmp, the one that
// earlier versions of the program used.
bool IsTemporaryName(std::string_view name, std::string_view base) {
    if (!name.starts_with(base) || !name.ends_with(".tmp")) {
        return false;
    }
    std::string_view middle = name.substr(base.size(), name.size() - base.size() - 4);
    if (middle.empty()) {
        return true;
    }
    if (!middle.starts_with('.')) {
        return false;
    }
    middle.remove_prefix(1);
    const std::size_t dot = middle.find('.');
    return dot != std::string_view::npos && IsDigits(middle.substr(0, dot)) &&
           IsDigits(middle.substr(dot + 1));
}

// Temporary files that an ended writer of ours left behind go; anything else of such a name
// (a link, a folder, another user's file, a file being written now) stays as it is.
void RemoveStaleTemporaries(const Place& place) {
    for (const std::string& name : fs::NamesIn(place.folder)) {
        if (IsTemporaryName(name, place.base)) {
            const std::string path = place.folder + name;
            if (fs::IsOldOwnFile(path, kStaleSeconds)) {
                fs::Remove(path);
            }
        }
    }
}

std::string NameOfSerial(const std::string& target, std::uint32_t serial) {
    return target + "." + std::to_string(fs::ProcessId()) + "." + std::to_string(serial) + ".tmp";
}

// A name that no other writer uses at this moment: two instances that end together each
// write their own file, and the last rename wins with a whole file. Where the name is taken
// all the same (a leftover, or another machine's process of the same number on a shared
// folder), the next serial number is tried.
std::FILE* CreateTemporary(const std::string& target, const fs::Facts& like, std::string& temporary,
                           fs::CreateOutcome& outcome) {
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        temporary = NameOfSerial(target, g_serial.fetch_add(1, std::memory_order_relaxed));
        std::FILE* file = fs::CreateExclusive(temporary, like, outcome);
        if (outcome != fs::CreateOutcome::Taken) {
            return file;
        }
    }
    return nullptr;
}

} // namespace

std::string NextTemporaryName(const std::string& fileName) {
    return NameOfSerial(fs::Resolved(fileName), g_serial.load());
}

bool ReplaceFileContent(const std::string& fileName, std::string_view bytes) {
    const std::string target = fs::Resolved(fileName);
    const fs::Facts old = fs::FactsOf(target);
    if (old.kind == fs::Kind::Regular && HoldsExactly(target, bytes)) {
        return true;
    }
    if (old.kind == fs::Kind::Other || (old.kind == fs::Kind::Regular && !old.writable)) {
        return false; // a folder, a FIFO or a device is never written; a read-only file is kept
    }
    RemoveStaleTemporaries(PlaceOf(target));
    std::string temporary;
    fs::CreateOutcome outcome = fs::CreateOutcome::Failed;
    std::FILE* file = CreateTemporary(target, old, temporary, outcome);
    if (file == nullptr) {
        return outcome == fs::CreateOutcome::FolderRefused && old.kind == fs::Kind::Regular &&
               WriteInPlace(target, bytes);
    }
    bool ok = WriteAll(file, bytes) && fs::Sync(file);
    ok = std::fclose(file) == 0 && ok;
    if (ok && fs::MoveOver(temporary, target)) {
        return true;
    }
    fs::Remove(temporary);
    return ok && old.kind == fs::Kind::Regular && WriteInPlace(target, bytes);
}

} // namespace mx
