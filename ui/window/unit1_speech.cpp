// What the window tells a screen reader: the sentences of its handlers, and a
// running trainer's progress, composed in ui/core/spoken_text.
#include "ui/chart/error_chart.h"
#include "ui/core/spoken_text.h"
#include "ui/inspection/inspection_layer.h"
#include "ui/window/unit1.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

void TForm1::tell(const std::string& sentence) const
{
    m_inspection->tell(QString::fromStdString(sentence));
}

QString TForm1::progressText(const QWidget* askedOn) const
{
    const bool asked = askedOn != nullptr;
    const std::array<bool, 2> running = {Timer1->isActive(), Timer2->isActive()};
    if (!running[0] && !running[1] && !asked)
        return {};
    const std::array<const char*, 2> names = {"Retropropagación", "Algoritmo genético"};
    for (std::size_t i = 0; i < running.size(); ++i)
        if (running[i] && m_failing[i])
            return QString::fromStdString(spoken::Failing(names[i], m_failure));
    std::string who = "Detenido";
    if (running[0] && running[1])
        who = "Retropropagación y algoritmo genético";
    else if (running[0] || running[1])
        who = names[running[0] ? 0 : 1];
    const ErrorSeries& points = Chart1->series();
    const double last = points.empty() ? 0.0 : points.at(points.size() - 1);
    QString text = QString::fromStdString(spoken::Progress(who, points.size(), last, separator()));
    // Asked on a zoomed chart: what the mouse reads at the view's right edge.
    const auto* chart = qobject_cast<const ErrorChart*>(askedOn);
    const VisibleRange& view = (chart ? chart : Chart1)->visibleRange();
    const std::int64_t end = std::min(view.last(), points.size() - 1);
    if (asked && !view.isFull() && end >= 0)
        text += QStringLiteral("; al final de la vista, X = %1, Y = %2")
                    .arg(NumberFormat::grouped(end), m_format.value(points.at(end)));
    return text;
}

void TForm1::tellBackpropStep() const
{
    // The tick loaded its pattern into the inputs, and its output before the update into y.
    const NetworkState& net = m_session.state().net;
    const int pattern = 1 + static_cast<int>(net.x1) + 2 * static_cast<int>(net.x2);
    const ErrorSeries& points = Chart1->series();
    const double epoch = pattern == TrainingSet::kCount && !points.empty() ? points.at(points.size() - 1) : -1.0;
    tell(spoken::BackpropStep(pattern, std::abs(net.s - net.y), epoch, separator()));
}

void TForm1::tellGeneration() const
{
    const ErrorSeries& points = Chart1->series();
    if (!points.empty())
        tell(spoken::Generation(points.at(points.size() - 1), separator()));
}
