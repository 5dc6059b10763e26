/*
 * Checks combo boxes that show recently picked entries above a separator and the full list below
 * it. The Get functions rebuild that block from the settings, and the Save functions store the
 * current entry and refill the box. Settings are kept under the box's object name plus a position
 * number, so the name must be set before the first call, and boxes of one name share a block. The
 * Activebar pair also sorts the full list.
 */
#include "ui/RecentlyUsedList.h"

#include "platform/MessageService.h"
#include "settings/ProgramRegistrySettings.h"
#include "TestEnvironment.h"

#include <QComboBox>

#include <gtest/gtest.h>

using ProgramRegistrySettings::GetSetting;
using ProgramRegistrySettings::SaveSetting;

namespace {

class RecentlyUsedListTest : public TallixTest
{
protected:
    QStringList entries(const QComboBox& box) const
    {
        QStringList list;
        for (int i = 0; i < box.count(); ++i)
            list << box.itemText(i);
        return list;
    }

    void pick(QComboBox& box, const QString& entry, bool tool = false)
    {
        // findText gives the first match, so an entry that is already in the block is picked there
        // and not in the full list. An absent entry gives -1, which the next line reports.
        box.setCurrentIndex(box.findText(entry));
        ASSERT_GE(box.currentIndex(), 0) << entry.toStdString();
        if (tool)
            SaveMostRecentlyUsedFileListForActivebar(&box);
        else
            SaveMostRecentlyUsedFileList(&box);
    }

    // Takes text, not a number, so that a test can store a length that cannot be read.
    void setLength(const QString& n)
    {
        SaveSetting(QStringLiteral("Options"),
                    QStringLiteral("Number of Most Recently Selected Items"), n);
    }

    QString sep = RecentlyUsedSeparator();
};

} // namespace

TEST_F(RecentlyUsedListTest, PicksBuildTheBlockNewestFirst)
{
    QComboBox box;
    box.setObjectName(QStringLiteral("ComboSelectList"));
    box.addItems({QStringLiteral("W"), QString(), QStringLiteral("X"), QStringLiteral("Y"),
                  QStringLiteral("  ")});

    // The empty entry and the one of two blanks are dropped. Nothing is stored yet, so there is no
    // separator either.
    GetMostRecentlyUsedFileList(&box);
    EXPECT_EQ(entries(box), QStringList({"W", "X", "Y"}));

    pick(box, QStringLiteral("X"));
    // The block holds a copy: X also keeps its place in the full list.
    EXPECT_EQ(entries(box), QStringList({"X", sep, "W", "X", "Y"}));
    EXPECT_EQ(box.currentText(), QStringLiteral("X"));
    pick(box, QStringLiteral("Y"));
    EXPECT_EQ(entries(box), QStringList({"Y", "X", sep, "W", "X", "Y"}));

    // X again from the full list: it is in the block already, nothing moves.
    box.setCurrentIndex(4);
    // Index 4 is the X below the separator: Y, X, separator, W, X.
    SaveMostRecentlyUsedFileList(&box);
    EXPECT_EQ(entries(box), QStringList({"Y", "X", sep, "W", "X", "Y"}));

    // The separator stores nothing.
    box.setCurrentIndex(2);
    SaveMostRecentlyUsedFileList(&box);
    EXPECT_EQ(entries(box), QStringList({"Y", "X", sep, "W", "X", "Y"}));

    pick(box, QStringLiteral("W"));
    EXPECT_EQ(entries(box), QStringList({"W", "Y", "X", sep, "W", "X", "Y"}));
    // X was picked first, and the picks of Y and W have moved it to position 2.
    EXPECT_EQ(GetSetting(QStringLiteral("Recently Used List"), QStringLiteral("ComboSelectList2")),
              QStringLiteral("X"));
}

TEST_F(RecentlyUsedListTest, LengthSettingHidesAndShowsPositions)
{
    // Fills positions 0 to 7 and leaves position 1 empty, to show how a gap counts towards the
    // length.
    for (int i = 0; i < 8; ++i)
        SaveSetting(QStringLiteral("Recently Used List"), QStringLiteral("cmbSize%1").arg(i),
                    i == 1 ? QString() : QStringLiteral("s%1").arg(i));
    QComboBox box;
    box.setObjectName(QStringLiteral("cmbSize"));
    box.addItems({QStringLiteral("8"), QStringLiteral("10")});
    GetMostRecentlyUsedFileList(&box);
    // Without a length setting the block covers positions 0 to 5. The empty position 1 is skipped
    // but not made up for by s6.
    EXPECT_EQ(entries(box), QStringList({"s0", "s2", "s3", "s4", "s5", sep, "8", "10"}));

    setLength(QStringLiteral("3"));
    GetMostRecentlyUsedFileList(&box);
    // Length 3 covers positions 0, 1 and 2, and the gap at 1 leaves two entries.
    EXPECT_EQ(entries(box), QStringList({"s0", "s2", sep, "8", "10"}));

    setLength(QStringLiteral("0"));
    GetMostRecentlyUsedFileList(&box);
    EXPECT_EQ(entries(box), QStringList({"8", "10"}));
    // With length 0 the block is hidden, but the pick is still stored: it overwrites s0 in
    // position 0, and s0 does not move on to position 1.
    pick(box, QStringLiteral("10"));
    EXPECT_EQ(entries(box), QStringList({"8", "10"}));
    EXPECT_EQ(GetSetting(QStringLiteral("Recently Used List"), QStringLiteral("cmbSize0")),
              QStringLiteral("10"));
    EXPECT_EQ(GetSetting(QStringLiteral("Recently Used List"), QStringLiteral("cmbSize1")),
              QString());

    QComboBox empty;
    empty.setObjectName(QStringLiteral("cmbSize"));
    setLength(QStringLiteral("2"));
    GetMostRecentlyUsedFileList(&empty);
    // A box without entries of its own still gets the block and its separator. Position 0 holds
    // the 10 picked above, and position 1 is still empty.
    EXPECT_EQ(entries(empty), QStringList({"10", sep}));
}

