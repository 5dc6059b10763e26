#pragma once

#include "TestEnvironment.h"

#include "project/Project.h"
#include "report/ReportCanvas.h"
#include "reportdata/ReportOptionsSettings.h"
#include "richtext/RtfWriter.h"
#include "settings/INIFileHandler.h"
#include "settings/ReportStyleSettings.h"
#include "settings/UserCompanyDetails.h"

#include <QDate>
#include <QString>
#include <QTextDocument>

#include <initializer_list>

// A report as the preview draws it; the dealer's cost report is the cost
// report with dealer set.
struct PreviewedReport
{
    const char* name;
    void (*driver)(ReportCanvas&);
    bool dealer = false;
};

// Report tests start from a known project, company, style and settings file,
// with the report date fixed so page dumps stay the same.
class ReportFixture : public TallixTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Systems (0 to 4) given prices; each has a cooling and a heating unit,
    // and a water heater when withWaterHeater.
    void priceSystems(std::initializer_list<int> systems, bool withWaterHeater = false);
    // A system priced through its water heater alone.
    void priceWaterHeaterOnly(int system);
    void addMaterial(int line, const QString& description, qint16 qty, float unitCost,
                     float salePrice, bool accessory = false, bool taxable = true);
    // A material line booked in the totals as the material window books it:
    // a non-taxable line in the non-taxable group.
    void addMaterialInItsGroup(int line, const QString& description, qint16 qty, float unitCost,
                               float salePrice, bool taxable);
    void addLabor(int line, const QString& description, float hours, float rate, float price);
    // A footnote whose rich text holds the given plain text.
    static QString footnoteRtf(const QString& text);
    void addFootnote(const QString& text);
    // A footnote of that rich text, as the footnote editor stores it.
    void addFootnoteRtf(const QString& rtf);
    void addAccessoryFootnote(const QString& text);

    // Writes the report options (the defaults changed by the caller).
    void writeOptions(const ReportOptions& options);

    // The text of every page of the canvas, pages separated by a form feed.
    static QString documentText(const ReportCanvas& canvas);
    // The number of the first page whose text holds the text; 0 when none does.
    static int pageOf(const ReportCanvas& canvas, const QString& text);
    // Runs pdftotext on the file (in reading order); empty when it could not run.
    static QString pdfText(const QString& pdf);
    static QString pdfInfo(const QString& pdf);
    // Saves each page of the canvas as <name>-<n>.png for a person to look at.
    static void savePngs(const ReportCanvas& canvas, const QString& name);
};
