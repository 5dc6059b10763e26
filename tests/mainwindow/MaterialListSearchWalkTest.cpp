// The material list editor's search, opened from the main window: the text
// searched for and the line found last outlast the editor, so the same text
// searched for after the editor was opened again goes on after that line.

#include "MainWindowSession.h"

#include "labor/frmListAddDelete.h"
#include "labor/frmMatList.h"

#include <QComboBox>
#include <QPushButton>

namespace {

class MaterialListSearchWalk : public MainWindowWalk
{
protected:
    // Opens the shipped list in the editor through the Material Lists command.
    frmMatList* openEditor()
    {
        mdi->ActiveBar_Click("ToolMaterialLists");
        settle();
        auto* manager = Forms::find<frmListAddDelete>();
        EXPECT_NE(manager, nullptr);
        if (!manager)
            return nullptr;
        manager->comboLists()->setCurrentText(QStringLiteral("Split System Changeout"));
        manager->btnEditMaterialsInList_Click();
        settle();
        return Forms::find<frmMatList>();
    }

    // Writes the text into the hidden search box, as the Search dialog does.
    static void search(frmMatList& editor, const QString& text)
    {
        auto* box = editor.findChild<QLineEdit*>(QStringLiteral("txtSearch"));
        ASSERT_NE(box, nullptr);
        box->setText(text);
    }

    // The index, in the full list, of the line marked green; -1 when none.
    static int marked(frmMatList& editor)
    {
        for (int r = 0; r < kMaterialPageRows; ++r)
            if (editor.page().row(r).found)
                return editor.page().scrollValue() + r;
        return -1;
    }
};

} // namespace

TEST_F(MaterialListSearchWalk, TheSameTextSearchedAfterReopeningGoesOnAfterTheLastHit)
{
    LoadMainWindow(*mdi);
    mdi->ActiveBar_Click("ToolNew");
    settle();
    frmMatList* editor = openEditor();
    ASSERT_NE(editor, nullptr);

    // The lines whose description holds the text, in list order.
    const QString text = QStringLiteral("e");
    std::vector<int> hits;
    for (int i = 0; i < editor->count(); ++i)
        if (editor->workingList()[static_cast<std::size_t>(i)].Description.text().contains(
                text, Qt::CaseInsensitive))
            hits.push_back(i);
    ASSERT_GE(hits.size(), 3U);

    MessageScript script;
    search(*editor, text); // what the Search dialog writes
    EXPECT_EQ(marked(*editor), hits[0]);
    ClickAndSettle(editor, "btnRepeatSearch");
    EXPECT_EQ(marked(*editor), hits[1]);

    script.answer(MsgResult::No); // the list is not saved
    editor->close();
    settle();
    ASSERT_EQ(Forms::find<frmMatList>(), nullptr);
    editor = openEditor();
    ASSERT_NE(editor, nullptr);
    // The box and the button start as designed; the search goes on.
    EXPECT_EQ(editor->findChild<QPushButton*>("btnRepeatSearch")->text(),
              QStringLiteral("Repe&at Search"));
    search(*editor, text);
    EXPECT_EQ(marked(*editor), hits[2]);

    // Another text starts from the top.
    search(*editor, QStringLiteral("E"));
    EXPECT_EQ(marked(*editor), hits[0]);
    EXPECT_FALSE(script.sawMessage("No more records found"))
        << script.messages().join('|').toStdString();
}
