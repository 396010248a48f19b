/*
 * Converts between byte strings and UTF-16 by two separate routes that must not be mixed. Texts go
 * character by character through CharOf1252 and Append1252, while paths go through the system's
 * UTF-8 conversion. An e-acute in a path is the two bytes C3 A9, which Widen1252 would turn into
 * two characters.
 */
#include "platform/win32/Win32.h"

#include "platform/TextFold.h"
#include "platform/win32/Text1252.h"

namespace mfx::win32 {

std::wstring Widen1252(std::string_view bytes) {
    std::wstring text(bytes.size(), L'\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Through unsigned char, because 0xB5 is negative where char is signed.
        text[i] = static_cast<wchar_t>(CharOf1252(static_cast<unsigned char>(bytes[i])));
    }
    return text;
}

std::string Narrow1252(std::wstring_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (const wchar_t unit : text) {
        // Every character that has a fold lies in the first plane: a surrogate is never one.
        Append1252(bytes, static_cast<char32_t>(unit));
    }
    return bytes;
}

std::string PathBytes(std::wstring_view path) {
    // The system's conversion reports a length of zero as an error, so an empty path is answered
    // here.
    if (path.empty()) {
        return {};
    }
    const int length = static_cast<int>(path.size());
    const int n =
        ::WideCharToMultiByte(CP_UTF8, 0, path.data(), length, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<std::size_t>(n > 0 ? n : 0), '\0');
    if (n > 0) {
        ::WideCharToMultiByte(CP_UTF8, 0, path.data(), length, bytes.data(), n, nullptr, nullptr);
    }
    return bytes;
}

std::wstring PathFromBytes(std::string_view bytes) {
    if (bytes.empty()) {
        return {};
    }
    const int length = static_cast<int>(bytes.size());
    const int n =
        ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), length, nullptr, 0);
    // A lone byte E9 before a plain letter is not valid UTF-8, so the strict flag makes n 0.
    if (n <= 0) {
        return Widen1252(bytes);
    }
    std::wstring path(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), length, path.data(), n);
    return path;
}

} // namespace mfx::win32
