/*
 * Does arithmetic on unsigned integers held as 32-bit limbs, least significant first, with zero as
 * an empty vector. The operations that can clear the top limb finish with Trim, so the vector's
 * length alone can settle IsZero, much of BitLength and a comparison of unequal sizes.
 * Multiplication and division pass each limb through 64 bits and hand the carry or remainder to
 * the next limb. The changing operations work in place, so a caller that still needs the old value
 * must copy it first.
 */
#include "catalogue/BigNat.h"

#include <bit>

namespace mx {

// The loop ends once no bits are left, so 0 stores no limb and 2^32 stores 0, then 1.
BigNat::BigNat(std::uint64_t value) {
    while (value != 0) {
        limbs_.push_back(static_cast<std::uint32_t>(value));
        value >>= 32;
    }
}

void BigNat::Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) {
        limbs_.pop_back();
    }
}

std::size_t BigNat::BitLength() const {
    if (limbs_.empty()) {
        return 0;
    }
    // The top limb is never zero, so its width counts exactly: limbs 0, 1 give 32 + 1 = 33.
    return 32 * (limbs_.size() - 1) + static_cast<std::size_t>(std::bit_width(limbs_.back()));
}

bool BigNat::Bit(std::size_t index) const {
    const std::size_t limb = index / 32;
    return limb < limbs_.size() && ((limbs_[limb] >> (index % 32)) & 1u) != 0;
}

bool BigNat::AnyBitBelow(std::size_t index) const {
    const std::size_t whole = index / 32;
    for (std::size_t i = 0; i < whole && i < limbs_.size(); ++i) {
        if (limbs_[i] != 0) {
            return true;
        }
    }
    if (whole >= limbs_.size() || index % 32 == 0) {
        return false;
    }
    // For index 35, limb 0 has been checked whole and the mask 7 covers bits 32 to 34.
    const std::uint32_t mask = (std::uint32_t{1} << (index % 32)) - 1;
    return (limbs_[whole] & mask) != 0;
}

std::uint64_t BigNat::Bits(std::size_t index, unsigned count) const {
    std::uint64_t value = 0;
    // Goes from the highest bit down; positions past the top limb read as zero.
    for (unsigned i = count; i-- > 0;) {
        value = (value << 1) | (Bit(index + i) ? 1u : 0u);
    }
    return value;
}

void BigNat::MulAdd(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (std::uint32_t& limb : limbs_) {
        // Cannot overflow: (2^32 - 1)^2 + (2^32 - 1) is below 2^64.
        const std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0) {
        limbs_.push_back(static_cast<std::uint32_t>(carry));
    }
    // A factor of 0 can leave zero limbs at the top.
    Trim();
}

void BigNat::MulPow10(std::size_t exponent) {
    // 10^9 is the largest power of ten that fits a limb; exponent 20 takes two such steps, then
    // two by 10.
    for (; exponent >= 9; exponent -= 9) {
        MulAdd(1'000'000'000u, 0);
    }
    for (; exponent > 0; --exponent) {
        MulAdd(10u, 0);
    }
}

void BigNat::MulPow5(std::size_t exponent) {
    for (; exponent >= 13; exponent -= 13) {
        MulAdd(1'220'703'125u, 0); // 5^13
    }
    for (; exponent > 0; --exponent) {
        MulAdd(5u, 0);
    }
}

void BigNat::ShiftLeft(std::size_t bits) {
    // Zero must stay empty: the limbs inserted below would otherwise be leading zeros.
    if (limbs_.empty()) {
        return;
    }
    const std::size_t limbShift = bits / 32;
    const unsigned bitShift = static_cast<unsigned>(bits % 32);
    // A shift by whole limbs skips this, as shifting a 32-bit limb right by 32 is undefined.
    if (bitShift != 0) {
        std::uint32_t carry = 0;
        for (std::uint32_t& limb : limbs_) {
            const std::uint32_t next = limb >> (32 - bitShift);
            limb = (limb << bitShift) | carry;
            carry = next;
        }
        if (carry != 0) {
            limbs_.push_back(carry);
        }
    }
    limbs_.insert(limbs_.begin(), limbShift, 0u);
}

void BigNat::HalveDown() {
    std::uint32_t carry = 0;
    // Runs from the top limb down, because the bit each limb loses becomes the highest bit of the
    // one below.
    for (std::size_t i = limbs_.size(); i-- > 0;) {
        const std::uint32_t next = limbs_[i] & 1u;
        limbs_[i] = (limbs_[i] >> 1) | (carry << 31);
        carry = next;
    }
    Trim();
}

void BigNat::Subtract(const BigNat& other) {
    std::uint32_t borrow = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
        // Held in 64 bits, since a full limb plus the borrow reaches 2^32.
        const std::uint64_t subtrahend =
            std::uint64_t{i < other.limbs_.size() ? other.limbs_[i] : 0u} + borrow;
        borrow = std::uint64_t{limbs_[i]} < subtrahend ? 1u : 0u;
        limbs_[i] = static_cast<std::uint32_t>(std::uint64_t{limbs_[i]} - subtrahend);
    }
    Trim();
}

std::uint32_t BigNat::DivSmall(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) {
        // The remainder is below the divisor, so each quotient fits in 32 bits.
        const std::uint64_t current = (remainder << 32) | limbs_[i];
        limbs_[i] = static_cast<std::uint32_t>(current / divisor);
        remainder = current % divisor;
    }
    Trim();
    return static_cast<std::uint32_t>(remainder);
}

int Compare(const BigNat& a, const BigNat& b) {
    if (a.limbs_.size() != b.limbs_.size()) {
        return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    }
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
        if (a.limbs_[i] != b.limbs_[i]) {
            return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        }
    }
    return 0;
}

} // namespace mx
