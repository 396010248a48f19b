// Runs a fuzz target over saved inputs, without libFuzzer: every file named on the command
// line, and every file inside each folder named there.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Reads each input whole in binary mode and hands it once to the linked target's entry point,
// ignoring the return value, so a finding shows only through what the target itself does, such as
// aborting. Arguments are taken in order and each replayed file is counted.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

void Replay(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

} // namespace

int main(int argc, char** argv) {
    std::size_t count = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path arg(argv[i]);
        if (std::filesystem::is_directory(arg)) {
            // The list is complete before the first replay, so a target that creates or removes
            // files cannot disturb the iteration. Subfolders are not entered.
            std::vector<std::filesystem::path> files;
            for (const auto& entry : std::filesystem::directory_iterator(arg)) {
                if (entry.is_regular_file()) {
                    files.push_back(entry.path());
                }
            }
            for (const auto& file : files) {
                Replay(file);
                ++count;
            }
        } else {
            Replay(arg);
            ++count;
        }
    }
    std::printf("replayed %zu inputs\n", count);
    // Replaying nothing is a failure, so an empty folder cannot pass for a good run.
    return count > 0 ? 0 : 1;
}
