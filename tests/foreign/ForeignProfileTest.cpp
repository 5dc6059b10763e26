/*
 * Checks that INI text from another program is read by the rules of Windows profile files, and
 * that Windows paths in it become local ones. The first two tests parse bytes held in memory and
 * the third asks for a file that is not there. The mapping tests then call toLocalPath() directly.
 * The last one builds the drive table from settings, so it needs its temporary data root and the
 * write between its two lookups.
 */
#include "foreign/ForeignProfile.h"

#include "settings/INIFileHandler.h"
#include "settings/IniFunctions.h"

#include "QStringPrinter.h"
#include "TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

const QString Section = QStringLiteral("ProjectHandler");

} // namespace

TEST(ForeignProfile, ReadsAsWindowsReadsProfileFiles)
{
    // The bytes are code page 1252: \xe9 is an e with an acute accent, \x93 and \x94 are curly
    // quotes. Blanks around a key or value go, but those inside quotes stay.
    const QByteArray ini = "; written by the other program\r\n"
                           "[projecthandler]\r\n"
                           "  ProjectsDirectory   =   C:\\HALVORN\\PROJECTS\\  \r\n"
                           "File1=C:\\Halvorn\\Caf\xe9 \x93Nord\x94.hlv\r\n"
                           "file1=second one loses\r\n"
                           ";File2=commented out\r\n"
                           "Quoted=\"  kept blanks \"\r\n"
                           "Empty=\r\n"
                           "[Other]\r\n"
                           "File2=other section\r\n"
                           "[PROJECTHANDLER]\r\n"
                           "File3=a later section of the same name is not read\r\n";
    const ForeignProfile profile = ForeignProfile::parse(ini);

    EXPECT_EQ(profile.string(Section, QStringLiteral("projectsdirectory")),
              QStringLiteral("C:\\HALVORN\\PROJECTS\\"));
    EXPECT_EQ(profile.string(Section, QStringLiteral("FILE1")),
              QStringLiteral("C:\\Halvorn\\Caf\u00e9 \u201cNord\u201d.hlv"));
    EXPECT_EQ(profile.string(Section, QStringLiteral("Quoted")), QStringLiteral("  kept blanks "));
    // A key with nothing after the equals sign is present with an empty text. Were it absent,
    // value() would hold nothing and not equal QString().
    EXPECT_EQ(profile.value(Section, QStringLiteral("Empty")), QString());
    // File2 stands in this section only behind a semicolon, and the entry under [Other] must not
    // leak in.
    EXPECT_FALSE(profile.value(Section, QStringLiteral("File2")).has_value());
    EXPECT_FALSE(profile.value(Section, QStringLiteral("File3")).has_value());
    EXPECT_EQ(profile.string(QStringLiteral("other"), QStringLiteral("File2")),
              QStringLiteral("other section"));
    EXPECT_EQ(profile.string(QStringLiteral("Missing"), QStringLiteral("File1"),
                             QStringLiteral("default")),
              QStringLiteral("default"));
}

TEST(ForeignProfile, CutsStringsAt255CharactersButNeverPaths)
{
    // The path has 303 characters: string() drops 48 of them, path() maps them all.
    const QString longPath = QStringLiteral("C:\\") + QString(300, QLatin1Char('a'));
    const ForeignProfile profile =
        ForeignProfile::parse("[P]\nFile1=" + longPath.toLatin1() + "\n");
    WindowsPathMapping mapping;
    mapping.setDrive(QLatin1Char('c'), QStringLiteral("/srv/c/"));

    EXPECT_EQ(profile.string(QStringLiteral("P"), QStringLiteral("File1")).size(), 255);
    EXPECT_EQ(profile.path(QStringLiteral("P"), QStringLiteral("File1"), mapping),
              QStringLiteral("/srv/c/") + QString(300, QLatin1Char('a')));
}

TEST(ForeignProfile, AMissingFileReadsEmpty)
{
    TempDataRoot root;
    const ForeignProfile profile = ForeignProfile::read(root.file("HALVORNW.INI"));
    EXPECT_FALSE(profile.value(Section, QStringLiteral("File1")).has_value());
    EXPECT_FALSE(ForeignProfile::read(QString()).value(Section, QStringLiteral("File1")));
}

TEST(WindowsPathMapping, MapsDriveLettersAndSeparators)
{
    WindowsPathMapping mapping;
    // One root lacks a trailing slash and the other is only a slash; both joins must give exactly
    // one, as in /home/me/windows-c/Halvorn and /Jobs.
    mapping.setDrive(QLatin1Char('C'), QStringLiteral("/home/me/windows-c"));
    mapping.setDrive(QLatin1Char('d'), QStringLiteral("/"));

    const struct
    {
        const char* windows;
        const char* local;
    } cases[] = {
        {"C:\\Halvorn\\House.hlv", "/home/me/windows-c/Halvorn/House.hlv"},
        {"c:/Halvorn/House.hlv", "/home/me/windows-c/Halvorn/House.hlv"},
        {"C:\\", "/home/me/windows-c/"},
        {"C:House.hlv", "/home/me/windows-c/House.hlv"},
        {"D:\\Jobs\\a.omb", "/Jobs/a.omb"},
        {"  C:\\a b\\c.brn  ", "/home/me/windows-c/a b/c.brn"},
        {"E:\\Jobs\\a.omb", ""},
        {"\\Projects\\a.hlv", "/Projects/a.hlv"},
        {"/already/local.hlv", "/already/local.hlv"},
        {"Projects\\a.hlv", "Projects/a.hlv"},
        {"\\\\server\\share\\a.hlv", ""},
        {"", ""},
    };
    // An unmapped drive and a server share give an empty path. A path without a drive only has its
    // separators turned.
    for (const auto& c : cases)
        EXPECT_EQ(mapping.toLocalPath(QString::fromLatin1(c.windows)), QString::fromLatin1(c.local))
            << c.windows;
}

TEST(WindowsPathMapping, TheTableComesFromTheDrivesSectionOfWinIni)
{
    TempDataRoot root;
    EXPECT_EQ(WindowsPathMapping::fromSettings().toLocalPath(QStringLiteral("C:\\a.hlv")),
              QString());

    INIFileHandler winIni(WinIniFileName());
    ASSERT_TRUE(winIni.MyWriteAppProfileString(QStringLiteral("Drives"), QStringLiteral("c"),
                                               root.file("drive-c")));
    // The table is built anew here, so the entry just written is seen.
    EXPECT_EQ(WindowsPathMapping::fromSettings().toLocalPath(QStringLiteral("C:\\x\\a.hlv")),
              root.file("drive-c/x/a.hlv"));
}
