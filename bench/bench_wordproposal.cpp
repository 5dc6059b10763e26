// Writing the word-processor proposal of a five-system project with ten
// footnotes: the document built from the project and the settings, then the
// .docx file written.
#include "docx/DocxDocument.h"
#include "docx/DocxWriter.h"
#include "project/Project.h"
#include "richtext/RtfWriter.h"
#include "settings/INIFileHandler.h"
#include "wordproposal/WordProposal.h"
#include "support/BenchMain.h"

#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <benchmark/benchmark.h>

namespace {

// Builds note n as RTF: four paragraphs in alternating weight, then up to two marker texts. The
// caller passes 0 to 9, so the ten notes differ in which markers they carry.
QString Footnote(int n)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    for (int p = 0; p < 4; ++p) {
        QTextCharFormat format;
        // Paragraphs 1 and 3 are bold, 0 and 2 normal, so the RTF has formatting changes to carry
        // rather than one uniform run.
        format.setFontWeight(p % 2 ? QFont::Bold : QFont::Normal);
        cursor.insertText(
            QStringLiteral("Note %1, paragraph %2: the installed price of <$$$$> includes "
                           "the equipment, materials and labour listed above. ")
                .arg(n)
                .arg(p),
            format);
        // Also runs after the last paragraph, leaving an empty fifth block for the marker texts
        // below.
        cursor.insertBlock();
    }
    // Of notes 0 to 9, this picks 0, 3, 6 and 9, and the next test picks 0, 4 and 8. Note 0 gets
    // both markers, one after the other in the same block.
    if (n % 3 == 0)
        cursor.insertText(QStringLiteral("<PAGE>Continued on the next page."));
    if (n % 4 == 0)
        cursor.insertText(QStringLiteral("<STOP>Internal remark."));
    return DocumentToRtf(document);
}

ProjectDocument FiveSystemProject()
{
    ProjectDocument project;
    InitializeProjectDocument(project);
    project.GPDProjectFormat.Title = QStringLiteral("Miller Residence");
    project.GPDClientFormat.Name = QStringLiteral("Jane Miller");
    project.GPDCompanyFormat.Name = QStringLiteral("Acme HVAC");
    project.GPDCompanyFormat.Comment = QStringLiteral("Licensed and insured");
    project.GPDCompanyFormat.CompanyPrintComment = 1;
    // The model numbers count from 1 while the arrays count from 0, so index 0 holds AC-1, FU-1
    // and WH-1.
    for (int s = 0; s < NumberOfSystems; ++s) {
        const QString n = QString::number(s + 1);
        project.CLGModelData[s].Manuf = QStringLiteral("CoolMaker");
        project.CLGModelData[s].ModelNum = QStringLiteral("AC-") + n;
        project.CLGModelData[s].ModelType = QStringLiteral("Air Conditioner");
        project.HTGModelData[s].Manuf = QStringLiteral("HeatMaker");
        project.HTGModelData[s].ModelNum = QStringLiteral("FU-") + n;
        project.HTGModelData[s].ModelType = QStringLiteral("Furnace");
        project.WHModelData[s].Manuf = QStringLiteral("WaterMaker");
        project.WHModelData[s].ModelNum = QStringLiteral("WH-") + n;
        // Set for indexes 1 and 3 only, so one project covers both values of the flag.
        project.WHModelData[s].WHIsHydroAirComponent = s % 2;
        project.ModelInfo[s].CLGSalePrice = 3000.0F + static_cast<float>(s);
        project.ModelInfo[s].HTGSalePrice = 2000.0F;
        project.ModelInfo[s].WHSalePrice = 800.0F;
    }
    // Set on its own rather than summed: the prices above come to 29010 over five systems.
    project.SystemQuotes.TotalSalePrice = 28875.5F;
    // Drops whatever the initialisation put in the list, so the first note made here is at index
    // 0.
    project.FootNotes.clear();
    for (int i = 0; i < 10; ++i)
        project.FootNotes.push_back(FootnoteRec{QStringLiteral("Note"), Footnote(i)});
    // An empty record follows the ten notes. The list then holds eleven entries, while
    // NumOfFootnotes counts the filled ones only.
    project.FootNotes.emplace_back();
    project.NumOfFootnotes = 10;
    return project;
}

void BM_WordProposalFiveSystems(benchmark::State& state)
{
    QTemporaryDir dir;
    const ProjectDocument project = FiveSystemProject();
    const INIFileHandler settings(dir.filePath(QStringLiteral("Tallix.ini")));
    UserCompanyFormat company;
    company.Name = QStringLiteral("Acme Heating");
    const WordProposalInput input{project, settings, ReportStyleFormat(), company};
    const QString path = dir.filePath(QStringLiteral("proposal.docx"));
    // The project, settings and input are made once, outside the timing. Each pass writes to the
    // same path, so passes after the first find the earlier file there.
    for (auto _ : state) {
        QString error;
        if (!WriteWordSalesProposal(input, path, {}, &error))
            state.SkipWithError(error.toUtf8().constData());
    }
}
BENCHMARK(BM_WordProposalFiveSystems)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The text documents of the footnotes need a GUI application for their fonts. The project is
    // built inside the benchmark function, after RunBenchmarks has created that object.
    return RunBenchmarks<QGuiApplication>(argc, argv);
}
