// The program's number texts: the three-decimal "0.000" of every caption, and
// the longer forms of the hover texts. None depends on the C library's locale.
#pragma once

#include <string>
#include <string_view>

// At least one integer digit, exactly three decimals, no grouping, a leading
// minus for negative values. The value is first taken to 18 significant
// digits (ties to even) and that digit string is rounded at the third decimal
// half away from zero. A value that rounds to zero never shows a sign.
// `separator` is the decimal separator, UTF-8.
std::string ValueFormat(double v, std::string_view separator = ".");

// v to 17 significant digits, as printf's "%.17g" writes it in the C locale:
// enough to tell any two doubles apart.
std::string PreciseFormat(double v, std::string_view separator = ".");

// v with exactly `decimals` decimals, as printf's "%.*f" writes it in the C locale.
std::string FixedFormat(double v, int decimals, std::string_view separator = ".");
