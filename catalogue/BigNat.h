#pragma once
// A small unsigned big integer: just what exact decimal and binary conversions of floating-point
// numbers need (at most a few thousand bits).

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mx {

class BigNat {
public:
    BigNat() = default;
    explicit BigNat(std::uint64_t value);

    bool IsZero() const { return limbs_.empty(); }
    std::size_t BitLength() const;
    bool Bit(std::size_t index) const;
    // Whether any bit below index is set.
    bool AnyBitBelow(std::size_t index) const;
    // count (at most 64) bits from index upwards, as an integer.
    std::uint64_t Bits(std::size_t index, unsigned count) const;

    // this = this * factor + addend
    void MulAdd(std::uint32_t factor, std::uint32_t addend);
    void MulPow10(std::size_t exponent);
    void MulPow5(std::size_t exponent);
    void ShiftLeft(std::size_t bits);
    void HalveDown(); // this >>= 1
    // this -= other; other must not be greater.
    void Subtract(const BigNat& other);
    // this /= divisor; returns the remainder.
    std::uint32_t DivSmall(std::uint32_t divisor);

    friend int Compare(const BigNat& a, const BigNat& b);

private:
    void Trim();
    std::vector<std::uint32_t> limbs_; // least significant first, no leading zero limbs
};

} // namespace mx
