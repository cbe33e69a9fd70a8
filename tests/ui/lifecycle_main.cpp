// Start-up and shut-down: open the window, train with both trainers for two
// seconds, close it. Run under LeakSanitizer it shows what the program leaks.
#include "model/random_source.h"
#include "training/program_state.h"
#include "ui/chart/error_chart.h"
#include "ui/window/unit1.h"

#include <QApplication>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    static ProgramState state;
    static ClockRandomSource random;
    TForm1 form(state, random);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form))
        return 1;
    form.TrackBar1->setValue(1);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QTest::mouseClick(form.Button2, Qt::LeftButton);
    QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
    QTest::mouseClick(form.SpeedButton2, Qt::LeftButton);
    QTimer::singleShot(2000, &form, &QWidget::close);
    const int code = QApplication::exec();
    const bool trained = form.Chart1->series().size() > 0;
    return code == 0 && trained ? 0 : 1;
}
