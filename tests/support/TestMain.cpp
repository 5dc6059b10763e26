#include "RecordingFileSystem.h"
#include "platform/UnconfirmedChanges.h"
#include "values/AddressSanitizer.h"

#include <QApplication>

#include <gtest/gtest.h>

#ifdef TALLIX_ADDRESS_SANITIZER
// The sanitizer runtime of GCC up to 13 (and LLVM up to 16) takes a block of
// dynamic thread-local storage for one of a glibc older than 2.25 whenever
// malloc happens to place it at a certain offset in its page, and reads a
// length from the two words before it that is none: the leak check at the
// test's exit then dies in its tracer though nothing leaked. That tracking is
// left off; the leak check still reads every thread's stack and static
// thread-local storage.
extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
#endif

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
