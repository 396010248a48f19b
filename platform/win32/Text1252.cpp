#include "platform/win32/Win32.h"

#include <array>

#include "platform/TextFold.h"
#include "platform/win32/Text1252.h"

namespace mfx::win32 {

namespace {

// 0x80 to 0x9F; the five bytes that Windows-1252 leaves undefined map to the same C1 control
// characters as the system's own table does, so that they come back unchanged.
constexpr std::array<wchar_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

void AppendNarrow(std::string& bytes, wchar_t unit) {
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF)) {
        bytes.push_back(static_cast<char>(unit));
        return;
    }
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == unit) {
            bytes.push_back(static_cast<char>(0x80 + i));
            return;
        }
    }
    // Every character that has a fold lies in the first plane: a surrogate is never one.
    const std::string_view folded = FoldTo1252(static_cast<char32_t>(unit));
    bytes.append(folded.empty() ? std::string_view("?") : folded);
}

} // namespace

std::wstring Widen1252(std::string_view bytes) {
    std::wstring text(bytes.size(), L'\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        text[i] = byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : static_cast<wchar_t>(byte);
    }
    return text;
}

std::string Narrow1252(std::wstring_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (const wchar_t unit : text) {
        AppendNarrow(bytes, unit);
    }
    return bytes;
}

std::string PathBytes(std::wstring_view path) {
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
    if (n <= 0) {
        return Widen1252(bytes);
    }
    std::wstring path(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, bytes.data(), length, path.data(), n);
    return path;
}

} // namespace mfx::win32
