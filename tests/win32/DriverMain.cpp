// The driver's entry. Besides running the tests it stands in for the browser in the help
// tests: started as "--record-page PATH" (the open command the help test registers for .html
// pages), it records which page it was asked to open, in PATH.opened, as UTF-8. The command
// line is read in UTF-16: the page's folder may be named in letters of no ANSI code page.
#include <gtest/gtest.h>

#include <windows.h>

#include <shellapi.h>

#include <filesystem>
#include <fstream>
#include <string_view>

int main(int argc, char** argv) {
    int wideCount = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &wideCount);
    if (wide != nullptr && wideCount == 3 && std::wstring_view(wide[1]) == L"--record-page") {
        const std::filesystem::path page(wide[2]);
        const std::u8string utf8 = page.u8string();
        std::ofstream(std::filesystem::path(page.wstring() + L".opened"), std::ios::binary)
            << std::string(utf8.begin(), utf8.end());
        return 0;
    }
    LocalFree(wide);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
