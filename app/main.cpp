// Start-up: the application, the program's state and its one window.
#include "model/random_source.h"
#include "training/program_state.h"
#include "ui/widgets/qt_texts.h"
#include "ui/window/unit1.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    InstallSpanishQtTexts(app);
    static ProgramState state;
    static ClockRandomSource random;
    TForm1 Form1(state, random);
    Form1.show();
    return QApplication::exec();
}
