// The window's number texts, over the locale-free formats of value_format.h.
#include "ui/widgets/number_format.h"

#include "ui/core/value_format.h"

#include <QLocale>

NumberFormat NumberFormat::fromLocale()
{
    // The default locale is the user's own unless the application set another.
    const QString point = QLocale().decimalPoint();
    return NumberFormat(point.size() == 1 ? point : QStringLiteral("."));
}

QString NumberFormat::value(double v) const
{
    return QString::fromStdString(ValueFormat(v, m_utf8));
}

QString NumberFormat::precise(double v) const
{
    return QString::fromStdString(PreciseFormat(v, m_utf8));
}

QString NumberFormat::rate(double r) const
{
    QString text = value(r);
    if (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    return text;
}

QString NumberFormat::fixed(double v, int decimals) const
{
    return QString::fromStdString(FixedFormat(v, decimals, m_utf8));
}

QString NumberFormat::shortest(double v) const
{
    // QString::number is locale-free: it always writes a point.
    return QString::number(v).replace(QLatin1Char('.'), m_separator);
}

QString NumberFormat::grouped(std::int64_t n)
{
    // Four digits stay together, as Spanish writes them: 1676, but 12 345.
    QString digits = QString::number(n);
    if (n > -kGroupedFrom && n < kGroupedFrom)
        return digits;
    const qsizetype sign = n < 0 ? 1 : 0;
    for (qsizetype at = digits.size() - 3; at > sign; at -= 3)
        digits.insert(at, QLatin1Char(' '));
    return digits;
}
