// The main() of the walks that look at the screen: the program runs on an X
// server of the test's own, started before the application connects to it.

#include "RecordingFileSystem.h"
#include "platform/UnconfirmedChanges.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

// Xlib's names come after Qt's headers.
#include "TestScreen.h"
#include "TestXServer.h"

namespace {
#ifdef TALLIX_HAVE_X11
TestXServer* g_server = nullptr;
#endif
} // namespace

#ifdef TALLIX_HAVE_X11
Display* TestScreen()
{
    return g_server ? g_server->display() : nullptr;
}
#endif

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
#ifdef TALLIX_HAVE_X11
    // Listing the walks needs no server.
    std::unique_ptr<TestXServer> server;
    if (!::testing::GTEST_FLAG(list_tests))
        server = std::make_unique<TestXServer>(QStringLiteral("1280x1024x24"));
    if (server && server->display()) {
        g_server = server.get();
        qputenv("DISPLAY", server->name());
        qputenv("QT_QPA_PLATFORM", "xcb");
        // The desktop has no session bus: the platform does not go looking
        // for one.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    } else {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
#else
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    QApplication::setOrganizationName(QStringLiteral("Corvane Software"));
    QApplication::setApplicationName(QStringLiteral("Tallix"));
    int result = 0;
    {
        QApplication app(argc, argv);
        // As every other test program's main() does.
        InstallSqliteSyncRecording();
        TellUnconfirmedChanges();
        result = RUN_ALL_TESTS();
    }
    // The application lets go of the server before it ends.
#ifdef TALLIX_HAVE_X11
    g_server = nullptr;
#endif
    return result;
}
