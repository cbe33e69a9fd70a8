// How the window writes every number it shows.
#pragma once

#include <QString>

#include <cstdint>
#include <string>
#include <utility>

// The window's numbers with the decimal separator of the user's locale, never
// through the C library's locale. The window owns one and hands it to the
// widgets that write numbers; a copy is as good as the original.
class NumberFormat {
public:
    explicit NumberFormat(QString separator = QStringLiteral("."))
        : m_separator(std::move(separator)), m_utf8(m_separator.toStdString())
    {
    }

    // The first character of the default locale's decimal point, "." when it is not one character.
    static NumberFormat fromLocale();

    const QString& separator() const { return m_separator; }
    bool operator==(const NumberFormat&) const = default;

    // Three decimals, the value labels' "0,500".
    QString value(double v) const;
    // 17 significant digits, enough to tell any two doubles apart: "0,10000000000000001".
    QString precise(double v) const;
    // A learning rate: two decimals, three where the rate has a third: "0,50", "0,525".
    QString rate(double r) const;
    // Exactly `decimals` decimals: "1000,0".
    QString fixed(double v, int decimals) const;
    // The shortest text that reads back as v: the chart's axis labels, "2,5".
    QString shortest(double v) const;
    // A count or running number in groups of three digits from five digits on:
    // "1676", "3 400 000". The chart writes every point number this way.
    static QString grouped(std::int64_t n);
    static constexpr std::int64_t kGroupedFrom = 10'000;  // the first number grouped() splits

private:
    QString m_separator;
    std::string m_utf8;  // the separator as the formats of value_format.h take it
};
