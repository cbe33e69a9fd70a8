// Tab-separated lines of the chart's curves.
#include "ui/core/curve_table.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::size_t kNumberChars = 32;  // the longest double or integer to_chars writes, with room to spare

#if defined(__cpp_lib_to_chars)
// The shortest text that reads back as v.
char* ShortestChars(char* first, char* last, double v)
{
    return std::to_chars(first, last, v).ptr;  // the buffer fits every double
}
#else
// emscripten's libc++ 13 has no std::to_chars for double: the fewest of
// printf's %g digits that read back as v, with musl's '.' in every locale.
char* ShortestChars(char* first, char* last, double v)
{
    const auto size = static_cast<std::size_t>(last - first);
    int written = 0;
    for (int precision = 1; precision <= 17; ++precision) {
        written = std::snprintf(first, size, "%.*g", precision, v);
        if (std::strtod(first, nullptr) == v || !std::isfinite(v))
            break;
    }
    return first + std::clamp(written, 0, static_cast<int>(size) - 1);
}
#endif

// v as the shortest text that reads back as v, its point replaced by `separator`.
void AppendValue(double v, const std::string& separator, std::string& out)
{
    char buffer[kNumberChars];
    const char* end = ShortestChars(buffer, buffer + kNumberChars, v);
    for (const char* c = buffer; c != end; ++c) {
        if (*c == '.')
            out += separator;
        else
            out += *c;
    }
}

}  // namespace

CurveTable::CurveTable(std::vector<Column> columns, std::string separator)
    : m_columns(std::move(columns)), m_separator(std::move(separator))
{
    for (const Column& column : m_columns)
        m_rows = std::max(m_rows, column.series.size());
}

void CurveTable::writeHeader(std::string& out) const
{
    out += "Punto";
    for (const Column& column : m_columns) {
        out += '\t';
        out += column.name;
    }
    out += '\n';
}

void CurveTable::writeRows(std::int64_t begin, std::int64_t end, std::string& out) const
{
    char buffer[kNumberChars];
    for (std::int64_t i = begin; i < end; ++i) {
        const auto [last, error] = std::to_chars(buffer, buffer + kNumberChars, i);
        (void)error;
        out.append(buffer, last);
        for (const Column& column : m_columns) {
            out += '\t';
            if (i < column.series.size())
                AppendValue(column.series.at(i), m_separator, out);
        }
        out += '\n';
    }
}

std::size_t CurveTable::maxLineLength() const
{
    // The longest a shortest double can be: "-2.2250738585072014e-308".
    constexpr std::size_t kLongestValue = 24;
    std::size_t digits = 1;
    for (std::int64_t n = m_rows - 1; n >= 10; n /= 10)
        ++digits;
    return digits + 1 + m_columns.size() * (1 + kLongestValue - 1 + m_separator.size());
}
