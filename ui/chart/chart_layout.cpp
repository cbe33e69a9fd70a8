// The error chart's layout: measured once per size, font, separator and label width.
#include "ui/chart/chart_layout.h"

#include "ui/chart/chart_texts.h"
#include "ui/core/y_scale.h"

#include <QFontMetrics>

#include <algorithm>

ChartGeometry ChartLayout::measure(QSize size, const QFont& font, const NumberFormat& format) const
{
    // The axis with no points in view sets the least room, in every mode.
    return {size, QFontMetrics(font), YAxisLabels(YScale::fixed(), format), m_labelWidth};
}

const ChartGeometry& ChartLayout::fit(QSize size, const QFont& font, const NumberFormat& format)
{
    if (!fits(size)) {
        m_geometry = measure(size, font, format);
        m_valid = true;
    }
    return m_geometry;
}

const QStringList& ChartLayout::yLabels(const YScale& scale, const QFont& font, const NumberFormat& format)
{
    if (m_labelsValid && scale == m_labelsScale)
        return m_labels;
    m_labelsScale = scale;
    m_labels = YAxisLabels(scale, format);
    m_labelsValid = true;
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString& label : m_labels)
        widest = std::max(widest, metrics.horizontalAdvance(label));
    if (widest > m_labelWidth) {
        m_labelWidth = widest;
        m_valid = false;
    }
    return m_labels;
}

void ChartLayout::resetLabelWidth()
{
    m_labelWidth = 0;
    invalidate();
}

XLabelTexts& ChartLayout::xTexts(const QFont& font)
{
    m_xTexts.setFont(font);
    return m_xTexts;
}
