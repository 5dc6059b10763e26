#include "RecordingFileSystem.h"
#include "platform/UnconfirmedChanges.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Tests draw offscreen; a walk that needs the program to draw on an X
    // server runs in a child process of its own, with TALLIX_TEST_PLATFORM=xcb.
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsSet("TALLIX_TEST_PLATFORM")
                                   ? qgetenv("TALLIX_TEST_PLATFORM")
                                   : QByteArray("offscreen"));
    QApplication::setOrganizationName(QStringLiteral("Corvane Software"));
    QApplication::setApplicationName(QStringLiteral("Tallix"));
    QApplication app(argc, argv);
    InstallSqliteSyncRecording();
    TellUnconfirmedChanges();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
