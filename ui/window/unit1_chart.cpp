// The window's error chart: what feeds its model, and "Ampliar gráfica", its large view.
#include "ui/chart/chart_events.h"
#include "ui/chart/error_chart.h"
#include "ui/chart/large_chart_window.h"
#include "ui/inspection/inspection_layer.h"
#include "ui/window/unit1.h"

#include <QKeySequence>
#include <QShortcut>

void TForm1::createChart()
{
    Chart1 = new ErrorChart(QStringLiteral("Chart1"), {528, 16, 361, 233}, this);
    Chart1->model().setEvents(&m_session.events());
    connect(this, &TForm1::handled, Chart1->eventMarks(), &ChartEventMarks::refresh);
    Chart1->setCurveName([this] { return curveName(); });
    Chart1->setCurveUnit([this] { return m_curveSources.unit(); });
    Chart1->setEnlarge([this] { showLargeChart(); });
    // While the large view is open, a copied picture is as large as it.
    Chart1->setCopySize(
        [this] { return m_largeChart ? m_largeChart->size() * m_largeChart->devicePixelRatio() : QSize(); });
    // F9 beside the trainers' F7 and F8, and no platform's key for anything else.
    connect(new QShortcut(QKeySequence(Qt::Key_F9), this), &QShortcut::activated, this, &TForm1::showLargeChart);
}

void TForm1::showLargeChart()
{
    if (!m_largeChart) {
        m_largeChart = new LargeChartWindow(*Chart1, windowTitle(), this);
        connect(this, &TForm1::handled, m_largeChart->chart()->eventMarks(), &ChartEventMarks::refresh);
        // The space bar and the digits tell there what they tell on the window's chart.
        m_inspection->answerChartKeys(m_largeChart->chart());
    }
    m_largeChart->bringUp();
}

LargeChartWindow* TForm1::largeChart() const
{
    return m_largeChart;
}
