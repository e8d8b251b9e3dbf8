// Test entry: one application object under Qt's offscreen platform unless a display is asked for.
#include "window/app/toolkit/TApplication.h"

#include <QTemporaryDir>
#include <QTemporaryFile>
#include <gtest/gtest.h>

namespace {

// The offscreen screens the window tests open on: the first, primary, holds the window at 100 %
// with room to spare; the others are as small as projectors and scaled-up screens make them.
constexpr const char* kScreens = R"({
    "windowFrameMargins": true,
    "screens": [
        {"name": "desk", "x": 0, "y": 0, "width": 2560, "height": 1600},
        {"name": "projector", "x": 2560, "y": 0, "width": 1024, "height": 768},
        {"name": "narrow", "x": 3584, "y": 0, "width": 1002, "height": 1200},
        {"name": "tripled", "x": 4586, "y": 0, "width": 533, "height": 400}
    ]
})";

} // namespace

int main(int argc, char** argv)
{
    QTemporaryFile screens;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        if (screens.open() && screens.write(kScreens) > 0 && screens.flush())
            qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens.fileName()));
        else
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The remembered choices the tests make go to a folder of their own, never to the user's.
    QTemporaryDir config;
    if (config.isValid())
        qputenv("XDG_CONFIG_HOME", config.path().toLocal8Bit());
    ::testing::InitGoogleTest(&argc, argv);
    TApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
