#pragma once

#include "docx/DocxDocument.h"
#include "docx/DocxWriter.h"
#include "project/Project.h"
#include "richtext/RtfWriter.h"
#include "settings/INIFileHandler.h"
#include "wordproposal/WordProposal.h"

#include "DocxContents.h"
#include "TestEnvironment.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

#include <initializer_list>

// A project with priced systems, the settings file of a temporary data root,
// and the proposal written from them and read back.
class ProposalTest : public TallixTest
{
protected:
    ProposalTest() : settings(dataRoot.file(QStringLiteral("Tallix.ini")))
    {
        InitializeProjectDocument(project);
        project.GPDProjectFormat.Title = QStringLiteral("  Miller Residence");
        company.Name = QStringLiteral("Acme Heating");
        company.Address1 = QStringLiteral("1 Main St");
        company.Address2 = QStringLiteral("Suite 2");
        company.CityStateZip = QStringLiteral("Springfield, IL 62701");
        company.Phone = QStringLiteral("555-0100");
    }

    // Gives system s (0 to 4) a cooling unit, a heating unit and a water
    // heater with model numbers and prices; the texts name the system.
    void PriceSystem(int s, bool waterHeater = false)
    {
        const QString n = QString::number(s + 1);
        CLGModelRec& clg = project.CLGModelData[static_cast<std::size_t>(s)];
        clg.Manuf = QStringLiteral("CoolMaker ") + n;
        clg.ModelNum = QStringLiteral("AC-") + n;
        clg.ModelType = QStringLiteral("Air Conditioner");
        clg.ModelDesc = QStringLiteral("Split system ") + n;
        clg.Cap = 36000.0F + static_cast<float>(s);
        clg.EFF = 14.5F;
        clg.ModelQty = 1;
        HTGModelRec& htg = project.HTGModelData[static_cast<std::size_t>(s)];
        htg.Manuf = QStringLiteral("HeatMaker ") + n;
        htg.ModelNum = QStringLiteral("FU-") + n;
        htg.ModelType = QStringLiteral("Furnace");
        htg.ModelDesc = QStringLiteral("Gas furnace ") + n;
        htg.Cap = 80000.0F;
        htg.ModelQty = 1;
        ModelInfoRec& prices = project.ModelInfo[static_cast<std::size_t>(s)];
        prices.CLGSalePrice = 1234.5F + static_cast<float>(s);
        prices.HTGSalePrice = 2000.0F;
        prices.CLGLDPrice = 1500.0F;
        prices.HTGLDPrice = 2500.0F;
        if (waterHeater) {
            WHModelRec& wh = project.WHModelData[static_cast<std::size_t>(s)];
            wh.Manuf = QStringLiteral("WaterMaker ") + n;
            wh.ModelNum = QStringLiteral("WH-") + n;
            wh.StorVol = 40.0F;
            wh.ModelQty = 1;
            prices.WHSalePrice = 600.0F;
            prices.WHLDPrice = 700.0F;
        }
    }

    void AddFootnote(const QString& text) { AddFootnoteRtf(PlainTextToRtf(text)); }
    // A footnote of that rich text, as the footnote editor stores it.
    void AddFootnoteRtf(const QString& rtf)
    {
        project.FootNotes.insert(project.FootNotes.begin() + project.NumOfFootnotes,
                                 FootnoteRec{QStringLiteral("note"), rtf});
        ++project.NumOfFootnotes;
    }

    void Set(const QString& section, const QString& key, const QString& value)
    {
        ASSERT_TRUE(settings.MyWriteAppProfileString(section, key, value));
    }

    WordProposalInput Input() const
    {
        return WordProposalInput{project, settings, styles, company, QDate(2024, 3, 5)};
    }

    // The proposal built and written to bytes, read back.
    DocxPackage Proposal(QStringList* progress = nullptr)
    {
        const WordProposalProgress record = [progress](const QString& caption, int value) {
            if (progress)
                progress->append(QStringLiteral("%1|%2").arg(caption).arg(value));
        };
        QString error;
        const std::optional<Docx::Document> document =
            BuildWordSalesProposal(Input(), record, &error);
        EXPECT_TRUE(document.has_value()) << error.toStdString();
        if (!document)
            return DocxPackage();
        const std::optional<QByteArray> bytes = Docx::DocxBytes(*document, &error);
        EXPECT_TRUE(bytes.has_value()) << error.toStdString();
        return DocxPackage::fromBytes(bytes.value_or(QByteArray())).value_or(DocxPackage());
    }

public:
    // The table that follows the heading box with that text, or none.
    static std::optional<DocxTableCells> TableAfterHeading(const DocxPackage& package,
                                                           const QString& heading)
    {
        const std::vector<DocxTableCells> tables = package.tables();
        for (std::size_t i = 0; i + 1 < tables.size(); ++i) {
            if (tables[i].cells.size() == 1 && tables[i].cells[0].size() == 1 &&
                tables[i].cells[0][0] == heading)
                return tables[i + 1];
        }
        return std::nullopt;
    }

    static bool HasHeading(const DocxPackage& package, const QString& heading)
    {
        for (const DocxTableCells& table : package.tables())
            if (table.cells.size() == 1 && table.cells[0].size() == 1 &&
                table.cells[0][0] == heading)
                return true;
        return false;
    }

    // The equipment table: the table below "Sales Report", when it is not
    // the "Footnotes" heading.
    static std::optional<DocxTableCells> EquipmentTable(const DocxPackage& package)
    {
        std::optional<DocxTableCells> table =
            TableAfterHeading(package, QStringLiteral("Sales Report"));
        if (table && table->cells.size() == 1 && table->cells[0].size() == 1 &&
            table->cells[0][0] == QLatin1String("Footnotes"))
            return std::nullopt;
        return table;
    }

    // The paragraphs of the body, in order, as text.
    static QStringList BodyParagraphs(const DocxPackage& package)
    {
        QStringList paragraphs;
        for (const BodyBlock& block : package.body())
            if (!block.isTable)
                paragraphs << block.paragraphText;
        return paragraphs;
    }

    // The labels of a table's rows, in order (the header row's first cell
    // included).
    static QStringList Labels(const DocxTableCells& table)
    {
        QStringList labels;
        for (const auto& row : table.cells)
            labels << (row.empty() ? QString() : row[0]);
        return labels;
    }

    // The trimmed cells of the row with that label (the first one at or after
    // row `from`).
    static std::vector<QString> RowCells(const DocxTableCells& table, const QString& label,
                                         std::size_t from = 0)
    {
        const auto cells = table.trimmedCells();
        for (std::size_t r = from; r < cells.size(); ++r)
            if (!cells[r].empty() && cells[r][0] == label)
                return cells[r];
        return {};
    }

protected:
    QString WritePicture(const QString& name, int width = 40, int height = 20)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(qRgb(10, 120, 200));
        const QString path = dataRoot.file(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }

    ProjectDocument project;
    INIFileHandler settings;
    ReportStyleFormat styles;
    UserCompanyFormat company;
};
