// A fresh window over its own program state, shown on the offscreen platform.
#pragma once

#include "model/random_source.h"
#include "training/program_state.h"
#include "ui/chart/error_chart.h"
#include "ui/widgets/value_label.h"
#include "ui/window/unit1.h"

#include <QAccessible>
#include <QBackingStore>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <qpa/qplatformbackingstore.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

// The chart alone painted afresh at pixel ratio `dpr`, on green, so that a
// pixel it leaves unpainted shows.
inline QImage RenderChart(ErrorChart& chart, qreal dpr)
{
    QImage image(chart.size() * dpr, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::green);
    image.setDevicePixelRatio(dpr);
    chart.render(&image);
    return image;
}

// A failing check shows a QString as its text, not as its bytes.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// What a screen reader that asks hears of `object`: its text `t`, read through
// its accessible interface as the reader reads it.
inline QString ReaderText(QObject* object, QAccessible::Text t)
{
    const QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(t) : QStringLiteral("<no accessible interface>");
}

class FormTest : public testing::Test {
protected:
    FormTest() : form(std::make_unique<TForm1>(state, random))
    {
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    ~FormTest() override
    {
        form->Timer1->stop();
        form->Timer2->stop();
    }

    // A label's caption; a value label's newest one, which it shows at the next frame.
    QString caption(const char* name) const
    {
        const auto* label = form->findChild<QLabel*>(QString::fromLatin1(name));
        if (const auto* value = qobject_cast<const ValueLabel*>(label))
            return value->caption();
        return label ? label->text() : QStringLiteral("<no label %1>").arg(QString::fromLatin1(name));
    }

    static void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // Moves a track bar the way the keyboard or a drag does, one value at a time.
    static void slide(QSlider* slider, int value)
    {
        slider->setFocus();
        while (slider->value() != value)
            QTest::keyClick(slider, slider->value() < value ? Qt::Key_Right : Qt::Key_Left);
    }

    // Lets the event loop run until `done` holds or the time runs out.
    static bool waitFor(const std::function<bool()>& done, int timeoutMs = 5000)
    {
        QElapsedTimer clock;
        clock.start();
        while (!done()) {
            if (clock.elapsed() > timeoutMs)
                return false;
            QTest::qWait(1);
        }
        return true;
    }

    std::int64_t points() const { return form->Chart1->series().size(); }

    // Whether the chart in the window's own buffer, as the frames so far left
    // it, is what painting the whole chart afresh gives.
    testing::AssertionResult chartBufferShowsTheWholeChart() const
    {
        const qreal dpr = form->devicePixelRatioF();
        const QPointF at = QPointF(form->Chart1->mapTo(form.get(), QPoint(0, 0))) * dpr;
        if (at != at.toPoint())
            return testing::AssertionFailure() << "the chart does not start on a whole device pixel";
        const QImage window =
            form->backingStore()->handle()->toImage().copy(QRect(at.toPoint(), form->Chart1->size() * dpr));
        const QImage whole = form->Chart1->grab().toImage().convertToFormat(window.format());
        if (window != whole)
            return testing::AssertionFailure() << "the window's buffer differs from the chart painted afresh";
        return testing::AssertionSuccess();
    }

    ProgramState state;
    ClockRandomSource random;
    std::unique_ptr<TForm1> form;
};
