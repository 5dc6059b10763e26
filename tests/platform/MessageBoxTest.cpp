// The boxes the program shows for real, unscripted: what their labels show.

#include "TestEnvironment.h"

#include "platform/MessageService.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A label of a box as it was shown.
struct LabelAsShown
{
    QString text; // without the places to wrap, which show as nothing
    Qt::TextFormat format = Qt::AutoText;
    bool whole = false; // every line of it fits the label
};

// Runs `show` and reads the labels of the box it puts up, then closes it.
std::vector<LabelAsShown> labelsOf(const std::function<void()>& show)
{
    std::vector<LabelAsShown> labels;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            if (label->text().isEmpty())
                continue; // the icon
            labels.push_back({QString(label->text()).remove(QChar(0x200B)), label->textFormat(),
                              label->minimumSizeHint().width() <= label->contentsRect().width() &&
                                  label->heightForWidth(label->width()) <= label->height()});
        }
        box->reject();
    });
    poll.start(10);
    show();
    return labels;
}

class MessageBoxTest : public TallixTest
{
};

} // namespace

TEST_F(MessageBoxTest, AMessageOrAPromptShowsItsTextAsItIsAndWhole)
{
    const QString texts[] = {
        QStringLiteral("The project \"<b>Bold &amp; Co.tlw\" holds amounts."),
        QStringLiteral("The project \"<img src=x.png width=3000 height=3000>.tlw\"."),
        QStringLiteral("Import from Tallix Project \"<a href=https:example.com>Smith.tlw\" "
                       "complete."),
        QStringLiteral("The file \"") + QString(200, QLatin1Char('W')) +
            QStringLiteral(".tlw\" cannot be found."),
    };
    const struct
    {
        const char* name;
        std::function<void(const QString&)> show;
    } boxes[] = {
        {"a message box", [](const QString& text) { MsgBox(text); }},
        {"an input box", [](const QString& text) { InputBox(text); }},
    };
    for (const auto& box : boxes) {
        for (const QString& text : texts) {
            SCOPED_TRACE(std::string(box.name) + ": " + text.toStdString());
            const std::vector<LabelAsShown> labels = labelsOf([&] { box.show(text); });
            ASSERT_EQ(labels.size(), 1u);
            EXPECT_EQ(labels[0].text, text);
            EXPECT_EQ(labels[0].format, Qt::PlainText);
            EXPECT_TRUE(labels[0].whole);
        }
    }
}

// An input box for a name a file keeps in a fixed width takes no more: a long
// paste into it is cut at the width, and so is a scripted answer.
TEST_F(MessageBoxTest, AnInputBoxOfAWidthTakesNoMore)
{
    const QString longName(300, QLatin1Char('W'));
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        auto* line = box && box->isVisible() ? box->findChild<QLineEdit*>() : nullptr;
        if (!line)
            return;
        poll.stop();
        QApplication::clipboard()->setText(longName);
        line->selectAll();
        line->paste();
        box->accept();
    });
    poll.start(10);
    EXPECT_EQ(InputBox(QStringLiteral("Please enter a new name for the footnote."), QString(),
                       QString(), nullptr, 255),
              longName.left(255));

    MessageScript script;
    script.input(longName);
    EXPECT_EQ(InputBox(QStringLiteral("Please enter a new name for the footnote."), QString(),
                       QString(), nullptr, 255),
              longName.left(255));
}
