// A figure too wide for its box or grid cell is drawn as a row of '#' signs,
// exactly as a box or cell holding that row would draw it, and never with
// digits missing; while the box is edited it shows the figure itself.

#include "ui/BoxWidths.h"

#include "ui/FieldHelpers.h"

#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QToolTip>

#include <cmath>
#include <functional>

#include <gtest/gtest.h>

namespace {

struct BoxCase
{
    const char* name;
    Qt::Alignment alignment;
    std::function<void(QLineEdit&)> dress; // read only, disabled, a style sheet
};

// Two boxes alike but for their text: the figure, marked, and the mark as
// plain text.
QImage Drawn(QLineEdit& box, const BoxCase& c, const QString& text)
{
    box.setGeometry(0, 0, 60, 19);
    box.setAlignment(c.alignment);
    c.dress(box);
    box.setText(text);
    box.setCursorPosition(0);
    return box.grab().toImage();
}

TEST(FigureMark, ABoxDrawsTheMarkInPlaceOfAFigureTooWideForIt)
{
    const BoxCase cases[] = {
        {"right", Qt::AlignRight, [](QLineEdit&) {}},
        {"left", Qt::AlignLeft, [](QLineEdit&) {}},
        {"read only, coloured", Qt::AlignRight,
         [](QLineEdit& box) {
             box.setReadOnly(true);
             box.setStyleSheet(QStringLiteral("QLineEdit { background: rgb(255,255,192); }"));
         }},
        {"disabled", Qt::AlignRight, [](QLineEdit& box) { box.setEnabled(false); }},
    };
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& figure :
             {QStringLiteral("-239900.0"), QStringLiteral("$449,999,999.96")}) {
            QLineEdit marked;
            MarkFiguresTooWide(&marked);
            const QImage drawn = Drawn(marked, c, figure);
            const QString mark = FigureShownIn(&marked);
            EXPECT_TRUE(mark.contains(QRegularExpression(QStringLiteral("^#+$"))))
                << mark.toStdString();
            // The mark fills the room and fits it.
            EXPECT_LE(std::ceil(QFontMetricsF(marked.font()).horizontalAdvance(mark)),
                      BoxTextRoom(&marked));
            EXPECT_GT(std::ceil(QFontMetricsF(marked.font()).horizontalAdvance(mark + '#')),
                      BoxTextRoom(&marked));
            QLineEdit plain;
            EXPECT_EQ(drawn, Drawn(plain, c, mark));
            EXPECT_EQ(marked.text(), figure);
        }
    }

    // A figure that fits, and a text that is no figure, show as they are.
    QLineEdit box;
    MarkFiguresTooWide(&box);
    box.setGeometry(0, 0, 60, 19);
    for (const QString& text : {QStringLiteral("99.9"), QStringLiteral("Condensate pump 3/4")}) {
        box.setText(text);
        EXPECT_EQ(FigureShownIn(&box), text);
    }
}

// The tooltip of a marked box names the figure; while the box is edited it
// shows the figure itself.
TEST(FigureMark, ABoxNamesTheFigureItMarksAndShowsItWhileEdited)
{
    QWidget window;
    auto* box = new QLineEdit(&window);
    MarkFiguresTooWide(box);
    box->setGeometry(0, 0, 60, 19);
    box->setText(QStringLiteral("714285614.3"));
    window.show();
    EXPECT_NE(FigureShownIn(box), box->text());
    QHelpEvent tip(QEvent::ToolTip, QPoint(10, 10), box->mapToGlobal(QPoint(10, 10)));
    QCoreApplication::sendEvent(box, &tip);
    EXPECT_EQ(QToolTip::text(), QStringLiteral("714285614.3 is too large to show here."));
    QToolTip::hideText();
    window.activateWindow();
    box->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(box->hasFocus());
    EXPECT_EQ(FigureShownIn(box), box->text());
}

