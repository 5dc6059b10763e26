/*
 * Takes single lines of a settings file apart by plain text search, keeping no state between
 * calls.
 */
#include "settings/ProfileSyntax.h"

std::optional<QString> ProfileSectionName(const QString& line)
{
    const QString trimmed = line.trimmed();
    if (!trimmed.startsWith(QLatin1Char('[')))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
    // A missing "]" is tolerated: "[Colors" and "[Colors] x" both give "Colors".
    return (close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1)).trimmed();
}

std::optional<QString> ProfileKeyName(const QString& line)
{
    if (line.trimmed().startsWith(QLatin1Char(';')))
        return std::nullopt;
    const qsizetype equals = line.indexOf(QLatin1Char('='));
    if (equals < 0)
        return std::nullopt;
    return line.left(equals).trimmed();
}

QString ProfileLineValue(const QString& line)
{
    // Without "=" the index is -1, so the whole line becomes the value.
    QString value = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
    // The size check keeps a lone quotation mark, which both starts and ends the text, from being
    // cut.
    if (value.size() >= 2 &&
        ((value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"'))) ||
         (value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\''))))) {
        value = value.mid(1, value.size() - 2);
    }
    return value;
}

bool SameProfileName(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}
