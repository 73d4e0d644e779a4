#pragma once

#include <cstdio>

#include <QApplication>
#include <QtTest>

#include "support/xserver/xscreen.h"
#include "support/xserver/xtestserver.h"

// QTEST_MAIN for a test that runs on an X server of its own: the lane CTest gives (KORVANE_X_LANE) starts
// Xvfb, with openbox or without a window manager, before the application connects to it, and ends both after
// the application has gone. The source names its lanes in a line "// ctest-x-lanes: nowm openbox" (with
// "offscreen" too when it also runs offscreen); CTest registers it once per lane, as <name>_<lane>.
#define KORVANE_X_TEST_MAIN(TestObject)                                                                    \
    int main(int argc, char* argv[])                                                                       \
    {                                                                                                      \
        XTestServer server;                                                                                \
        const std::string failure = server.Start(XTestServer::LaneFromEnvironment());                      \
        if (!failure.empty()) {                                                                            \
            std::fprintf(stderr, "FAIL!  : no X server for the test: %s\n", failure.c_str());              \
            return 1;                                                                                      \
        }                                                                                                  \
        int status = 0;                                                                                    \
        {                                                                                                  \
            QApplication app(argc, argv);                                                                  \
            app.setAttribute(Qt::AA_Use96Dpi, true);                                                       \
            TestObject tc;                                                                                 \
            QTEST_SET_MAIN_SOURCE_PATH                                                                     \
            status = QTest::qExec(&tc, argc, argv);                                                        \
            XScreen::Close();                                                                              \
        }                                                                                                  \
        server.Stop();                                                                                     \
        return status;                                                                                     \
    }
