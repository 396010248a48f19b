/*
 * Makes a temporary folder the process's current one for the lifetime of the object, so relative
 * file names resolve inside it, and on destruction returns to the previous folder and deletes the
 * temporary one.
 */
#include "tests/ui/WorkDir.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace mx::test {

namespace fs = std::filesystem;

WorkDir::WorkDir() : m_previous(fs::current_path()) {
    // mkdtemp overwrites the six X's in place, so pattern must be writable and afterwards holds
    // the real name.
    std::string pattern = (fs::temp_directory_path() / "mx-ui-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    m_path = pattern;
    fs::current_path(m_path);
}

WorkDir::~WorkDir() {
    std::error_code ignored;
    // Leaves the folder before deleting it; the error_code overloads report failures without
    // throwing from the destructor.
    fs::current_path(m_previous, ignored);
    fs::remove_all(m_path, ignored);
}

void WorkDir::Write(std::string_view name, std::string_view bytes) const {
    std::ofstream out(m_path / name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::optional<std::string> WorkDir::Read(std::string_view name) const {
    std::ifstream in(m_path / name, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WorkDir::Exists(std::string_view name) const {
    return fs::exists(m_path / name);
}

} // namespace mx::test
