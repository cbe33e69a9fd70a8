// "Ampliar gráfica": the error chart large, in a window of its own.
#pragma once

#include <QPointer>
#include <QWidget>

class ErrorChart;
class QShortcut;

// A top-level window, resizable, that shows the model of a chart through a
// view of its own: the same series, kept curves and events, live, zoomed and
// panned apart from the chart it came from, with the same context menu. Its
// texts grow with the window so that a room can read them. F11 makes it full
// screen and F11 or Esc leaves full screen. It deletes itself when closed;
// nothing of the chart it came from changes.
class LargeChartWindow : public QWidget {
    Q_OBJECT
public:
    // A view of `source`'s model, whose curve name and unit come with the
    // model, with the number format and the event marks as they are now,
    // titled "Gráfica — `caption`".
    LargeChartWindow(ErrorChart& source, const QString& caption, QWidget* parent);
    ~LargeChartWindow() override;

    ErrorChart* chart() const { return m_chart; }
    // The share of the window's height the axis numbers and the legend at least take.
    static constexpr double kTextShare = 0.025;
    // Shows the window, or raises it when it is up.
    void bringUp();
    // The chart's number format follows the source's, after a locale change too.
    void followNumberFormat();
    // F11: full screen, or back.
    void toggleFullScreen();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Fits the chart to the window and its texts to the window's height.
    void fitTexts();

    QPointer<ErrorChart> m_source;
    ErrorChart* m_chart = nullptr;
    QShortcut* m_leaveFullScreen = nullptr;
};
