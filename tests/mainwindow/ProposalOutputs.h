#pragma once

// What the customer's documents print for the open project: the detailed
// cost report's cells, the sales proposal as a PDF read back with
// pdftotext, and the word-processor proposal's text.

#include "DocxContents.h"
#include "TestEnvironment.h"

#include "project/Project.h"
#include "report/PageOps.h"
#include "report/ReportCanvas.h"
#include "report/ReportPainter.h"
#include "reports/ReportDrivers.h"
#include "settings/Globals.h"
#include "settings/INIFileHandler.h"
#include "settings/ReportStyleSettings.h"
#include "settings/UserCompanyDetails.h"
#include "ui/FormBase.h"
#include "wordproposal/WordProposal.h"

#include <QDir>
#include <QProcess>
#include <QStringList>

// The texts the detailed cost report draws, one cell or line each, in order,
// after every open window wrote back what it shows.
inline QStringList CostReportCells()
{
    WriteBackProjectWindows();
    ReportCanvas canvas;
    PreviewDetailedCostReport(canvas);
    QStringList cells;
    for (const ReportPage& page : canvas.pages())
        cells += PageText(page).split(QLatin1Char('\n'));
    return cells;
}

// A report drawn by its driver, written as a PDF file and read back with
// pdftotext; with layout, each row of a table stays on one line of text.
inline QString ReportPdfText(void (*driver)(ReportCanvas&), bool layout = false)
{
    WriteBackProjectWindows();
    ReportCanvas canvas;
    driver(canvas);
    const QString pdf = QDir(gvProjectsDirectory).filePath(QStringLiteral("Report.pdf"));
    QString error;
    EXPECT_TRUE(WritePdf(canvas.pages(), pdf, &error)) << error.toStdString();
    QProcess process;
    QStringList arguments{pdf, QStringLiteral("-")};
    if (layout)
        arguments.prepend(QStringLiteral("-layout"));
    process.start(QStringLiteral("pdftotext"), arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The sales proposal as a PDF file read back with pdftotext.
inline QString ProposalPdfText(bool layout = false)
{
    return ReportPdfText(PreviewSalesProposal, layout);
}

// The word-processor proposal written to the path: the text of its body.
inline QString ProposalDocxText(const QString& path)
{
    WriteBackProjectWindows();
    const WordProposalInput input{gvProject, gvIniFileHandler(), ReportStyleSettings,
                                  UserCompanyDetails};
    QString error;
    EXPECT_TRUE(WriteWordSalesProposal(input, path, {}, &error)) << error.toStdString();
    const std::optional<DocxPackage> package = DocxPackage::fromFile(path);
    if (!package)
        return {};
    QStringList texts;
    for (const XmlElement* paragraph :
         package->xml(QStringLiteral("word/document.xml")).descendants(QStringLiteral("w:p")))
        texts.append(ParagraphText(*paragraph));
    return texts.join(QLatin1Char('\n'));
}
