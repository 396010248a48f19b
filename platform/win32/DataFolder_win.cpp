#include "platform/win32/Win32.h"

#include <string>

#include "platform/ProgramStart.h"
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
} // namespace mfx::win32

namespace mfx {

// The program opens ConvData.Dat and ConvStat.Dat by relative name; a start from a shortcut with
// an empty or other "Start in", from Win+R or from a console in another folder would otherwise
// miss them.
void EnterFolderHolding(const char* fileName) {
    using win32::HoldsFile;
    using win32::ModuleFolder;
    const std::wstring name = win32::Widened(fileName);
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

} // namespace mfx
