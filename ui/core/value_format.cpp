// Three-decimal formatting rounded on decimal digits.
#include "ui/core/value_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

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

#if defined(__cpp_lib_to_chars)
char* WriteChars(char* first, char* last, double v, std::chars_format format, int precision)
{
    return std::to_chars(first, last, v, format, precision).ptr;
}
#else
// emscripten's libc++ 13 has no std::to_chars for double. Its C library (musl)
// prints the same digits with printf's %e, %g and %f, and a '.' in every locale.
char* WriteChars(char* first, char* last, double v, std::chars_format format, int precision)
{
    const char* spec = "%.*f";
    if (format == std::chars_format::scientific)
        spec = "%.*e";
    else if (format == std::chars_format::general)
        spec = "%.*g";
    const int written = std::snprintf(first, static_cast<std::size_t>(last - first), spec, precision, v);
    return first + std::clamp(written, 0, static_cast<int>(last - first) - 1);
}
#endif

// The text std::to_chars writes, with the separator in place of its '.'.
// std::to_chars never looks at the locale, unlike printf, which writes the
// C library's decimal point (a comma once a Spanish locale is set).
template <typename... Format>
std::string ToChars(double v, std::string_view separator, Format... format)
{
    std::array<char, 400> buffer{};  // the longest fixed text of a double, 309 digits, fits
    const char* const end = WriteChars(buffer.data(), buffer.data() + buffer.size(), v, format...);
    std::string text;
    for (const char* p = buffer.data(); p != end; ++p) {
        if (*p == '.')
            text += separator;
        else
            text += *p;
    }
    return text;
}

}  // namespace

std::string ValueFormat(double v, std::string_view separator)
{
    if (std::isnan(v))
        return "NAN";
    if (std::isinf(v))
        return v < 0 ? "-INF" : "INF";

    // The exact binary value rounded to 18 significant digits, ties to even:
    // "d.ddddddddddddddddde±x", read here without its point.
    const std::string scientific = ToChars(std::fabs(v), "", std::chars_format::scientific, kSignificant - 1);
    const std::size_t e = scientific.find('e');
    const std::string mantissa = scientific.substr(0, e);
    int exponent = 0;  // the first digit stands for 10^exponent
    const char* const exponentText = scientific.data() + e + 1;
    std::from_chars(exponentText + (*exponentText == '+' ? 1 : 0), scientific.data() + scientific.size(), exponent);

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

std::string PreciseFormat(double v, std::string_view separator)
{
    if (!std::isfinite(v))
        return ValueFormat(v, separator);
    return ToChars(v, separator, std::chars_format::general, 17);
}

std::string FixedFormat(double v, int decimals, std::string_view separator)
{
    if (!std::isfinite(v))
        return ValueFormat(v, separator);
    return ToChars(v, separator, std::chars_format::fixed, decimals);
}
