// FormatG against the C library's own "%g" on the same doubles. The C library of each build
// rounds correctly with ties to even (glibc; mingw-w64's printf), so off the exact ties the
// texts must agree: the tie rule changes nothing else. On an exact tie the text must be that of
// the next double away from zero. The Windows build also has the run-time library that the
// program was written for, msvcrt.dll, whose "%g" must agree on every value, ties included.

#include "catalogue/Convert.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace mx {
namespace {

// The C library's "%g" with the exponent widened to FormatG's three digits.
std::string Widened(const char* text) {
    std::string s(text);
    const std::size_t e = s.find('e');
    if (e != std::string::npos) {
        const std::size_t digits = e + 2;
        if (s.size() - digits < 3) {
            s.insert(digits, 3 - (s.size() - digits), '0');
        }
    }
    return s;
}

// 10^n exactly, for n up to 22.
double PowerOfTen(int n) {
    double p = 1;
    for (int i = 0; i < n; ++i) {
        p *= 10;
    }
    return p;
}

std::string LibraryG(double r) {
    char text[64];
    std::snprintf(text, sizeof text, "%g", r);
    return Widened(text);
}

// Seven significant digits, the last a 5: the digits of a value halfway between two six-digit
// decimals.
bool IsTieDigits(std::int64_t digits) {
    while (digits % 10 == 0) {
        digits /= 10;
    }
    return digits % 10 == 5 && digits >= 1'000'000 && digits < 10'000'000;
}

// Finite non-zero doubles of every magnitude from their bit patterns, and the short decimals
// and their neighbours that conversions produce most.
std::vector<double> OrdinaryValues() {
    std::mt19937_64 random(20261225);
    std::vector<double> values;
    while (values.size() < 60000) {
        const double r = std::bit_cast<double>(random());
        if (std::isfinite(r) && r != 0) {
            values.push_back(r);
        }
    }
    std::uniform_int_distribution<std::int64_t> digits(1, 99999999);
    std::uniform_int_distribution<int> scale(-12, 12);
    for (int i = 0; i < 40000; ++i) {
        const std::int64_t digitsValue = digits(random);
        if (IsTieDigits(digitsValue)) {
            continue; // its exact products are ties; they have their own test
        }
        const int n = scale(random);
        const auto d = static_cast<double>(digitsValue);
        const double r = n < 0 ? d / PowerOfTen(-n) : d * PowerOfTen(n);
        values.push_back(r);
        values.push_back(std::nextafter(r, 0.0));
        values.push_back(-std::nextafter(r, 2 * r));
    }
    return values;
}

// Doubles that lie exactly halfway between two six-digit decimals: d / 10^j for a seven-digit
// d ending in 5 that 5^j divides (so the quotient is exact in binary), and d * 10^k while the
// product stays an exact integer; both signs.
std::vector<double> ExactTies() {
    std::mt19937_64 random(12345);
    std::vector<double> ties{123456.5, 1234565, 12345.25, 1000005, 999998.5, 0.0009765625};
    for (int j = 0; j <= 10; ++j) {
        std::int64_t power5 = 1;
        for (int i = 0; i < j; ++i) {
            power5 *= 5;
        }
        for (std::int64_t d = (1'000'000 / power5 + 1) * power5, found = 0;
             d < 10'000'000 && found < 300;
             d += power5 * (1 + static_cast<std::int64_t>(random() % 97))) {
            if (d % 10 == 5) {
                ties.push_back(static_cast<double>(d) / PowerOfTen(j));
                ++found;
            }
        }
    }
    for (int i = 0; i < 2000; ++i) {
        const std::int64_t d = 1'000'000 + static_cast<std::int64_t>(random() % 900'000) * 10 + 5;
        for (int k = 0; k <= 8; ++k) {
            ties.push_back(static_cast<double>(d) * PowerOfTen(k));
        }
    }
    const std::size_t positive = ties.size();
    for (std::size_t i = 0; i < positive; ++i) {
        ties.push_back(-ties[i]);
    }
    return ties;
}

TEST(FormatGDifferential, OffTheTiesTheTextIsTheCorrectlyRoundedOne) {
    for (const double r : OrdinaryValues()) {
        ASSERT_EQ(FormatG(r), LibraryG(r)) << std::hexfloat << r;
    }
}

TEST(FormatGDifferential, AnExactTieIsWrittenAsTheNextDoubleAwayFromZero) {
    for (const double tie : ExactTies()) {
        const double away = std::nextafter(tie, 2 * tie);
        ASSERT_EQ(FormatG(tie), LibraryG(away)) << std::hexfloat << tie;
        const double toward = std::nextafter(tie, 0.0);
        ASSERT_NE(LibraryG(toward), LibraryG(away)) << "not a tie: " << std::hexfloat << tie;
    }
}

#ifdef _WIN32
std::string MsvcrtG(double r) {
    char text[64];
    // The run-time library's own function: mingw-w64 puts its printf in place of snprintf.
    _snprintf(text, sizeof text, "%g", r);
    return text;
}

TEST(FormatGDifferential, EveryValueAsMsvcrtWritesIt) {
    for (const auto& values : {OrdinaryValues(), ExactTies()}) {
        for (const double r : values) {
            ASSERT_EQ(FormatG(r), MsvcrtG(r)) << std::hexfloat << r;
        }
    }
}
#endif

} // namespace
} // namespace mx
