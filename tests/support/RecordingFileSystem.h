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
// created, renamed or removed in a folder not synced since. One call can be
// made to fail with an error number, as a full disk or a refused permission
// would. Install it with ScopedFileSystem.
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
    // with errorNumber (the first one only, or all of them).
    void failOn(const QString& op, const QString& pathEnd, int errorNumber, bool always = false);

    const std::vector<Call>& calls() const { return m_calls; }
    // The calls as text, names shown by their file name alone:
    // "write .Job.tlw.partial", "rename .Job.tlw.partial > Job.tlw",
    // "sync folder Projects".
    QStringList log() const;
    void clear() { m_calls.clear(); }

    // Runs after each call is recorded and before it is made (a test can
    // end the process there, as a crash would).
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
    // Recorded as "sync <file>", as the program's own syncs are.
    int syncOpenFile(const QString& path, const std::function<int()>& sync) override;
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
    };

    // Records the call; returns the error number it is to fail with, or 0.
    int record(const QString& op, const QString& path, const QString& to = QString());

    std::vector<Call> m_calls;
    std::vector<Failure> m_failures;
    std::map<int, QString> m_open;
};
