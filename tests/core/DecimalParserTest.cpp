// The program's decimal reader against glibc's strtof and strtod, which round correctly: the
// same float and double, bit for bit (signed zeros and infinities included), for random texts,
// the halfway points between adjacent floats and doubles and the texts just off them, long
// digit strings and the edges of the ranges. Thousands of each family in the normal run;
// MX_DECIMAL_CASES sets how many (the "slow" CTest label runs millions). MX_EVERY_FLOAT=1 adds
// the round trip of every finite float through its shortest "%.9g" text.

#include "catalogue/DecimalToBinary.h"

#include "tests/core/DecimalCases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

namespace mx {
namespace {

std::size_t CasesPerFamily() {
    const char* text = std::getenv("MX_DECIMAL_CASES");
    const long long count = text != nullptr ? std::atoll(text) : 0;
    return count > 0 ? static_cast<std::size_t>(count) : 4000;
}

class AgainstGlibc : public ::testing::TestWithParam<test::DecimalFamily> {};

TEST_P(AgainstGlibc, FloatAndDoubleAgreeBitForBit) {
    const test::DecimalFamily family = GetParam();
    const std::size_t count = CasesPerFamily();
    std::mt19937_64 random(0x5EED0000u + static_cast<unsigned>(family));
    std::size_t wrong = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string text = test::DecimalCase(family, random);
        const float ours = DecimalToFloat(text);
        const float glibc = std::strtof(text.c_str(), nullptr);
        const double oursDouble = DecimalToDouble(text);
        const double glibcDouble = std::strtod(text.c_str(), nullptr);
        const bool floatAgrees =
            std::bit_cast<std::uint32_t>(ours) == std::bit_cast<std::uint32_t>(glibc);
        const bool doubleAgrees =
            std::bit_cast<std::uint64_t>(oursDouble) == std::bit_cast<std::uint64_t>(glibcDouble);
        if (!floatAgrees || !doubleAgrees) {
            if (++wrong <= 20) {
                ADD_FAILURE() << text << ": float " << ours << " (glibc " << glibc << "), double "
                              << oursDouble << " (glibc " << glibcDouble << ")";
            }
        }
    }
    std::cout << test::FamilyName(family) << ": " << count << " texts, " << wrong
              << " that glibc reads otherwise\n";
    EXPECT_EQ(wrong, 0u);
}

INSTANTIATE_TEST_SUITE_P(Families, AgainstGlibc, ::testing::ValuesIn(test::kDecimalFamilies),
                         [](const ::testing::TestParamInfo<test::DecimalFamily>& param) {
                             std::string name = test::FamilyName(param.param);
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

// Every finite float, written with nine significant digits (enough to tell any two apart),
// reads back as itself. About four thousand million texts: opt in with MX_EVERY_FLOAT=1.
TEST(EveryFloat, RoundTripsThroughNineDigits) {
    if (std::getenv("MX_EVERY_FLOAT") == nullptr) {
        GTEST_SKIP() << "set MX_EVERY_FLOAT=1 to run the round trip of every float";
    }
    const unsigned threads = std::max(1u, std::min(6u, std::thread::hardware_concurrency()));
    std::atomic<std::uint64_t> wrong{0};
    std::atomic<std::uint32_t> firstWrong{0};
    std::vector<std::thread> workers;
    for (unsigned t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            char text[64];
            for (std::uint64_t bits = t; bits <= 0xFFFFFFFFu; bits += threads) {
                const float value = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
                if (!std::isfinite(value)) {
                    continue;
                }
                std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
                if (std::bit_cast<std::uint32_t>(DecimalToFloat(text)) != bits) {
                    if (wrong++ == 0) {
                        firstWrong = static_cast<std::uint32_t>(bits);
                    }
                }
            }
        });
    }
    for (std::thread& worker : workers) {
        worker.join();
    }
    EXPECT_EQ(wrong.load(), 0u) << "the first: bits " << std::hex << firstWrong.load();
}

} // namespace
} // namespace mx
