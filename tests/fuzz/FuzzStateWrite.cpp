// The state file's writer against whatever stands in its folder: at the file's name and at the
// temporary names (the one earlier versions used, and the one this writer will try first) a
// regular file, a folder, a link to another file, a dangling link or a hard link; the file
// holding the mode already or something else; a slow disk. Never a crash; the other file is
// never changed unless the state file is a link to it; a write that succeeds leaves exactly
// the mode, one that fails leaves the old content; no temporary file of this writer remains.
//
// Input: what stands at the file's name, at the old temporary name, at the next temporary
// name (one byte each), the mode (one byte), then the old content.

#include "state/FileSystem.h"
#include "state/ReplaceFile.h"
#include "state/RunMode.h"
#include "tests/fuzz/FuzzCheck.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace stdfs = std::filesystem;

namespace {

enum Thing : unsigned { kNothing, kFile, kFolder, kLinkToOther, kDanglingLink, kHardLink, kCount };

const stdfs::path& Folder() {
    static const stdfs::path folder = [] {
        std::error_code ignored;
        const stdfs::path base = stdfs::is_directory("/dev/shm", ignored)
                                     ? stdfs::path("/dev/shm")
                                     : stdfs::temp_directory_path();
        return base / ("mx-fuzz-state-write-" + std::to_string(::getpid()));
    }();
    return folder;
}

void Write(const stdfs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Read(const stdfs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Make(Thing thing, const stdfs::path& at, const stdfs::path& other, std::string_view content) {
    std::error_code ignored;
    switch (thing) {
    case kFile:
        Write(at, content);
        break;
    case kFolder:
        stdfs::create_directory(at, ignored);
        break;
    case kLinkToOther:
        stdfs::create_symlink(other, at, ignored);
        break;
    case kDanglingLink:
        stdfs::create_symlink(Folder() / "nowhere", at, ignored);
        break;
    case kHardLink:
        stdfs::create_hard_link(other, at, ignored);
        break;
    default:
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) {
        return 0;
    }
    const auto atFile = static_cast<Thing>(data[0] % kCount);
    const auto atOld = static_cast<Thing>(data[1] % kCount);
    const auto atNext = static_cast<Thing>(data[2] % kCount);
    const mx::RunMode mode = static_cast<std::int8_t>(data[3]);
    const std::string_view content(reinterpret_cast<const char*>(data) + 4, size - 4);

    std::error_code ignored;
    stdfs::remove_all(Folder(), ignored);
    stdfs::create_directories(Folder());
    const stdfs::path file = Folder() / "ConvStat.Dat";
    const stdfs::path other = Folder() / "other";
    const std::string otherContent = "the user's other file";
    Write(other, otherContent);
    Make(atFile, file, other, content);
    Make(atOld, Folder() / "ConvStat.Dat.tmp", other, "old leftover");
    const stdfs::path next = mx::NextTemporaryName(file.string());
    Make(atNext, next, other, "next leftover");
    const stdfs::file_status before = stdfs::status(file, ignored);
    const std::string old = stdfs::is_regular_file(before) ? Read(file) : std::string();

    const bool written = !mx::WriteRunMode(file.string(), mode).has_value();

    const std::string text = std::to_string(mode);
    const bool fileIsOther = atFile == kLinkToOther || atFile == kHardLink;
    if (!fileIsOther) {
        MX_FUZZ_CHECK(Read(other) == otherContent);
    }
    if (written) {
        MX_FUZZ_CHECK(Read(file) == text);
    } else if (stdfs::is_regular_file(before)) {
        MX_FUZZ_CHECK(Read(file) == old);
    }
    // A folder, a FIFO or a device is never written: only the kinds that can hold the mode fail
    // to be written here if the disk is not full.
    if (atFile == kNothing || atFile == kFile || atFile == kDanglingLink || fileIsOther) {
        MX_FUZZ_CHECK(written);
    }
    const std::string ours = "ConvStat.Dat." + std::to_string(::getpid()) + ".";
    for (const auto& entry : stdfs::directory_iterator(Folder())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(ours)) {
            MX_FUZZ_CHECK(entry.path() == next && atNext != kNothing);
        }
    }
    stdfs::remove_all(Folder(), ignored);
    return 0;
}
