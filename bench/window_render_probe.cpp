// The window in its start state drawn on the offscreen platform into a PNG, to
// set beside the browser edition's screenshot of the same state.
//   window_render_probe FILE.png
#include "probe_support.h"

#include "model/random_source.h"
#include "training/program_state.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: window_render_probe FILE.png\n");
        return 2;
    }
    UseOffscreenPlatformByDefault();
    QApplication app(argc, argv);
    ProgramState state;
    ClockRandomSource random;
    TForm1 form(state, random);
    if (!Open(form))
        return 1;
    RunFor(200);
    return form.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
