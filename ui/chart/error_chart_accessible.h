// What screen readers are told about the error chart.
#pragma once

#include <QAccessibleWidget>

class ErrorChart;

// The chart is heard by its title and, as its description, what it shows now
// (ErrorChart::spokenDescription), read when asked: a reader that asks hears
// the newest point, and nothing is sent to it while points pour in.
class ErrorChartAccessible : public QAccessibleWidget {
public:
    explicit ErrorChartAccessible(ErrorChart* chart);

    // The factory for QAccessible::installFactory.
    static QAccessibleInterface* create(const QString& className, QObject* object);

    QString text(QAccessible::Text t) const override;
};
