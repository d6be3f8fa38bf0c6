#include "TestRun.h"

#include <QByteArray>

// Every test binary starts here, unless it asks for an X display of its own
// (XDisplayMain.cpp). gtest_discover_tests runs the binaries at build time
// without a display, so the offscreen platform is chosen before Qt starts.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return runTests(argc, argv);
}
