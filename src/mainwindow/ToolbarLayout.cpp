/*
 * Turns a toolbar layout into a short section of text and back, and takes the default and the
 * permitted buttons from the command table. Reading checks each key against ToolbarCandidates(),
 * so a key the command table no longer offers drops out there. Separators travel in the same list
 * as the tool keys, as entries of their own.
 */
#include "mainwindow/ToolbarLayout.h"

#include "mainwindow/CommandTable.h"

#include <QRegularExpression>

namespace {
const QStringList kDocks = {QStringLiteral("Top"), QStringLiteral("Left"), QStringLiteral("Right"),
                            QStringLiteral("Bottom")};
const QString kToolbarSection = QStringLiteral("Main Toolbar");
} // namespace

QString ToolbarSeparator()
{
    return QStringLiteral("|");
}

QStringList DefaultToolbarButtons()
{
    QStringList buttons;
    if (const BandDefinition* band = CommandTable::band(kToolbarSection)) {
        for (const BandEntry& entry : band->entries) {
            // A group mark on the first entry adds nothing, or the toolbar would begin with a
            // separator. Entries A, B and C with marks on A and C give A B | C.
            if (entry.beginGroup && !buttons.isEmpty())
                buttons << ToolbarSeparator();
            buttons << entry.key;
        }
    }
    return buttons;
}

QStringList ToolbarCandidates()
{
    QStringList keys;
    for (const ToolDefinition& tool : CommandTable::tools()) {
        if (!tool.caption.isEmpty() && tool.subMenuBand.isEmpty() &&
            !tool.key.startsWith(QStringLiteral("RecentFile")))
            keys << tool.key;
    }
    return keys;
}

// A Buttons line with no value still gives a layout, one without buttons. A Dock line alone gives
// nothing.
std::optional<ToolbarLayout> ParseToolbarLayout(const QByteArray& text)
{
    ToolbarLayout layout;
    bool inSection = false;
    bool sawButtons = false;
    // A CR LF pair leaves an empty line between its two characters, which is skipped below for
    // want of an equals sign.
    for (const QString& raw :
         QString::fromUtf8(text).split(QRegularExpression(QStringLiteral("[\r\n]")))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inSection = line.compare(QLatin1Char('[') + kToolbarSection + QLatin1Char(']'),
                                     Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inSection || equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        if (key.compare(QStringLiteral("Dock"), Qt::CaseInsensitive) == 0) {
            // The spelling of kDocks is stored, not that of the text: "left" becomes "Left".
            for (const QString& dock : kDocks)
                if (value.compare(dock, Qt::CaseInsensitive) == 0)
                    layout.dock = dock;
        } else if (key.compare(QStringLiteral("Buttons"), Qt::CaseInsensitive) == 0) {
            sawButtons = true;
            const QStringList candidates = ToolbarCandidates();
            // A later Buttons line replaces an earlier one.
            layout.buttons.clear();
            for (const QString& entry : value.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                if (entry == ToolbarSeparator()) {
                    // With A and B as known tools, "| A | | B |" becomes A | B: the first and the
                    // doubled separator are passed over here, the last one is removed after the
                    // loop.
                    if (!layout.buttons.isEmpty() && layout.buttons.last() != ToolbarSeparator())
                        layout.buttons << entry;
                } else if (candidates.contains(entry) && !layout.buttons.contains(entry)) {
                    layout.buttons << entry;
                }
            }
            if (!layout.buttons.isEmpty() && layout.buttons.last() == ToolbarSeparator())
                layout.buttons.removeLast();
        }
    }
    if (!sawButtons)
        return std::nullopt;
    return layout;
}

QByteArray ToolbarLayoutText(const ToolbarLayout& layout)
{
    QByteArray text = "[" + kToolbarSection.toUtf8() + "]\n";
    text += "Dock=" + layout.dock.toUtf8() + "\n";
    text += "Buttons=" + layout.buttons.join(QLatin1Char(' ')).toUtf8() + "\n";
    return text;
}
