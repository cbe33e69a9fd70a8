// Runs the window tests inside one QApplication on Qt's offscreen platform.
#include "ui/widgets/qt_texts.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // As the program does; a window test checks that the texts are there.
    InstallSpanishQtTexts(app);
    return RUN_ALL_TESTS();
}
