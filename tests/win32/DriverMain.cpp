// The driver's entry. Besides running the tests it stands in for the browser in the help
// tests: started as "--record-page PATH" (the open command the help test registers for .html
// pages), it records which page it was asked to open, in PATH.opened.
#include <gtest/gtest.h>

#include <fstream>
#include <string_view>

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == "--record-page") {
        std::ofstream(std::string(argv[2]) + ".opened", std::ios::binary) << argv[2];
        return 0;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
