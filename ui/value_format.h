// The one text format of every number the window shows: "0.000".
#pragma once

#include <string>
#include <string_view>

// At least one integer digit, exactly three decimals, no grouping, a leading
// minus for negative values. The value is first taken to 18 significant
// digits (ties to even) and that digit string is rounded at the third decimal
// half away from zero. A value that rounds to zero never shows a sign.
// `separator` is the decimal separator, UTF-8.
std::string ValueFormat(double v, std::string_view separator = ".");
