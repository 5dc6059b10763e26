#pragma once

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

// Every test runs in a fresh temporary folder: the data root ($TALLIX_HOME),
// the folder of WIN.INI ($TALLIX_SYSTEM_DIR) and the per-user settings
// (QStandardPaths test mode, cleared per test) all live inside it, and the
// frame's folder globals point there. No test touches the user's own files.
class TempDataRoot
{
public:
    TempDataRoot();
    ~TempDataRoot();

    // The temporary folder itself, with a trailing "/".
    QString path() const;
    // A path inside the temporary folder.
    QString file(const QString& name) const;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

// How long a test waits for what takes its own time (a process starting or
// ending, a server coming up, a timer, a window drawing itself) before it
// fails. A wait ends as soon as what it waits for happens, so this bounds only
// a wait for what never happens: a machine many times slower or busier than
// usual fails no test. It stays well below each test's time limit in CTest.
inline constexpr int kPatienceMs = 120000;

// Base fixture for tests that need the temporary data root.
class TallixTest : public ::testing::Test
{
protected:
    TempDataRoot dataRoot;
};

// Where tests write the PNGs of windows and pages they render, so a person
// can look at them: $TALLIX_TEST_PNG_DIR when set, else a "png" folder in the
// build tree's test output.
QString TestPngDirectory();

// The folder of the shipped files built by the build (databases, tips, logo).
QString TestShippedDirectory();

// Copies a shipped file (its path inside TestShippedDirectory()) to
// destination and makes the copy writable, as the program's own copy is.
::testing::AssertionResult CopyShippedFile(const QString& shipped, const QString& destination);

// Writes the bytes to the file, making its folder when it is missing; a file
// that cannot be written fails the test.
void WriteFile(const QString& path, const QByteArray& bytes = {});

// Writes a valid 6000 x 3000 colour PNG of one colour (RGB 30, 90, 160) at
// 600 dots per inch, 10 by 5 inches: read whole it needs more memory than
// the program's picture reader allows. Returns the path.
QString WriteLargePicture(const QString& path);

// A FIFO that nobody writes: a program that opens it to read waits for a
// writer. Should a reader still hold it open once `patienceMs` have passed,
// a writer opens and closes it, so the reader goes on and reads nothing;
// readerWaited() then says so. The FIFO goes with the object.
class UnwrittenFifo
{
public:
    explicit UnwrittenFifo(const QString& path, int patienceMs = 2000);
    ~UnwrittenFifo();
    UnwrittenFifo(const UnwrittenFifo&) = delete;
    UnwrittenFifo& operator=(const UnwrittenFifo&) = delete;

    bool readerWaited() const { return m_waited; }

private:
    QString m_path;
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_waited{false};
    std::thread m_watch;
};
