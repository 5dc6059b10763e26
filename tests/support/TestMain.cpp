#include "RecordingFileSystem.h"
#include "platform/UnconfirmedChanges.h"

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication::setOrganizationName(QStringLiteral("Corvane Software"));
    QApplication::setApplicationName(QStringLiteral("Tallix"));
    QApplication app(argc, argv);
    InstallSqliteSyncRecording();
    TellUnconfirmedChanges();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
