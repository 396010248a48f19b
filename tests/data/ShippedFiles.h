#pragma once
// The files that ship beside the program, as the data tests see them: their paths in the source
// tree (given by the build), their bytes, and the catalogue loaded once by the product's loader.

#include "catalogue/Loader.h"

#include <string>

namespace mx::test {

// Every byte of a file, or an empty string when it cannot be read.
std::string ReadFileBytes(const char* path);

// The shipped ConvData.Dat as the program's loader reads it; loaded on the first call.
const LoadResult& ShippedCatalogue();

// The shipped ConvData.Dat byte for byte.
const std::string& ShippedCatalogueBytes();

// The notes that follow the last unit: everything from the first line that begins with "== ".
std::string ShippedCatalogueNotes();

} // namespace mx::test
