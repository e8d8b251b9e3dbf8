// Entry of the end-to-end tests. The tests' own picture work needs no screen; the programs under
// test get the X server of each test's desktop instead.
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Qt wants a private runtime folder; a test run may have none.
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") && runtime.isValid())
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    char platform[] = "-platform";
    char offscreen[] = "offscreen";
    char* qtArguments[] = {argv[0], platform, offscreen, nullptr};
    int qtCount = 3;
    QGuiApplication application(qtCount, qtArguments);
    return RUN_ALL_TESTS();
}
