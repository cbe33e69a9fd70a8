// Start-up: the application, the program's state and its one window.
#include "model/random_source.h"
#include "training/program_state.h"
#include "ui/platform/platform_window.h"
#include "ui/widgets/qt_texts.h"
#include "ui/window/unit1.h"

#include <QApplication>
#if defined(__EMSCRIPTEN__)
#include <QFontDatabase>
#endif
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    InstallSpanishQtTexts(app);
#if defined(__EMSCRIPTEN__)
    // A page has no system fonts: the window's font is a resource of the program.
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/LiberationSans-Regular.ttf"));
    QFontDatabase::addApplicationFont(QStringLiteral(":/fonts/LiberationSans-Bold.ttf"));
#endif
    static ProgramState state;
    static ClockRandomSource random;
    TForm1 Form1(state, random);
#if defined(__EMSCRIPTEN__)
    // Tooltips and popups take the application's font, which in a page is Qt's
    // own default and larger than the window's: there they take the window's.
    QApplication::setFont(Form1.font());
#endif
    MatchDesktopWindow(Form1);
    Form1.show();
    return QApplication::exec();
}