TEST_F(RecentlyUsedListTest, BadLengthSettingShowsTheErrorAndLeavesTheControl)
{
    QComboBox box;
    box.setObjectName(QStringLiteral("cmbFont"));
    box.addItems({QStringLiteral("Arial"), QStringLiteral("Courier")});
    struct Case
    {
        const char* length;
        const char* number;
    };
    // Text that is no number is reported as error 13, and 40000 as error 6.
    for (const Case& c : {Case{"abc", "13"}, Case{"40000", "6"}}) {
        setLength(QString::fromLatin1(c.length));
        // A new script for each length, so that the messages of one round are not compared with
        // the next.
        MessageScript script;
        GetMostRecentlyUsedFileList(&box);
        box.setCurrentIndex(1);
        SaveMostRecentlyUsedFileList(&box);
        GetMostRecentlyUsedFileListForActivebar(&box);
        // The four calls give three messages: this one adds none.
        SaveMostRecentlyUsedFileListForActivebar(&box);
        EXPECT_EQ(
            script.messages(),
            QStringList(
                {QStringLiteral(
                     "TALLIX encountered an error while in Sub GetMostRecentlyUsedFileList.  "
                     "Error:  ") +
                     QLatin1String(c.number),
                 QStringLiteral(
                     "TALLIX encountered an error while in Sub SaveMostRecentlyUsedFileList.  "
                     "Error:  ") +
                     QLatin1String(c.number),
                 QStringLiteral("TALLIX encountered an error while in Sub "
                                "GetMostRecentlyUsedFileListForActivebar.  Error:  ") +
                     QLatin1String(c.number)}));
        EXPECT_EQ(entries(box), QStringList({"Arial", "Courier"}));
    }
    // The default "none" tells an entry that was not written from one stored as empty text.
    EXPECT_EQ(GetSetting(QStringLiteral("Recently Used List"), QStringLiteral("cmbFont0"),
                         QStringLiteral("none")),
              QStringLiteral("none"));
}

TEST_F(RecentlyUsedListTest, ToolsSortTheFullListAndShareBlocksByName)
{
    QComboBox libraryTool;
    libraryTool.setObjectName(QStringLiteral("ToolFonts"));
    libraryTool.addItems(
        {QStringLiteral("Times"), QStringLiteral("arial"), QStringLiteral("Courier")});
    GetMostRecentlyUsedFileListForActivebar(&libraryTool);
    // The sort is by character code, so capitals come before small letters and arial is last.
    EXPECT_EQ(entries(libraryTool), QStringList({"Courier", "Times", "arial"}));

    QComboBox newFootnoteTool;
    newFootnoteTool.setObjectName(QStringLiteral("ToolFonts"));
    newFootnoteTool.addItems({QStringLiteral("Times"), QStringLiteral("Courier")});
    GetMostRecentlyUsedFileListForActivebar(&newFootnoteTool);
    pick(newFootnoteTool, QStringLiteral("Times"), true);
    EXPECT_EQ(entries(newFootnoteTool), QStringList({"Times", sep, "Courier", "Times"}));

    QComboBox reopened;
    reopened.setObjectName(QStringLiteral("ToolFonts"));
    reopened.addItems(
        {QStringLiteral("Times"), QStringLiteral("arial"), QStringLiteral("Courier")});
    // This box was not used for a pick. Its block comes from newFootnoteTool, which has the same
    // object name, while its full list stays its own.
    GetMostRecentlyUsedFileListForActivebar(&reopened);
    EXPECT_EQ(entries(reopened), QStringList({"Times", sep, "Courier", "Times", "arial"}));
}

TEST_F(RecentlyUsedListTest, EntriesKeepTheirBlanks)
{
    QComboBox box;
    box.setObjectName(QStringLiteral("cmbOptFont"));
    box.addItems({QStringLiteral(" Arial "), QStringLiteral("Courier")});
    // Filled without a rebuild: the pick overwrites position 0 only.
    pick(box, QStringLiteral(" Arial "));
    EXPECT_EQ(entries(box), QStringList({" Arial ", sep, " Arial ", "Courier"}));
    // Index 3 is the Courier below the separator. Its pick moves " Arial " to position 1, and the
    // blanks must survive being stored and read again.
    box.setCurrentIndex(3);
    SaveMostRecentlyUsedFileList(&box);
    EXPECT_EQ(entries(box), QStringList({"Courier", " Arial ", sep, " Arial ", "Courier"}));
}
