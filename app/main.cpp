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
#if defined(Q_OS_WIN)
#include <windows.h>
#endif

#if defined(Q_OS_WIN)
namespace {

QtMessageHandler g_qtHandler = nullptr;

// A window program has no console: a message that ends the program (Qt's
// missing platform plugin, say) is shown in a message box before it does.
// The others go, as Qt sends them, to the debugger's output.
void ShowFatalMessages(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        const QString text = QStringLiteral("El programa no puede continuar:\n\n") + message;
        MessageBoxW(nullptr, reinterpret_cast<const wchar_t*>(text.utf16()), L"Perceptrón Multicapa: error",
                    MB_OK | MB_ICONERROR);
    }
    if (g_qtHandler)
        g_qtHandler(type, context, message);
}

}  // namespace
#endif

int main(int argc, char* argv[])
{
#if defined(Q_OS_WIN)
    g_qtHandler = qInstallMessageHandler(ShowFatalMessages);
#endif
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
