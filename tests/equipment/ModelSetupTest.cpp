/*
 * Checks how CheckToSeeIfDbaseExists chooses between a requested database name and a default one.
 * The tests create empty files under dataRoot, pass a name in various spellings and compare the
 * returned string, which is either the request unchanged or a path built from the default.
 */
#include "settings/Globals.h"
#include "equipment/ModelSelectionSetup.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>

class ModelSetupTest : public TallixTest
{
protected:
    // Opening for writing creates the file empty, or empties an existing one; it closes when the
    // QFile goes out of scope.
    void touch(const QString& path)
    {
        QFile file(path);
        file.open(QIODevice::WriteOnly);
    }
};

TEST_F(ModelSetupTest, ExistingDatabaseNameIsKeptAsPassed)
{
    const QString full = dataRoot.file("Maker.mdb");
    touch(full);
    touch(dataRoot.file("Upper.MDB"));
    const QString base = dataRoot.file("Maker");
    struct Case
    {
        QString name;
        QString expected;
    };
    // The default goes in as " Frostel.mdb " and comes back without its spaces, whereas a
    // requested name keeps its own.
    const QString fallback = gvCommonDirectory + "Frostel.mdb";
    const std::vector<Case> cases = {
        {full, full},
        {"  " + full + "  ", "  " + full + "  "}, // returned untrimmed
        {base, base},                             // found with ".mdb" appended
        {dataRoot.file("Upper.MDB"), dataRoot.file("Upper.MDB")},
        {"", fallback},
        {"Maker", fallback}, // not in the current folder
        {dataRoot.file("Missing.mdb"), fallback},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, CheckToSeeIfDbaseExists(c.name, " Frostel.mdb "))
            << c.name.toStdString();
}

TEST_F(ModelSetupTest, DefaultDatabaseFallback)
{
    // The default database names the file in the common folder by its bare
    // name or by its full path; either way the fallback names that file.
    EXPECT_EQ(gvCommonDirectory + "Frostel.mdb", CheckToSeeIfDbaseExists("", "Frostel"));
    EXPECT_EQ(gvCommonDirectory + "Frostel.mdb", CheckToSeeIfDbaseExists("", "Frostel.mdb"));
    EXPECT_EQ(gvCommonDirectory + "Frostel.mdb",
              CheckToSeeIfDbaseExists("", gvCommonDirectory + "Frostel.mdb"));
    // A default with its own folder stays there and gains only the extension.
    EXPECT_EQ("/opt/models/Other.mdb", CheckToSeeIfDbaseExists("", "/opt/models/Other"));
}

TEST_F(ModelSetupTest, BareNameIsLookedUpInCurrentFolder)
{
    touch(dataRoot.file("Local.mdb"));
    // The current folder belongs to the whole process, so it is put back for later tests.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dataRoot.path());
    EXPECT_EQ("Local", CheckToSeeIfDbaseExists("Local", "Frostel"));
    QDir::setCurrent(previous);
}
