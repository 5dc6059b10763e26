/*
 * Scans a text once, collecting the digits and one decimal point of its first number, then parses
 * what was collected and passes it through SingleOrZero.
 */
#include "foreign/ExtractNumber.h"

#include "foreign/RecordFile.h"

#include <QLocale>

namespace {

// The character position of the readers is a 16-bit counter.
constexpr qsizetype MaxCharacters = 32767;

} // namespace

float ExtractNumber(const QString& text)
{
    QString collected;
    bool digitSeen = false;
    bool pointAllowed = false;
    bool pointTaken = false;
    const qsizetype count = std::min(text.size(), MaxCharacters);
    for (qsizetype i = 0; i < count; ++i) {
        const QChar c = text.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            collected.append(c);
            digitSeen = true;
            pointAllowed = true;
        } else if (c == QLatin1Char('.')) {
            // A point before any digit, or a second one, is skipped without ending the scan: ".5"
            // gives 5 and "1.2.3" gives 1.23.
            if (pointAllowed && !pointTaken) {
                collected.append(c);
                pointTaken = true;
                pointAllowed = false;
            }
        } else if (c == QLatin1Char(',')) {
            continue;
        } else if (digitSeen) {
            break;
        }
    }
    // A full stop right after the number was collected as a decimal point: "80." becomes "80".
    if (collected.endsWith(QLatin1Char('.')))
        collected.chop(1);
    if (collected.isEmpty())
        return 0.0F;
    bool ok = false;
    const double value = QLocale::c().toDouble(collected, &ok);
    return ok ? SingleOrZero(value) : 0.0F;
}
