// Runs the window tests inside one QApplication on Qt's offscreen platform.
#include "ui/widgets/qt_texts.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstring>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    // Wine hands a Windows program no environment variable whose name starts
    // with QT_, so there the scale factor comes as --qt-scale-factor=F.
    const char* const scaleOption = "--qt-scale-factor=";
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], scaleOption, std::strlen(scaleOption)) == 0)
            qputenv("QT_SCALE_FACTOR", argv[i] + std::strlen(scaleOption));
    QApplication app(argc, argv);
    // As the program does; a window test checks that the texts are there.
    InstallSpanishQtTexts(app);
    return RUN_ALL_TESTS();
}
