/*
 * Loads the shipped catalogue and reads its raw bytes once each, on first use, into separate
 * function-local statics, so returned references stay valid while tests run.
 */
#include "tests/data/ShippedFiles.h"

#include <fstream>
#include <iterator>

namespace mx::test {

std::string ReadFileBytes(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const LoadResult& ShippedCatalogue() {
    static const LoadResult loaded = LoadCatalogueFile(MX_CATALOGUE_FILE);
    return loaded;
}

const std::string& ShippedCatalogueBytes() {
    static const std::string bytes = ReadFileBytes(MX_CATALOGUE_FILE);
    return bytes;
}

std::string ShippedCatalogueNotes() {
    const std::string& bytes = ShippedCatalogueBytes();
    const std::size_t start = bytes.find("\n== ");
    // The match begins at the line feed, which + 1 skips, so the notes start with "== ".
    return start == std::string::npos ? std::string() : bytes.substr(start + 1);
}

} // namespace mx::test
