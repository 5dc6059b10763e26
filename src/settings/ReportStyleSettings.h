#pragma once

#include <QString>

class INIFileHandler;

// The report text styles, read from section [ReportOptions] of Tallix.ini at
// start-up; the report options dialog reloads and saves the same keys.
// Colours are Windows colour values (red in the low byte; a value with the
// top bit set names a system colour).
struct ReportStyleFormat
{
    qint32 MainHeaderBackColor = 0xC0E0FF;
    qint32 MainHeaderTextColor = 0;
    QString MainHeaderFont = QStringLiteral("Arial");
    qint16 MainHeaderFontSize = 16;
    bool MainHeaderFontBold = true;
    bool MainHeaderFontItalic = false;
    qint32 SecondaryHeaderBackColor = 0xC0FFFF;
    qint32 SecondaryHeaderTextColor = 0;
    QString SecondaryHeaderFont = QStringLiteral("Arial");
    qint16 SecondaryHeaderFontSize = 14;
    bool SecondaryHeaderFontBold = true;
    bool SecondaryHeaderFontItalic = false;
    qint32 BodyBackColor = qint32(0x80000005u);
    qint32 BodyTextColor = 0;
    QString BodyFont = QStringLiteral("Arial");
    qint16 BodyFontSize = 10;
    bool BodyFontBold = false;
    bool BodyFontItalic = false;
    qint16 PrintPageNumbers = 1;
    qint16 PrintDate = 1;
    qint16 PrintGraphs = 1;
    qint16 ColorGraphs = 1;
    qint16 StartingPageNo = 1;
    qint16 LineSpacing = 100;
};

// The styles in use, set by start-up.
extern ReportStyleFormat ReportStyleSettings;

// Reads the 24 keys of [ReportOptions]; a missing key gives the default above,
// a key present but empty gives 0, False or empty text.
ReportStyleFormat ReadReportStyleSettings(const INIFileHandler& ini);
