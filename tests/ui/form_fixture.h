// A fresh window over its own program state, shown on the offscreen platform.
#pragma once

#include "model/random_source.h"
#include "training/program_state.h"
#include "ui/chart/error_chart.h"
#include "ui/widgets/value_label.h"
#include "ui/window/unit1.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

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

    ProgramState state;
    ClockRandomSource random;
    std::unique_ptr<TForm1> form;
};
