// The chart as an image and as text on the clipboard.
#include "ui/chart/chart_copy.h"

#include "ui/chart/chart_style.h"
#include "ui/chart/error_chart.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPixmap>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::int64_t kRowsPerCheck = 2048;  // rows written between two looks at the clock

}  // namespace

CurveCopy::CurveCopy(QObject* parent) : QObject(parent)
{
    m_timer.setInterval(0);
    connect(&m_timer, &QTimer::timeout, this, &CurveCopy::slice);
}

void CurveCopy::start(CurveTable table)
{
    m_table.emplace(std::move(table));
    m_next = 0;
    m_slices = 0;
    m_longestUs = 0;
    m_text.clear();
    // Reserved once, so that the text never moves while it grows: a move of
    // hundreds of megabytes would stall a frame. Pages the text never
    // reaches are never touched.
    std::string header;
    m_table->writeHeader(header);
    const auto bound = static_cast<std::size_t>(m_table->rows()) * m_table->maxLineLength() + header.size();
    m_text.reserve(static_cast<qsizetype>(bound));
    m_text += QString::fromUtf8(header);
    m_timer.start();
}

void CurveCopy::slice()
{
    if (!m_table) {
        m_timer.stop();
        return;
    }
    QElapsedTimer clock;
    clock.start();
    std::string chunk;
    const std::int64_t rows = m_table->rows();
    while (m_next < rows && clock.elapsed() < kSliceMs) {
        const std::int64_t end = std::min(rows, m_next + kRowsPerCheck);
        chunk.clear();
        m_table->writeRows(m_next, end, chunk);
        m_text += QString::fromUtf8(chunk);
        m_next = end;
    }
    ++m_slices;
    m_longestUs = std::max<std::int64_t>(m_longestUs, clock.nsecsElapsed() / 1000);
    if (m_next < rows)
        return;
    m_timer.stop();
    m_table.reset();
    QGuiApplication::clipboard()->setText(std::exchange(m_text, QString()));
    emit finished();
}

void ErrorChart::copyImage()
{
    // Painted afresh at kCopyScale times the screen's ratio or more, so that
    // lines and texts are as crisp as on screen at a size fit to print; and
    // as SVG beside it, for documents that take drawings.
    const qreal ratio = copyRatio();
    QImage image(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(ChartStyle::background(palette()).color());
    // The frame of the keyboard's focus belongs to the screen, not to the picture.
    m_paintingCopy = true;
    render(&image);
    m_paintingCopy = false;
    image.setDevicePixelRatio(1);
    auto* data = new QMimeData;
    data->setImageData(image);
    data->setData(QStringLiteral("image/svg+xml"), svgPicture());
    QGuiApplication::clipboard()->setMimeData(data);
}

qreal ErrorChart::copyRatio() const
{
    if (width() <= 0 || height() <= 0)
        return 1;
    qreal ratio = kCopyScale * devicePixelRatioF();
    // As large as fits the size asked for, keeping the chart's proportions.
    const QSize wanted = m_copySize ? m_copySize() : QSize();
    if (!wanted.isEmpty())
        ratio = std::max(
            ratio,
            std::min(static_cast<qreal>(wanted.width()) / width(), static_cast<qreal>(wanted.height()) / height()));
    // A picture of a huge screen stays within what a clipboard takes.
    return std::min(ratio, static_cast<qreal>(kCopyMaxSide) / std::max(width(), height()));
}

void ErrorChart::copyData()
{
    const KeptCurves& kept = m_model->keptCurves();
    if (m_model->series().empty() && kept.empty())
        return;
    // Kept copies of every curve: points that come in meanwhile, a clear or
    // "Quitar curvas" leave the copy as it was asked for.
    std::vector<CurveTable::Column> columns;
    columns.push_back({QStringLiteral("Actual").toStdString(), m_model->series().kept()});
    for (const KeptCurve& curve : kept.curves())
        columns.push_back({curve.name, curve.series.kept()});
    if (!m_copy)
        m_copy = new CurveCopy(this);
    m_copy->start(CurveTable(std::move(columns), m_format.separator().toStdString()));
}

bool ErrorChart::isCopyingData() const
{
    return m_copy && m_copy->running();
}
