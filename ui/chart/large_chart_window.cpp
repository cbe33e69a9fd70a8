// "Ampliar gráfica": the large view's window, its keys and its texts' size.
#include "ui/chart/large_chart_window.h"

#include "ui/chart/chart_events.h"
#include "ui/chart/error_chart.h"

#include "ui/widgets/announcer.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeySequence>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// The window's first size: about the chart's proportions, and at most this
// share of the screen's free area, so that it opens whole at any scale.
constexpr QSize kFirstSize(960, 620);
constexpr double kFirstScreenShare = 0.85;

}  // namespace

LargeChartWindow::LargeChartWindow(ErrorChart& source, const QString& caption, QWidget* parent)
    : QWidget(parent, Qt::Window), m_source(&source)
{
    setObjectName(QStringLiteral("LargeChartWindow"));
    setWindowTitle(QStringLiteral("Gráfica — ") + caption);
    setAttribute(Qt::WA_DeleteOnClose);
    m_chart = new ErrorChart(QStringLiteral("LargeChart"), QRect(QPoint(0, 0), kFirstSize), this, source.sharedModel());
    m_chart->setNumberFormat(source.numberFormat());
    m_chart->eventMarks()->setNumberFormat(source.numberFormat());
    m_chart->eventMarks()->setShown(source.eventMarks()->isShown());
    m_chart->setFont(source.font());
    const QScreen* screen = source.screen() ? source.screen() : QGuiApplication::primaryScreen();
    resize(screen ? kFirstSize.boundedTo(screen->availableGeometry().size() * kFirstScreenShare) : kFirstSize);
    setFocusProxy(m_chart);
    // Its menus are told to a screen reader here, as the main window's are there.
    new Announcer(this);

    auto* fullScreen = new QShortcut(QKeySequence(Qt::Key_F11), this);
    connect(fullScreen, &QShortcut::activated, this, &LargeChartWindow::toggleFullScreen);
    // Esc means something only in full screen: elsewhere it stays the chart's and its menus'.
    m_leaveFullScreen = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    m_leaveFullScreen->setEnabled(false);
    connect(m_leaveFullScreen, &QShortcut::activated, this, &LargeChartWindow::toggleFullScreen);
    fitTexts();
}

LargeChartWindow::~LargeChartWindow() = default;

void LargeChartWindow::bringUp()
{
    if (isMinimized())
        setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
    m_chart->setFocus();
}

void LargeChartWindow::followNumberFormat()
{
    if (!m_source)
        return;
    m_chart->setNumberFormat(m_source->numberFormat());
}

void LargeChartWindow::toggleFullScreen()
{
    if (isFullScreen())
        showNormal();
    else
        showFullScreen();
}

void LargeChartWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange)
        m_leaveFullScreen->setEnabled(isFullScreen());
    // The main window reads the new locale's separator as the same change
    // reaches it: taken from its chart once it has.
    if (event->type() == QEvent::LocaleChange)
        QTimer::singleShot(0, this, &LargeChartWindow::followNumberFormat);
    QWidget::changeEvent(event);
}

void LargeChartWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitTexts();
}

void LargeChartWindow::fitTexts()
{
    m_chart->setGeometry(rect());
    // The smallest pixel size whose line is at least the share of the
    // window's height, and never smaller than the source chart's text.
    const int want = static_cast<int>(std::ceil(kTextShare * height()));
    QFont font = m_chart->font();
    int pixels = std::max(want, m_source ? m_source->font().pixelSize() : want);
    font.setPixelSize(std::max(1, pixels));
    while (QFontMetrics(font).height() < want)
        font.setPixelSize(++pixels);
    if (font != m_chart->font())
        m_chart->setFont(font);
    m_chart->setSmallTextPixels(pixels);
}
