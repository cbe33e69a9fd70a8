// The program as app/main.cpp starts it, but with an output bias so far below
// zero that the first forward pass overflows the sigmoid: "Evaluar" or a
// backpropagation tick then shows the error box at once.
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
    state.net.u0 = -1e6;
    static ClockRandomSource random;
    TForm1 Form1(state, random);
    Form1.show();
    return QApplication::exec();
}
