// Three-decimal formatting rounded on decimal digits.
#include "ui/value_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kSignificant = 18;
constexpr int kDecimals = 3;

// Adds one to a string of decimal digits, growing it on a carry out.
void Increment(std::string& digits)
{
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

}  // namespace

std::string ValueFormat(double v, std::string_view separator)
{
    if (std::isnan(v))
        return "NAN";
    if (std::isinf(v))
        return v < 0 ? "-INF" : "INF";

    // printf rounds the exact binary value to 18 significant digits, ties to even.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", kSignificant - 1, std::fabs(v));
    std::string mantissa;
    const char* p = buffer;
    for (; *p != 'e'; ++p)
        if (*p != '.')
            mantissa += *p;
    const int exponent = std::atoi(p + 1);  // the first digit stands for 10^exponent

    // The digits kept are those worth 10^-3 or more; the next one rounds them.
    const int kept = exponent + 1 + kDecimals;
    std::string scaled;  // |v| * 1000, rounded, as decimal digits
    bool roundUp = false;
    if (kept <= 0) {
        scaled = "0";
        roundUp = kept == 0 && mantissa[0] >= '5';
    } else if (kept >= kSignificant) {
        scaled = mantissa + std::string(static_cast<std::size_t>(kept - kSignificant), '0');
    } else {
        scaled = mantissa.substr(0, static_cast<std::size_t>(kept));
        roundUp = mantissa[static_cast<std::size_t>(kept)] >= '5';
    }
    if (roundUp)
        Increment(scaled);

    // Without leading zeros, but with at least one digit before the separator.
    const auto significant = std::min(scaled.find_first_not_of('0'), scaled.size());
    const std::string_view digits = std::string_view(scaled).substr(significant);
    if (digits.empty()) {
        std::string zero(1, '0');
        zero += separator;
        zero.append(kDecimals, '0');
        return zero;
    }

    std::string text;
    if (std::signbit(v))
        text += '-';
    if (digits.size() <= kDecimals)
        text += '0';
    else
        text += digits.substr(0, digits.size() - kDecimals);
    text += separator;
    if (digits.size() < kDecimals)
        text.append(kDecimals - digits.size(), '0');
    text += digits.substr(digits.size() > kDecimals ? digits.size() - kDecimals : 0);
    return text;
}
