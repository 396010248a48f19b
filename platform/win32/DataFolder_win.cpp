#include "platform/win32/Win32.h"

#include <string>

#include "platform/win32/DataFolder.h"
#include "platform/win32/ModulePath.h"

namespace mfx::win32 {

namespace {

// A file, not a folder of that name; a file that exists but cannot be read still counts, so
// that its own message names it.
bool HoldsFile(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::wstring Widened(const char* asciiName) {
    std::wstring name;
    for (const char* c = asciiName; *c != '\0'; ++c) {
        name.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*c)));
    }
    return name;
}

} // namespace

void EnterFolderHolding(const char* fileName) {
    const std::wstring name = Widened(fileName);
    if (HoldsFile(name)) {
        return;
    }
    const std::wstring folder = ModuleFolder();
    if (folder.empty()) {
        return;
    }
    const bool rooted = folder.back() == L'\\';
    if (HoldsFile(folder + (rooted ? L"" : L"\\") + name)) {
        ::SetCurrentDirectoryW(folder.c_str());
    }
}

} // namespace mfx::win32
