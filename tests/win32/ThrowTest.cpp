// The C++ run-time library's throws as Mensuratrix.exe links them (platform/win32/Throw_win.cpp):
// a memory failure still arrives as std::bad_alloc, which the catalogue's loader turns into its
// message; the faults that nothing catches end the process with their message.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

namespace {

TEST(Throws, RequestsBeyondTheAddressSpaceAreBadAlloc) {
    std::allocator<std::uint32_t> allocator;
    // Beyond PTRDIFF_MAX bytes the allocator throws bad_alloc, beyond SIZE_MAX bytes
    // bad_array_new_length; below them, a request that the system cannot meet is bad_alloc.
    EXPECT_THROW((void)allocator.allocate(PTRDIFF_MAX / sizeof(std::uint32_t) + 1), std::bad_alloc);
    EXPECT_THROW((void)allocator.allocate(SIZE_MAX / sizeof(std::uint32_t) + 1),
                 std::bad_array_new_length);
    std::vector<char> bytes;
    EXPECT_THROW(bytes.reserve(PTRDIFF_MAX - 16), std::bad_alloc);
}

TEST(ThrowsDeathTest, FaultsEndTheProcessWithTheirMessage) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    std::vector<int> v;
    EXPECT_DEATH(v.reserve(v.max_size() + 1), "Mensuratrix: length_error: vector::reserve");
    const std::string text = "abc";
    EXPECT_DEATH((void)text.substr(4),
                 "Mensuratrix: out_of_range: basic_string::substr: __pos \\(which is 4\\) > "
                 "this->size\\(\\) \\(which is 3\\)");
    const char* none = nullptr;
    EXPECT_DEATH((void)std::string(none), "Mensuratrix: logic_error: basic_string");
}

} // namespace
