#pragma once

#include "values/FileSystem.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <set>
#include <vector>

// The system's file calls, recorded in order, with a model of what a power
// cut at any moment would take back: data written but not synced, and names
// created, renamed or removed in a folder not synced since. A sync is
// recorded once the system's own call has succeeded, so the log holds what
// reached the disk; SQLite's syncs are seen beneath the program's layer over
// SQLite (InstallSqliteSyncRecording). One call can be made to fail with an
// error number, as a full disk or a refused permission would. Install it
// with ScopedFileSystem.
class RecordingFileSystem : public FileSystem
{
public:
    struct Call
    {
        QString op;   // "write", "sync", "rename", "remove", "sync folder", "sync all" ...
        QString path; // the file or folder
        QString to;   // rename only
        size_t messagesShown = 0; // message boxes shown before the call
    };

    // The calls whose operation is op and whose path ends with pathEnd fail
    // with errorNumber (the first one only, or all of them), once `skip` of
    // them went through.
    void failOn(const QString& op, const QString& pathEnd, int errorNumber, bool always = false,
                int skip = 0);

    const std::vector<Call>& calls() const { return m_calls; }
    // The calls as text, names shown by their file name alone:
    // "write .Job.tlw.partial", "rename .Job.tlw.partial > Job.tlw",
    // "sync folder Projects".
    QStringList log() const;
    void clear() { m_calls.clear(); }

    // Runs after each call is recorded: before it is made, or for a sync
    // just after (a test can end the process there, as a crash would).
    std::function<void()> beforeEachCall;

    // What a power cut after the first `calls` calls would take back or
    // leave half done: a rename of data not yet synced, a name change in a
    // folder not synced after it. Empty when everything reported is safe.
    QStringList notDurable(size_t calls) const;
    QStringList notDurable() const { return notDurable(m_calls.size()); }
    // How an SQLite commit of the database ends: its data synced, its
    // journal removed, then its folder synced. The number of calls up to
    // that folder sync for the last such commit; 0 when there is none.
    size_t durableCommitEnd(const QString& databasePath) const;
    // The number of calls made before the message box of that index (in
    // MessageScript::shown()) was shown.
    size_t callsBeforeMessage(size_t messageIndex) const;

    int create(const QString& path, int& fd) override;
    int write(int fd, const char* data, qint64 size) override;
    int sync(int fd) override;
    int close(int fd) override;
    int syncFile(const QString& path) override;
    // A sync SQLite makes of a file it holds open: sync is its own call,
    // which returns 0 or an error number. Recorded as "sync <file>", as the
    // program's own syncs are.
    int syncOpenFile(const QString& path, const std::function<int()>& sync);
    int rename(const QString& from, const QString& to) override;
    int renameNoReplace(const QString& from, const QString& to) override;
    int remove(const QString& path) override;
    int syncFolder(const QString& folder) override;
    int syncAll(const QString& path) override;

private:
    struct Failure
    {
        QString op;
        QString pathEnd;
        int errorNumber = 0;
        bool always = false;
        int skip = 0;
    };

    // Records the call; returns the error number it is to fail with, or 0.
    int record(const QString& op, const QString& path, const QString& to = QString());
    // The error number a call is to fail with, or 0.
    int failureFor(const QString& op, const QString& path);
    // Makes the sync through real and records it when it succeeded.
    int recordSync(const QString& op, const QString& path, const std::function<int()>& real);

    std::vector<Call> m_calls;
    std::vector<Failure> m_failures;
    std::map<int, QString> m_open;
};

// Puts a layer beneath every SQLite database the process opens afterwards
// (before the program's own layer, which wraps whatever it finds) that
// reports each of SQLite's syncs of a named file to the RecordingFileSystem
// in use: a sync the program's layer passes on reaches the log, one it only
// claims does not. The main() of every test runs it first.
void InstallSqliteSyncRecording();
