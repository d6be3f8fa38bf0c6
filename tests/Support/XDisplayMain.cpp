#include "TestRun.h"
#include "XDisplay.h"

#include "Platform/Desktop/XvfbServer.h"

#include <QByteArray>

#include <cstring>
#include <memory>

namespace {

QString g_missing;

bool listsTestsOnly(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--gtest_list_tests") == 0)
            return true;
    return false;
}

} // namespace

QString XDisplay::missing()
{
    return g_missing;
}

// The binary starts an X server of its own and runs on it, so tests run side
// by side never share a display. Listing the tests (as the build does) needs
// none; where no server starts, the tests run offscreen and skip.
int main(int argc, char** argv)
{
    std::unique_ptr<XvfbServer> server;
    if (listsTestsOnly(argc, argv)) {
        g_missing = QStringLiteral("only listing the tests");
    } else {
        server = std::make_unique<XvfbServer>();
        if (server->display().isEmpty())
            g_missing = QStringLiteral("no X display could start (Xvfb is missing or did not answer)");
    }
    if (g_missing.isEmpty()) {
        qputenv("DISPLAY", server->display().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
        qunsetenv("WAYLAND_DISPLAY");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    return runTests(argc, argv);
}
