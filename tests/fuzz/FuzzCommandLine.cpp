// The Linux program's start before its window: any command line, in a temporary home whose
// folders the input lays out (the data folder there or not, a file where a folder belongs,
// XDG_CONFIG_HOME and XDG_DATA_HOME pointing into it, a former data folder). Never a crash;
// the status is 0, 1 or 2 or the converter starts; a start that goes on stands in a folder
// that holds a catalogue, or in the folder that --data-dir named (as given, byte for byte);
// the user's files are never replaced; nothing is written outside the temporary home.
//
// Input: a layout byte, then the arguments, each ended by a NUL byte.

#include "app/DataFolder_linux.h"
#include "app/DesktopStart_linux.h"
#include "tests/fuzz/FuzzCheck.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace stdfs = std::filesystem;

namespace {

constexpr std::size_t kMaxArguments = 8;

const stdfs::path& Root() {
    static const stdfs::path root = [] {
        // No window system: a failed start's message goes to stderr only.
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        unsetenv("DISPLAY");
        unsetenv("WAYLAND_DISPLAY");
        std::error_code ignored;
        const stdfs::path base = stdfs::is_directory("/dev/shm", ignored)
                                     ? stdfs::path("/dev/shm")
                                     : stdfs::temp_directory_path();
        return base / ("mx-fuzz-command-line-" + std::to_string(::getpid()));
    }();
    return root;
}

void Write(const stdfs::path& path, std::string_view bytes) {
    stdfs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Read(const stdfs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The home as the layout byte has it. Every variable points into the root: a home that is
// missing or empty would send the program to the password database's home, a real one.
void LayOut(unsigned layout) {
    const stdfs::path home = Root() / "home";
    stdfs::create_directories(home);
    setenv("HOME", (layout & 1U) != 0 ? (Root() / "missing-home").c_str() : home.c_str(), 1);
    switch ((layout >> 1) & 3U) {
    case 0:
        unsetenv("XDG_CONFIG_HOME");
        break;
    case 1:
        setenv("XDG_CONFIG_HOME", (Root() / "config").c_str(), 1);
        break;
    case 2:
        setenv("XDG_CONFIG_HOME", "relative/config", 1); // not absolute: ignored
        break;
    default:
        // A file where the folder belongs.
        Write(Root() / "a-file", "not a folder");
        setenv("XDG_CONFIG_HOME", (Root() / "a-file").c_str(), 1);
        break;
    }
    setenv("XDG_DATA_HOME", (Root() / "data").c_str(), 1);
    if ((layout & 8U) != 0) {
        Write(Root() / "data/mensuratrix/ConvData.Dat", "1 0 @Former 0 0");
        Write(Root() / "data/mensuratrix/ConvStat.Dat", "2");
    }
    if ((layout & 16U) != 0) {
        Write(home / ".config/mensuratrix/ConvStat.Dat", "users own");
    }
    if ((layout & 32U) != 0) {
        Write(home / ".config/mensuratrix/ConvData.Dat", "users own catalogue");
    }
    if ((layout & 64U) != 0) {
        stdfs::create_directories(Root() / "given");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    std::error_code ignored;
    const stdfs::path before = stdfs::current_path();
    stdfs::remove_all(Root(), ignored);
    LayOut(data[0]);
    // The arguments; "@" in one stands for the root, so that --data-dir can name its folders.
    std::vector<std::string> arguments{"mensuratrix"};
    std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    while (!rest.empty() && arguments.size() <= kMaxArguments) {
        const std::size_t end = rest.find('\0');
        std::string argument(rest.substr(0, end));
        for (std::size_t at = argument.find('@'); at != std::string::npos;
             at = argument.find('@', at + Root().string().size())) {
            argument.replace(at, 1, Root().string());
        }
        arguments.push_back(std::move(argument));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    std::vector<const char*> argv;
    for (const std::string& a : arguments) {
        argv.push_back(a.c_str());
    }
    argv.push_back(nullptr);

    const std::optional<int> status =
        mx::desktop::PrepareStart(static_cast<int>(arguments.size()), argv.data());

    bool givesDataDir = false;
    for (const std::string& a : arguments) {
        givesDataDir = givesDataDir || a.find("data-dir") != std::string::npos;
    }
    if (status) {
        MX_FUZZ_CHECK(*status == 0 || *status == 1 || *status == 2);
    } else if (!givesDataDir) {
        // The filled data folder, in the temporary home.
        const stdfs::path here = stdfs::current_path();
        MX_FUZZ_CHECK(here.string().starts_with(Root().string()));
        MX_FUZZ_CHECK(stdfs::exists(here / "ConvData.Dat", ignored));
    }
    if ((data[0] & 16U) != 0) {
        MX_FUZZ_CHECK(Read(Root() / "home/.config/mensuratrix/ConvStat.Dat") == "users own");
    }
    if ((data[0] & 32U) != 0) {
        MX_FUZZ_CHECK(Read(Root() / "home/.config/mensuratrix/ConvData.Dat") ==
                      "users own catalogue");
    }
    stdfs::current_path(before);
    stdfs::remove_all(Root(), ignored);
    return 0;
}
