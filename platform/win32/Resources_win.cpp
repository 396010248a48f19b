// Icons and strings from the executable's own resources. A string is stored as UTF-16 and
// arrives as the program's Windows-1252, whatever its length and the system's code page.
#include "platform/win32/Win32.h"

#include <string>

#include "platform/Resources.h"
#include "platform/win32/Text1252.h"

namespace mfx {

HICON LoadIcon(UINT nIDResource) {
    return win32::FromWin(::LoadIconA(win32::Instance(), MAKEINTRESOURCEA(nIDResource)));
}

std::string LoadString(UINT nID) {
    // Strings live in blocks of sixteen: block nID / 16 + 1, entry nID % 16, each entry a
    // length-counted UTF-16 text.
    const ::HINSTANCE instance = win32::Instance();
    const ::HRSRC info = ::FindResourceW(
        instance, MAKEINTRESOURCEW(static_cast<WORD>(nID / 16 + 1)), MAKEINTRESOURCEW(6));
    if (info == nullptr) {
        return {};
    }
    const ::HGLOBAL loaded = ::LoadResource(instance, info);
    const auto* words = static_cast<const WCHAR*>(::LockResource(loaded));
    if (words == nullptr) {
        return {};
    }
    const std::size_t total = ::SizeofResource(instance, info) / sizeof(WCHAR);
    std::size_t pos = 0;
    for (UINT entry = 0; entry < nID % 16; ++entry) {
        if (pos >= total) {
            return {};
        }
        pos += 1 + words[pos];
    }
    if (pos >= total || words[pos] == 0 || pos + 1 + words[pos] > total) {
        return {};
    }
    return win32::Narrow1252(std::wstring_view(words + pos + 1, words[pos]));
}

} // namespace mfx
