#pragma once

#include <QString>

// The placeholders a footnote may hold, typed by the footnote toolbars and
// acted on where footnotes are printed or exported; matched exactly (upper
// case) in the decoded text.
inline const QString FinalPriceToken = QStringLiteral("<$$$$>");  // the project's total price
inline const QString EndFootnoteToken = QStringLiteral("<STOP>"); // the note ends here
inline const QString PageBreakToken = QStringLiteral("<PAGE>");   // the note goes on on a new page
