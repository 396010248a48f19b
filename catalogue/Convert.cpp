/*
 * Turns a number typed in one unit into the text of the same quantity in another. ConvertText runs
 * the whole chain: the leading number is read as a double, rounded to float, taken through base
 * units in double and written with six significant digits. The functions share no state, and each
 * depends only on its arguments.
 */
#include "catalogue/Convert.h"

#include "catalogue/BinaryToDecimal.h"
#include "catalogue/NumberSyntax.h"

#include <array>
#include <cmath>

namespace mx {

double ReadLeadingNumber(std::string_view text) {
    const std::string_view rest = text.substr(SkipWhiteSpace(text, 0));
    const DecimalMatch match = MatchDecimal(rest, ExponentForm::AtofPrefix);
    // Only the matched prefix is passed on: "12abc" is read from "12".
    return match.length == 0 ? 0.0 : NearestDouble(rest.substr(0, match.length));
}

float ReadInputValue(std::string_view text) {
    // Deliberately through double: the input is read as a double and then rounded once more.
    return static_cast<float>(ReadLeadingNumber(text));
}

// With v = 10, from factor 2 and offset 3, to factor 4 and offset 1, the steps give 20, 23, 22 and
// 5.5.
double ConvertValue(float v, const Unit& from, const Unit& to) {
    // One statement per operation, and the catalogue library is built without contraction
    // of a product and a sum into one fused operation: every step is rounded to double.
    const double product = static_cast<double>(from.factor) * static_cast<double>(v);
    const double base = product + static_cast<double>(from.offset);
    const double shifted = base - static_cast<double>(to.offset);
    return shifted / static_cast<double>(to.factor);
}

std::string FormatG(double r) {
    if (std::isnan(r)) {
        return "nan";
    }
    if (std::isinf(r)) {
        return r < 0 ? "-inf" : "inf";
    }
    // Negative zero compares equal to 0 and ends here too; RoundToSixDigits needs a finite value
    // above zero.
    if (r == 0) {
        return "0";
    }
    const SixDigits six = RoundToSixDigits(std::fabs(r));
    const std::array<char, 6>& digits = six.digits;
    const int exponent = six.exponent;

    std::string text;
    if (r < 0) {
        text.push_back('-');
    }
    // Expects text that contains a point, which stops the loop before it eats zeros of the integer
    // part: "100000." becomes "100000".
    const auto trimmed = [](std::string& s) {
        while (!s.empty() && s.back() == '0') {
            s.pop_back();
        }
        if (!s.empty() && s.back() == '.') {
            s.pop_back();
        }
    };
    // The exponent is the one after rounding, so 999999.5 has already become 100000 with exponent
    // 6 and is written "1e+006".
    if (exponent >= -4 && exponent < 6) {
        std::string plain;
        if (exponent >= 0) {
            // Digits 123450 with exponent 2 split into "123." and "450", trimmed to "123.45".
            const auto intDigits = static_cast<std::size_t>(exponent) + 1;
            plain.append(digits.data(), intDigits).push_back('.');
            plain.append(digits.data() + intDigits, digits.size() - intDigits);
        } else {
            plain = "0.";
            // Exponent -3 puts two zeros after the point: digits 123000 give "0.00123".
            plain.append(static_cast<std::size_t>(-exponent - 1), '0');
            plain.append(digits.data(), digits.size());
        }
        trimmed(plain);
        return text + plain;
    }
    std::string mantissa{digits[0], '.'};
    mantissa.append(digits.data() + 1, digits.size() - 1);
    trimmed(mantissa);
    text += mantissa;
    text.push_back('e');
    text.push_back(exponent < 0 ? '-' : '+');
    const int magnitude = exponent < 0 ? -exponent : exponent;
    // Three digits suffice, as a double's decimal exponent stays within -324 to 308; 7 is written
    // "007".
    const std::array<char, 3> expDigits{static_cast<char>('0' + magnitude / 100 % 10),
                                        static_cast<char>('0' + magnitude / 10 % 10),
                                        static_cast<char>('0' + magnitude % 10)};
    text.append(expDigits.data(), expDigits.size());
    return text;
}

std::string ConvertText(std::string_view inputText, const Unit& from, const Unit& to) {
    // Text without a number counts as 0 and is still converted, so differing offsets can give a
    // non-zero result.
    return FormatG(ConvertValue(ReadInputValue(inputText), from, to));
}

} // namespace mx
