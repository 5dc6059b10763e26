/*
 * Sets up the surroundings tests run in and the files they work on. A TempDataRoot points
 * environment variables, settings and the program's globals into its own temporary folder, and
 * must exist before code that reads them. The helpers below it write or copy files and report
 * failure through GoogleTest, while UnwrittenFifo detects code that blocks on opening a pipe
 * nobody writes to.
 */
#include "TestEnvironment.h"

#include "settings/Globals.h"
#include "values/FileSystem.h"

#include <QDir>
#include <QImage>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <chrono>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

TempDataRoot::TempDataRoot() : m_dir(std::make_unique<QTemporaryDir>())
{
    const QString root = path();
    QDir().mkpath(root + QStringLiteral("data"));
    QDir().mkpath(root + QStringLiteral("system"));
    qputenv("TALLIX_HOME", (root + QStringLiteral("data")).toUtf8());
    qputenv("TALLIX_SYSTEM_DIR", (root + QStringLiteral("system")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", root.toUtf8());
    qputenv("TALLIX_SHIPPED_DIR", TestShippedDirectory().toUtf8());

    // The per-user registry settings live in a folder of this test's own, so
    // tests running in parallel processes never share them; they start empty.
    QStandardPaths::setTestModeEnabled(true);
    // setPath() affects only QSettings objects created later, so both formats are redirected
    // before the first one is made here.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       root + QStringLiteral("settings"));
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       root + QStringLiteral("settings"));
    QSettings settings;
    settings.clear();
    settings.sync();

    // Names are appended without a separator, so each directory value here has to end in a slash.
    gvProgramDirectory = DataRootDirectory();
    gvProjectsDirectory = gvProgramDirectory + QStringLiteral("Projects/");
    QDir().mkpath(gvProjectsDirectory);
    gvCommonDirectory = gvProgramDirectory + QStringLiteral("Common/");
    QDir().mkpath(gvCommonDirectory);
    gvModelDatabaseBrowseDirectory = gvCommonDirectory;
    gvIniFileName = gvProgramDirectory + QStringLiteral("Tallix.ini");
    gvMaterialDatabasePath = gvProgramDirectory + QStringLiteral("tallix.mdb");
    gvOmberlyDirectory = gvBrantelDirectory = gvHalvornDirectory = QStringLiteral("/");
    gvOmberlyProjectsDirectory = gvBrantelProjectsDirectory = gvHalvornProjectsDirectory =
        QStringLiteral("/Projects/");
    gvVersionText = QStringLiteral(TALLIX_VERSION);
    gvShowDefaultColors = true;
    gvStartingUp = false;
    gvProjectOpen = false;
    gvProjectChanged = false;
    // Nothing an earlier test left unconfirmed is told in this one.
    TakeUnconfirmedChanges();
}

TempDataRoot::~TempDataRoot()
{
    // The body runs before m_dir is destroyed, so the cleared settings are written while the
    // folder still exists.
    QSettings settings;
    settings.clear();
    settings.sync();
}

QString TempDataRoot::path() const
{
    return m_dir->path() + QLatin1Char('/');
}

QString TempDataRoot::file(const QString& name) const
{
    return path() + name;
}

QString TestPngDirectory()
{
    QString folder = qEnvironmentVariable("TALLIX_TEST_PNG_DIR");
    if (folder.isEmpty())
        folder = QStringLiteral(TALLIX_TEST_OUTPUT_DIR "/png");
    QDir().mkpath(folder);
    return folder + QLatin1Char('/');
}

QString TestShippedDirectory()
{
    return QStringLiteral(TALLIX_SHIPPED_BUILD_DIR "/");
}

::testing::AssertionResult CopyShippedFile(const QString& shipped, const QString& destination)
{
    // QFile::copy() does not overwrite: an existing destination makes this fail.
    if (!QFile::copy(TestShippedDirectory() + shipped, destination))
        return ::testing::AssertionFailure()
               << "cannot copy " << shipped.toStdString() << " to " << destination.toStdString();
    // The copy takes over the source's permissions, so a read-only shipped file would otherwise
    // stay unwritable for the test.
    QFile::setPermissions(destination, QFile::ReadOwner | QFile::WriteOwner);
    return ::testing::AssertionSuccess();
}

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // A short write counts as failure too. EXPECT lets the test go on after reporting it.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                file.write(bytes) == bytes.size())
        << "cannot write " << path.toStdString();
}

QString WriteLargePicture(const QString& path)
{
    QImage picture(6000, 3000, QImage::Format_RGB888);
    picture.fill(QColor(30, 90, 160));
    // 23622 dots per metre is 600 per inch, so the 6000 by 3000 pixels measure 10 by 5 inches;
    // uncompressed they take 54 million bytes.
    picture.setDotsPerMeterX(23622);
    picture.setDotsPerMeterY(23622);
    EXPECT_TRUE(picture.save(path, "PNG")) << path.toStdString();
    return path;
}

UnwrittenFifo::UnwrittenFifo(const QString& path, int patienceMs) : m_path(path)
{
    const QByteArray native = QFile::encodeName(path);
    EXPECT_EQ(::mkfifo(native.constData(), 0644), 0) << path.toStdString();
    // Until patienceMs has passed the thread only sleeps in 20 ms steps, so a reader that opens
    // the pipe stays blocked. After that it tries to open the writing end at each step, which
    // succeeds only if a reader is there; m_waited records it.
    m_watch = std::thread([this, native, patienceMs] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(patienceMs);
        while (!m_done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (std::chrono::steady_clock::now() < until)
                continue;
            // Without a reader the open fails at once (ENXIO).
            const int fd = ::open(native.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                // Opening the writing end releases a reader blocked in open(), and closing it
                // without writing gives that reader end of file, so the test can finish.
                m_waited = true;
                ::close(fd);
            }
        }
    });
}

UnwrittenFifo::~UnwrittenFifo()
{
    // Must come before join(), as the loop has no other way out. The thread notices at its next
    // step, without waiting for the patience to run out.
    m_done = true;
    m_watch.join();
    QFile::remove(m_path);
}
