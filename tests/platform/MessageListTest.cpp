#include "platform/MessageService.h"
#include "values/MessageText.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <functional>

#include <gtest/gtest.h>

namespace {

QStringList numberedLines(int count)
{
    QStringList lines;
    for (int n = 1; n <= count; ++n)
        lines << QStringLiteral("line %1").arg(n);
    return lines;
}

// Runs `act` on the message box once `show` shows it; returns what `show`
// returned.
MsgResult WithShownBox(const std::function<MsgResult()>& show,
                       const std::function<void(QMessageBox*)>& act)
{
    std::function<void()> wait = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            QTimer::singleShot(10, wait);
            return;
        }
        act(box);
    };
    QTimer::singleShot(0, wait);
    return show();
}

// The row of the box's grid that holds `widget`.
int rowOf(QMessageBox* box, QWidget* widget)
{
    auto* grid = qobject_cast<QGridLayout*>(box->layout());
    int row = -1;
    int column = 0;
    int rows = 0;
    int columns = 0;
    if (grid && grid->indexOf(widget) >= 0)
        grid->getItemPosition(grid->indexOf(widget), &row, &column, &rows, &columns);
    return row;
}

} // namespace

TEST(ListedLines, ListsEveryLine)
{
    const QStringList lines = numberedLines(25);
    EXPECT_EQ(ListedLines({}), QString());
    EXPECT_EQ(ListedLines(lines.first(1)), QStringLiteral("line 1"));
    const QString all = ListedLines(lines);
    EXPECT_EQ(all.split(QLatin1Char('\n')), lines);
}

// A message longer than the screen holds, in lines or in wide letters that
// wrap, keeps its first paragraph as the box's text and shows every other
// line in a read-only pane that scrolls, above the buttons; a short one is a
// plain box. Either way the box is whole on the screen.
TEST(LongMessage, ShowsEveryLineInAPaneThatScrolls)
{
    const QString list = ListedLines(numberedLines(80));
    QStringList wideLines;
    for (int n = 0; n < 20; ++n)
        wideLines << QString(72, QLatin1Char('W'));
    const QString wide = ListedLines(wideLines);
    const struct
    {
        const char* name;
        QString text;
        QString head;
        QString pane; // none: no pane
    } cases[] = {
        {"long", QStringLiteral("Fifteen figures came in at $0.00:\n\n") + list,
         QStringLiteral("Fifteen figures came in at $0.00:"), list},
        {"long without a heading", list, QString(), list},
        {"one line longer than the screen holds", QString(10000, QLatin1Char('W')), QString(),
         QString(10000, QLatin1Char('W'))},
        {"twenty lines of wide letters", wide, QString(), wide},
        {"short", QStringLiteral("Two lines:\n\nline 1\nline 2"),
         QStringLiteral("Two lines:\n\nline 1\nline 2"), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString head;
        QString pane;
        bool readOnly = false;
        bool aboveTheButtons = false;
        bool whole = false;
        const MsgResult answer = WithShownBox(
            [&c] { return MsgBox(c.text, MsgButtons::YesNo); },
            [&](QMessageBox* box) {
                head = box->text();
                whole = box->screen()->availableGeometry().contains(box->frameGeometry());
                if (auto* shown =
                        box->findChild<QPlainTextEdit*>(QStringLiteral("txtLongMessage"))) {
                    pane = shown->toPlainText();
                    readOnly = shown->isReadOnly();
                    aboveTheButtons =
                        rowOf(box, shown) >= 0 &&
                        rowOf(box, shown) < rowOf(box, box->findChild<QDialogButtonBox*>());
                }
                box->button(QMessageBox::No)->click();
            });
        EXPECT_EQ(answer, MsgResult::No);
        EXPECT_EQ(head, c.head);
        EXPECT_EQ(pane, c.pane);
        EXPECT_EQ(readOnly, !c.pane.isEmpty());
        EXPECT_EQ(aboveTheButtons, !c.pane.isEmpty());
        EXPECT_TRUE(whole);
    }
}
