#include "state/ReplaceFile.h"

#include "state/FileSystem.h"

#include <cstdio>

namespace mx {
namespace {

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

} // namespace

bool ReplaceFileContent(const std::string& fileName, std::string_view bytes) {
    const std::string target = fs::Resolved(fileName);
    const fs::Facts old = fs::FactsOf(target);
    if (old.kind == fs::Kind::Other || (old.kind == fs::Kind::Regular && !old.writable)) {
        return false; // a folder, a FIFO or a device is never written; a read-only file is kept
    }
    const std::string temporary = target + ".tmp";
    bool folderRefused = false;
    std::FILE* file = fs::CreateNew(temporary, old, folderRefused);
    if (file == nullptr) {
        return folderRefused && old.kind == fs::Kind::Regular && WriteInPlace(target, bytes);
    }
    bool ok = WriteAll(file, bytes) && fs::Sync(file);
    ok = std::fclose(file) == 0 && ok;
    if (ok && fs::MoveOver(temporary, target)) {
        return true;
    }
    std::remove(temporary.c_str());
    return ok && old.kind == fs::Kind::Regular && WriteInPlace(target, bytes);
}

} // namespace mx