// Clicked, tabbed or moved into, a box showing the mark shows the figure
// from its first digit, whether or not the box selects its text on focus,
// also when it was left scrolled to its end; a text that fits keeps the
// caret at its end.
TEST(FigureMark, ABoxEnteredShowsTheFigureFromItsFirstDigit)
{
    enum class Entry
    {
        Click,
        Tab,
        Move // the focus given by the window, as the arrow keys move it
    };
    struct Case
    {
        const char* name;
        bool selectAll;
        Entry entry;
        bool leftAtItsEnd; // edited before, the caret at its end
        const char* text;
        int caret; // -1: at the start of the room, the first digit shown
    } cases[] = {
        {"clicked, selecting all", true, Entry::Click, false, "714214185.7", -1},
        {"tabbed into, selecting all", true, Entry::Tab, false, "714214185.7", -1},
        {"clicked", false, Entry::Click, false, "714214185.7", -1},
        {"clicked again after an edit", false, Entry::Click, true, "714214185.7", -1},
        {"tabbed into", false, Entry::Tab, false, "714214185.7", -1},
        {"moved into", false, Entry::Move, false, "714214185.7", -1},
        {"a figure that fits", true, Entry::Tab, false, "99.9", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto* before = new QLineEdit(&window);
        auto* box = new QLineEdit(&window);
        MarkFiguresTooWide(box);
        if (c.selectAll)
            InstallSelectAllOnFocus(box);
        before->setGeometry(0, 30, 60, 19);
        box->setGeometry(0, 0, 60, 19);
        box->setAlignment(Qt::AlignRight);
        box->setText(QString::fromLatin1(c.text));
        window.show();
        window.activateWindow();
        if (c.leftAtItsEnd) {
            QCoreApplication::processEvents();
            box->setFocus();
            ASSERT_TRUE(box->hasFocus());
            QTest::keyClick(box, Qt::Key_End);
            box->grab();
        }
        before->setFocus();
        QCoreApplication::processEvents();
        switch (c.entry) {
        case Entry::Click:
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(30, 9));
            break;
        case Entry::Tab:
            box->setFocus(Qt::TabFocusReason);
            break;
        case Entry::Move:
            box->setFocus(Qt::OtherFocusReason);
            break;
        }
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        ASSERT_TRUE(box->hasFocus());
        if (c.selectAll)
            EXPECT_EQ(box->selectedText(), box->text());
        // Drawn, the box has scrolled its text as the screen shows it.
        box->grab();
        const int atLeft = box->cursorPositionAt(QPoint(box->contentsRect().left() + 4, 9));
        if (c.caret < 0)
            EXPECT_EQ(atLeft, 0) << "the first digit is shown";
        else
            EXPECT_EQ(box->cursorPosition(), c.caret);
    }
}

TEST(FigureMark, AGridCellDrawsTheMarkInPlaceOfAFigureTooWideForIt)
{
    const auto grid = [](QTableView& view, QStandardItemModel& model, const QString& text) {
        model.setRowCount(1);
        model.setColumnCount(1);
        model.setItem(0, 0, new QStandardItem(text));
        model.item(0, 0)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        view.setModel(&model);
        view.setGeometry(0, 0, 120, 60);
        view.setColumnWidth(0, 70);
        return view.grab().toImage();
    };
    const QString figure = QStringLiteral("$129,900,000.00");
    QTableView marked;
    MarkFiguresTooWide(&marked);
    QStandardItemModel figures;
    const QImage drawn = grid(marked, figures, figure);
    const QModelIndex cell = figures.index(0, 0);
    const QString mark =
        FigureShownInCell(&marked, marked.font(), marked.visualRect(cell).width(), figure);
    EXPECT_TRUE(mark.contains(QRegularExpression(QStringLiteral("^#+$")))) << mark.toStdString();
    QTableView plain;
    QStandardItemModel marks;
    EXPECT_EQ(drawn, grid(plain, marks, mark));
    EXPECT_EQ(FigureShownInCell(&marked, marked.font(), 70, QStringLiteral("$1.00")),
              QStringLiteral("$1.00"));
}

} // namespace
