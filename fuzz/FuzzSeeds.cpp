#include "FuzzSeeds.h"

#include "db/Database.h"
#include "materials/MaterialEditing.h"
#include "materials/MaterialSchema.h"
#include "project/Project.h"
#include "project/ProjectSchema.h"
#include "project/ProjectStore.h"
#include "settings/INIFileHandler.h"
#include "settings/OptionsSettings.h"
#include "settings/UserCompanyDetails.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace {

bool failed(QString* error, const QString& why)
{
    if (error)
        *error = why;
    return false;
}

bool writeText(const QString& path, const QByteArray& text, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size())
        return failed(error, QStringLiteral("%1: %2").arg(path, file.errorString()));
    return true;
}

// Rewrites an SQLite file with the smallest pages, so the seed is a few
// kilobytes and the fuzzer's changes fall on its structure more often.
bool compact(const QString& path, QString* error)
{
    const auto db = Database::open(path, Database::Mode::ReadWrite, error);
    return db && db->exec(QStringLiteral("PRAGMA page_size = 512"), {}, error) &&
           db->exec(QStringLiteral("VACUUM"), {}, error);
}

// A one-system job: a priced cooling unit, a taxable material line, a labour
// line and a footnote.
bool writeProject(const QString& path, QString* error)
{
    ProjectDocument p;
    InitializeProjectDocument(p);
    p.GPDProjectFormat.Title = QStringLiteral("Seed house");
    p.GPDProjectFormat.Comment = QStringLiteral("Attic ducts");
    p.GPDClientFormat.Name = QStringLiteral("Ann Smith");
    p.CLGModelData[0].ModelNum = QStringLiteral("AC-36");
    p.CLGModelData[0].ModelType = QStringLiteral("Air Conditioner");
    p.CLGModelData[0].ModelQty = 1;
    p.CLGModelData[0].Cap = 36000;
    p.ModelInfo[0].CLGModelDealerCost = 1500;
    p.ModelInfo[0].CLGSalePrice = 2100;
    p.Materials[0].ItemQty = 2;
    p.Materials[0].Description = QStringLiteral("Flex duct");
    p.Materials[0].Tax = 1;
    p.Materials[0].UnitCst = 40;
    p.Materials[0].ListCst = 50;
    p.Materials[0].SalePrice = 100;
    p.Labor[0].QtyHrs = 6;
    p.Labor[0].LaborDescription = QStringLiteral("Install");
    p.Labor[0].LaborPerHour = 45;
    p.Labor[0].LaborCost = 270;
    p.Labor[0].LaborPrice = 360;
    FootnoteRec note;
    note.Name = QStringLiteral("Warranty");
    note.Description = QStringLiteral("Prices hold for 30 days.");
    p.FootNotes.insert(p.FootNotes.begin(), note);
    p.NumOfFootnotes = 1;
    QString why;
    if (CreateProjectFile(path, &why) != CreateProjectResult::Created)
        return failed(error, why.isEmpty() ? path + QStringLiteral(": not created") : why);
    const SaveProjectResult saved = SaveProject(p, path);
    if (!saved.ok)
        return failed(error, saved.error);
    return compact(path, error);
}

// Two materials of one category.
bool writeMaterialDatabase(const QString& path, QString* error)
{
    if (!CreateMaterialDatabase(path, error) || !AddCategory(path, QStringLiteral("Ducts"), error))
        return false;
    const struct
    {
        const char* description;
        const char* part;
        const char* unitCost;
        const char* listCost;
    } materials[] = {{"Flex duct", "FD-6", "12.50", "18.75"}, {"Register", "R-10", "4", "6"}};
    for (const auto& m : materials) {
        MaterialRow row;
        if (!AddMaterialRow(path, row, error) ||
            !WriteMaterialField(path, row, MaterialColumn::Category, QStringLiteral("Ducts"),
                                error) ||
            !WriteMaterialField(path, row, MaterialColumn::Description,
                                QString::fromLatin1(m.description), error) ||
            !WriteMaterialField(path, row, MaterialColumn::PartNumber, QString::fromLatin1(m.part),
                                error) ||
            !WriteMaterialField(path, row, MaterialColumn::UnitCost,
                                QString::fromLatin1(m.unitCost), error) ||
            !WriteMaterialField(path, row, MaterialColumn::ListCost,
                                QString::fromLatin1(m.listCost), error))
            return false;
    }
    return compact(path, error);
}

