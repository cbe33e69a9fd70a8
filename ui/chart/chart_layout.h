// The error chart's layout kept from frame to frame: its geometry and the horizontal axis' texts.
#pragma once

#include "ui/chart/chart_axes.h"
#include "ui/chart/chart_geometry.h"
#include "ui/core/y_scale.h"
#include "ui/widgets/number_format.h"

#include <QFont>
#include <QSize>
#include <QStringList>

// The geometry of a chart at its size, font and separator, with room on the
// left for the widest vertical axis label it has shown since its axis mode
// was chosen, and never less than the labels of the axis with no points in
// view: the plot only ever narrows for wider labels, so that it stays put
// while the labels come and go with the view.
class ChartLayout {
public:
    // The geometry for `size`, `font` and `format`, measured again only when one of them changed.
    const ChartGeometry& fit(QSize size, const QFont& font, const NumberFormat& format);
    // The same without keeping it, for a chart that has not laid itself out since.
    ChartGeometry measure(QSize size, const QFont& font, const NumberFormat& format) const;
    bool fits(QSize size) const { return m_valid && m_geometry.size() == size; }
    const ChartGeometry& geometry() const { return m_geometry; }
    // The labels of `scale` in `format`, with room for them in `font`: written
    // and measured again only for another scale, font or separator, and the
    // geometry measured again at the next fit when they are wider.
    const QStringList& yLabels(const YScale& scale, const QFont& font, const NumberFormat& format);
    // After a font or separator change: measured afresh.
    void invalidate()
    {
        m_valid = false;
        m_labelsValid = false;
    }
    // After an axis mode change: room for the new mode's labels only.
    void resetLabelWidth();
    // The horizontal axis' numbers in `font`.
    XLabelTexts& xTexts(const QFont& font);

private:
    ChartGeometry m_geometry;
    bool m_valid = false;
    int m_labelWidth = 0;  // the widest label shown in this axis mode
    YScale m_labelsScale = YScale::fixed();
    QStringList m_labels;  // of m_labelsScale
    bool m_labelsValid = false;
    XLabelTexts m_xTexts;
};
