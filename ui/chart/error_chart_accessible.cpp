// The accessible interface of the error chart.
#include "ui/chart/error_chart_accessible.h"

#include "ui/chart/error_chart.h"

// Answers accessibility queries about a chart by asking the chart itself for its description at
// each request and leaving every other text to the base class.
ErrorChartAccessible::ErrorChartAccessible(ErrorChart* chart) : QAccessibleWidget(chart)
{
}

QAccessibleInterface* ErrorChartAccessible::create(const QString& className, QObject* object)
{
    // The cast below is valid only for this class name.
    if (className != QLatin1String("ErrorChart"))
        return nullptr;
    return new ErrorChartAccessible(static_cast<ErrorChart*>(object));
}

QString ErrorChartAccessible::text(QAccessible::Text t) const
{
    if (t == QAccessible::Description)
        return static_cast<const ErrorChart*>(widget())->spokenDescription();
    return QAccessibleWidget::text(t);
}