// A logo of a few pixels in the formats a logo is most often kept in.
bool writePictures(const QString& folder, QString* error)
{
    QImage logo(6, 4, QImage::Format_RGB32);
    logo.fill(Qt::white);
    for (int x = 0; x < logo.width(); ++x)
        logo.setPixel(x, x % logo.height(), qRgb(0, 64, 160));
    for (const char* format : {"png", "bmp", "jpg"}) {
        const QString path = folder + QStringLiteral("/logo.") + QLatin1String(format);
        if (!logo.save(path, format))
            return failed(error, path + QStringLiteral(": not written"));
    }
    return true;
}

// The options the first start writes, the company's details and a report
// style, as the program keeps them.
bool writeSettings(const QString& path, QString* error)
{
    INIFileHandler ini(path);
    if (!WriteDefaultOptionsWhenMissing(ini) ||
        !WriteUserCompanyDetails(ini, {QStringLiteral("Hale & Sons"), QStringLiteral("1 Main St"),
                                       QString(), QStringLiteral("Springfield IL 62701"),
                                       QStringLiteral("555-0100")}) ||
        !ini.MyWriteAppProfileString(QStringLiteral("ReportOptions"), QStringLiteral("BodyFont"),
                                     QStringLiteral("Arial")) ||
        !ini.MyWriteAppProfileString(QStringLiteral("ReportOptions"),
                                     QStringLiteral("MainHeaderBackColor"),
                                     QStringLiteral("12640511")))
        return failed(error, path + QStringLiteral(": not written"));
    return true;
}

} // namespace

QStringList FuzzSeededReaders()
{
    return {QStringLiteral("project"), QStringLiteral("materialdb"), QStringLiteral("picture"),
            QStringLiteral("tips"),    QStringLiteral("settings"),   QStringLiteral("footnote")};
}

bool WriteFuzzSeeds(const QString& folder, QString* error)
{
    const QDir root(folder);
    for (const QString& reader : FuzzSeededReaders()) {
        QDir seeds(root.filePath(reader));
        if ((seeds.exists() && !seeds.removeRecursively()) || !QDir().mkpath(seeds.path()))
            return failed(error, seeds.path() + QStringLiteral(": not made"));
    }
    const auto in = [&root](const char* reader, const char* name) {
        return root.filePath(QLatin1String(reader) + QLatin1Char('/') + QLatin1String(name));
    };
    return writeProject(in("project", "House.tlw"), error) &&
           writeMaterialDatabase(in("materialdb", "Materials.mdb"), error) &&
           writePictures(root.filePath(QStringLiteral("picture")), error) &&
           writeText(in("tips", "TIPOFDAY.TXT"),
                     "Press F1 for help on the window you are in.\r\n"
                     "The price summary shows every system side by side.\r\n"
                     "\r\n"
                     "Save often: Options can save your project for you.\r\n",
                     error) &&
           writeSettings(in("settings", "Tallix.ini"), error) &&
           writeText(in("footnote", "footnote.rtf"),
                     "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}"
                     "{\\colortbl;\\red0\\green0\\blue255;}\\pard\\f0\\fs20 Prices hold for "
                     "{\\b 30} days.\\par\\pard\\qc{\\i\\cf1 Total <$$$$> with tax.}\\par\\pard "
                     "\\f1 Caf\\'e9 <PAGE> \\u8364?\\tab end<STOP>\\par}",
                     error);
}
