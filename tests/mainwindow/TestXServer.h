#pragma once

// An X server of the test's own (Xvfb) on a display number that the server
// itself finds free, with a connection of the test's to it. Without Xvfb or
// X11 support display() is null and the tests that need it are skipped.

#if defined(TALLIX_HAVE_X11) && defined(TALLIX_TEST_XLIB)

#include "TestEnvironment.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

#include <X11/Xlib.h>

class TestXServer
{
public:
    // `screen` is the screen's width x height x depth.
    explicit TestXServer(const QString& screen = QStringLiteral("640x480x24"))
    {
        const QString program = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (program.isEmpty())
            return;
        // The server takes the first free display number and writes it to
        // its output once it accepts connections; on a busy machine that can
        // take a while.
        m_server.start(program, {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                 QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                 QStringLiteral("-screen"), QStringLiteral("0"), screen});
        if (!m_server.waitForStarted(kPatienceMs))
            return;
        QElapsedTimer waited;
        waited.start();
        QByteArray number;
        while (!number.endsWith('\n') && waited.elapsed() < kPatienceMs &&
               m_server.state() == QProcess::Running) {
            if (m_server.waitForReadyRead(100))
                number += m_server.readAllStandardOutput();
        }
        if (!number.endsWith('\n'))
            return;
        m_name = ':' + number.trimmed();
        while (!m_display && waited.elapsed() < kPatienceMs &&
               m_server.state() == QProcess::Running) {
            m_display = XOpenDisplay(m_name.constData());
            if (!m_display)
                QThread::msleep(50);
        }
    }
    ~TestXServer() { stop(); }
    TestXServer(const TestXServer&) = delete;
    TestXServer& operator=(const TestXServer&) = delete;

    Display* display() const { return m_display; }
    QByteArray name() const { return m_name; }

    // Ends the server at once, as a crash or a closed remote session does.
    void stop()
    {
        if (m_display)
            XCloseDisplay(m_display);
        m_display = nullptr;
        if (m_server.state() != QProcess::NotRunning) {
            m_server.kill();
            m_server.waitForFinished(5000);
        }
    }

private:
    QProcess m_server;
    QByteArray m_name;
    Display* m_display = nullptr;
};

#endif
