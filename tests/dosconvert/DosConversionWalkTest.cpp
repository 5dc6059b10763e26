// A contractor moving from the earlier DOS edition, through the main window:
// the DOS project command and Open convert a DOS project into a saved project
// of this program; the tools command converts the DOS price files, typed or
// browsed to, into the price database the material windows then open.

#include "../mainwindow/MainWindowSession.h"
#include "../mainwindow/ShowCounter.h"
#include "../project/ProjectTestSupport.h"
#include "DerivedTotals.h"
#include "DosFixtures.h"
#include "QStringPrinter.h"

#include "db/Database.h"
#include "dosconvert/BrowseForm.h"
#include "dosconvert/DosFolders.h"
#include "dosconvert/frmConvertOldTallixInfo.h"
#include "mainwindow/ProgramProjectStore.h"
#include "materials/MaterialDatabase.h"
#include "materialwindows/MaterialEditorModel.h"
#include "materialwindows/frmEditMaterials.h"
#include "project/ProjectSchema.h"
#include "projectdata/frmGPD.h"
#include "project/ProjectStore.h"
#include "project/WorkingCopy.h"
#include "settings/ProgramRegistrySettings.h"
#include "settings/UserCompanyDetails.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include <deque>
#include <vector>

namespace {

QString number(float value)
{
    return QString::number(double(value));
}

// Answers the real dialogs of a walk as the user would: each file dialog with
// the next name (with none left, it is cancelled), each box with the next
// answer (with none left, Yes, or OK). What each file dialog showed when it
// came up is noted as its folder and the name in its name box. The answers are
// given once the timer's call has returned, so that a box an answer brings up
// is answered in turn. A dialog still up, or up again, a while after it was
// answered would wait for ever: it is cancelled and noted as stuck, so the
// walk fails rather than hangs.
class DialogAnswerer
{
public:
    QStringList names;
    std::deque<QMessageBox::StandardButton> answers;
    QStringList boxes;
    QStringList fileDialogs; // "folder|name" as each file dialog came up
    bool stuck = false;

    DialogAnswerer()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answer(); });
    }
    void start() { m_timer.start(20); }
    void stop() { m_timer.stop(); }

private:
    static constexpr qint64 kAnswerTakesAtMost = 5000;

    void answer()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (modal == m_answered) {
            if (m_sinceAnswer.elapsed() > kAnswerTakesAtMost) {
                stuck = true;
                m_sinceAnswer.restart();
                QMetaObject::invokeMethod(modal, "reject", Qt::QueuedConnection);
            }
            return;
        }
        m_answered = modal;
        m_sinceAnswer.start();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            boxes << box->text();
            QMessageBox::StandardButton chosen = QMessageBox::Yes;
            if (!answers.empty()) {
                chosen = answers.front();
                answers.pop_front();
            }
            QAbstractButton* button = box->button(chosen);
            QMetaObject::invokeMethod(button ? button : box->button(QMessageBox::Ok), "click",
                                      Qt::QueuedConnection);
        } else if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            const auto* nameBox = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            fileDialogs << files->directory().absolutePath() + QLatin1Char('|') +
                               (nameBox ? nameBox->text() : QString());
            if (names.isEmpty()) {
                QMetaObject::invokeMethod(files, "reject", Qt::QueuedConnection);
            } else {
                // Typed into the name box, as a user may type a whole path
                // (selectFile leaves a name box that has the focus as it is).
                const QString name = names.takeFirst();
                if (auto* typed = files->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    typed->setText(name);
                else
                    files->selectFile(name);
                // As its Save button does.
                QMetaObject::invokeMethod(files, "accept", Qt::QueuedConnection);
            }
        }
    }

    QTimer m_timer;
    QPointer<QWidget> m_answered;
    QElapsedTimer m_sinceAnswer;
};

class DosConversionWalk : public MainWindowWalk
{
protected:
    QString dos = dataRoot.file("dos");
    QByteArray savedHome;

    void SetUp() override
    {
        // The folder browser starts at the home folder: the test's own.
        savedHome = qgetenv("HOME");
        qputenv("HOME", dataRoot.path().toLocal8Bit());
        QDir().mkpath(dos);
        MainWindowWalk::SetUp();
    }
    void TearDown() override
    {
        MainWindowWalk::TearDown();
        qputenv("HOME", savedHome);
    }

    QString projects(const QString& name) const { return gvProjectsDirectory + name; }

    // A project of this program, open in the main window.
    void openHouse()
    {
        InitializeProjectData();
        GPDProjectFormat.Title = QStringLiteral("House");
        const QString path = projects("House.tlw");
        ASSERT_EQ(CreateProjectFile(path), CreateProjectResult::Created);
        ASSERT_TRUE(SaveProjectData(path).ok);
        MessageScript script;
        mdi->FileToOpen() = path;
        mdi->mnuFileOpen_Click();
        settle();
        ASSERT_TRUE(gvProjectOpen);
        ASSERT_EQ(mdi->windowTitle(), "Tallix - HOUSE.TLW");
    }

    frmConvertOldTallixInfo* openConversionWindow()
    {
        mdi->ActiveBar_Click("ToolConvertTallixDB");
        settle();
        return Forms::find<frmConvertOldTallixInfo>();
    }

    static QLineEdit* pathBox(QWidget* window)
    {
        return window->findChild<QLineEdit*>("txtTallixPath");
    }
    static bool convertEnabled(QWidget* window)
    {
        return window->findChild<QPushButton*>("btnConvert")->isEnabled();
    }

    // Lets the folder browser's lists read their folders.
    static void waitForListing(QWidget* browser)
    {
        auto* files = browser->findChild<QListView*>("File1");
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 3000 && files->model()->rowCount(files->rootIndex()) == 0)
            QTest::qWait(20);
        QTest::qWait(50);
    }
};

TEST_F(DosConversionWalk, TheDosProjectCommandMakesAProjectThatReloadsWithTheDosValues)
{
    ASSERT_TRUE(DosFixture::Project().save(dos + "/SMITH.TLX"));
    // The footnote file found in the folder of the DOS files, whatever the
    // case of its name.
    ASSERT_TRUE(DosFixture::Footnotes().save(dos + "/TALLIX.BPT"));
    SaveDosTallixPath(dos);
    UserCompanyDetails = {"Hale & Sons", "1 Main St", "Suite 2", "Springfield", "555-0100"};
    QGuiApplication::clipboard()->setText("the user's own");
    openHouse();

    MessageScript script;
    script.file(dos + "/SMITH.TLX");
    script.file(projects("Smith")); // typed without its extension
    mdi->ActiveBar_Click("ToolOpenDOSTALLIXProject");
    settle();

    ASSERT_EQ(script.shown().size(), 2u) << script.messages().join("\n").toStdString();
    EXPECT_EQ(script.shown()[0].text, "Open DOS TALLIX Project File...");
    EXPECT_EQ(script.shown()[1].kind, ShownMessage::SaveFile);
    EXPECT_EQ(script.shown()[1].text,
              "Save DOS TALLIX Project file as Windows TALLIX Project File...");
    ASSERT_TRUE(gvProjectOpen);
    EXPECT_FALSE(gvProjectChanged);
    EXPECT_EQ(gvProjectFileName, projects("Smith.tlw"));
    EXPECT_EQ(gvWorkingFileName, projects("Smith.tlw.tmp"));
    EXPECT_TRUE(QFile::exists(gvWorkingFileName));
    EXPECT_FALSE(QFile::exists(projects("House.tlw.tmp")));
    EXPECT_EQ(mdi->windowTitle(), "Tallix - SMITH.TLW");
    EXPECT_EQ(mdi->recentFiles().entry(0), projects("Smith.tlw"));
    EXPECT_NE(loadedWindow("frmGPD"), nullptr);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "the user's own");

    ProjectDocument p;
    InitializeProjectDocument(p);
    ASSERT_TRUE(LoadProject(p, projects("Smith.tlw")).loaded());
    const auto& c1 = p.CLGModelData[0];
    const auto& h1 = p.HTGModelData[0];
    const auto& q = p.SystemQuotes;
    struct Case
    {
        const char* field;
        QString stored;
        QString expected;
    };
    const Case cases[] = {
        {"Title", p.GPDProjectFormat.Title.trimmed(), "Smith residence"},
        {"Date", p.GPDProjectFormat.Date.trimmed(), "03/15/96"},
        {"DesignedBy", p.GPDProjectFormat.DesignedBy.trimmed(), "J. Hale"},
        {"Comment", p.GPDProjectFormat.Comment.trimmed(), "Two-storey house, attic ducts"},
        // "FROSTEL" names the model database of that maker.
        {"DefaultDB", p.GPDProjectFormat.DefaultDB.trimmed(), gvCommonDirectory + "Frostel.mdb"},
        {"LaborRate", number(p.GPDProjectFormat.LaborRate), "42.5"},
        // Record 1 says taxed, labour line 13 says not: the line decides.
        {"TaxLabor", QString::number(p.GPDProjectFormat.TaxLabor), "0"},
        {"TaxPercentage", number(q.TaxPercentage), "6.25"},
        {"client Name", p.GPDClientFormat.Name.trimmed(), "Ann Smith"},
        {"client Address", p.GPDClientFormat.Address.trimmed(), "12 Elm Street"},
        {"client CityStateZip", p.GPDClientFormat.CityStateZip.trimmed(), "Springfield IL 62701"},
        {"client Phone", p.GPDClientFormat.Phone.trimmed(), "555-0101"},
        {"company Name", p.GPDCompanyFormat.Name.trimmed(), "Hale & Sons"},
        {"company Address", p.GPDCompanyFormat.Address.trimmed(), "1 Main St"},
        {"company CityStateZip", p.GPDCompanyFormat.CityStateZip.trimmed(), "Springfield"},
        {"company Phone", p.GPDCompanyFormat.Phone.trimmed(), "555-0100"},
        // The cooling unit of system 1.
        {"CLG ModelNum", c1.ModelNum.text(), "AC-36" + QString(30, ' ')},
        {"CLG ModelType", c1.ModelType.trimmed(), "Air Conditioner"},
        {"CLG ModelQty", QString::number(c1.ModelQty), "1"},
        {"CLG ModelDesc", c1.ModelDesc.trimmed(), "Split AC"},
        {"CLG Manuf", c1.Manuf.trimmed(), "Frostel"},
        {"CLG CompressorWarranty", c1.CompressorWarranty.trimmed(), "10 yr"},
        {"CLG Coil", c1.Coil.trimmed(), "5 yr"},
        {"CLG WarrantyOnMicropoc", c1.WarrantyOnMicropoc.trimmed(), "1 yr"},
        {"CLG Parts", c1.Parts.trimmed(), "5 yr P"},
        {"CLG Labor", c1.Labor.trimmed(), "1 yr L"},
        {"CLG Cap", number(c1.Cap), "36000"},
        {"CLG EFF", number(c1.EFF), "13"},
        {"CLG CompressorStartKit", c1.CompressorStartKit.trimmed(), "Start kit"},
        {"CLG CrankcaseHeater", c1.CrankcaseHeater.trimmed(), "Crankcase"},
        {"CLG CondensateRemoval", c1.CondensateRemoval.trimmed(), "Pump"},
        {"CLG HILOPressure", c1.HILOPressure.trimmed(), "Switches"},
        {"CLG SupportForCondenser", c1.SupportForCondenser.trimmed(), "Pad"},
        {"CLG Electrical", c1.Electrical.trimmed(), "230V 1ph"},
        {"CLG SoundLevel", number(c1.SoundLevel), "72"},
        {"CLG RefrigTubingMaxLen", number(c1.RefrigTubingMaxLen), "50"},
        {"CLG Height Length Width Weight",
         QStringList{number(c1.Height), number(c1.Length), number(c1.Width), number(c1.Weight)}
             .join(' '),
         "30 29 33 160"},
        {"CLG Notes", c1.Notes.trimmed(), "Cooling note"},
        {"CLG prices",
         QStringList{number(p.ModelInfo[0].CLGModelDealerCost),
                     number(p.ModelInfo[0].CLGModelDealerOverride),
                     number(p.ModelInfo[0].CLGModelPriceMarkup),
                     number(p.ModelInfo[0].CLGModelListDiscount),
                     number(p.ModelInfo[0].CLGSalePrice)}
             .join(' '),
         "1500 1450 25 10 2100"},
        {"CLG operating costs",
         QStringList{number(p.SystemInfo[0].CLGOpCostforSystem),
                     number(p.SystemInfo[0].CLGProposedOpCost),
                     number(p.SystemInfo[0].CLGOpCostSavings)}
             .join(' '),
         "500 350 150"},
        // The heating unit of system 1: its capacity is the heating one, its
        // air flow a number written out.
        {"HTG ModelType", h1.ModelType.trimmed(), "Furnace"},
        {"HTG ModelQty", QString::number(h1.ModelQty), "2"},
        {"HTG Cap", number(h1.Cap), "80000"},
        {"HTG EFF", number(h1.EFF), "95"},
        {"HTG WarrantyOnHeatExchanger", h1.WarrantyOnHeatExchanger.trimmed(), "20 yr"},
        {"HTG Configuration", h1.Configuration.trimmed(), "Upflow"},
        {"HTG FuelType", h1.FuelType.trimmed(), "Natural gas"},
        {"HTG HeatExchangerType", h1.HeatExchangerType.trimmed(), "Tubular"},
        {"HTG IgnitionSystemType", h1.IgnitionSystemType.trimmed(), "Hot surface"},
        {"HTG ExhaustVentType", h1.ExhaustVentType.trimmed(), "PVC"},
        {"HTG CFMRate", number(h1.CFMRate), "1200"},
        {"HTG ElecBackup", number(h1.ElecBackup), "5"},
        {"HTG Notes", h1.Notes.trimmed(), "Heating note"},
        {"HTG operating costs",
         QStringList{number(p.SystemInfo[0].HTGOpCostforSystem),
                     number(p.SystemInfo[0].HTGProposedOpCost),
                     number(p.SystemInfo[0].HTGOpCostSavings)}
             .join(' '),
         "900 1000 -100"},
        {"HTG sale price", number(p.ModelInfo[0].HTGSalePrice), "1200"},
        // System 2: the model number cut to 35 characters; no heating unit.
        {"system 2 CLG ModelNum", p.CLGModelData[1].ModelNum.trimmed(),
         "HP-0123456789-0123456789-0123456789"},
        {"system 2 CLG ModelType", p.CLGModelData[1].ModelType.trimmed(), "Heat Pump"},
        {"system 2 HTG ModelNum", p.HTGModelData[1].ModelNum.trimmed(), ""},
        {"system 2 HTG sale price", number(p.ModelInfo[1].HTGSalePrice), "0"},
        // System 3: a type code the program does not know leaves the type.
        {"system 3 CLG ModelNum", p.CLGModelData[2].ModelNum.trimmed(), "X3"},
        {"system 3 CLG ModelType", p.CLGModelData[2].ModelType.trimmed(), ""},
        // The price totals are worked out from what was converted, not taken
        // from DOS system 1: the material groups from its lines (the
        // accessories not among them), labour from its labour lines, the
        // equipment totals from the units (2100 + 2 x 1200 + 3000).
        {"TaxMat", QStringList{number(q.TaxMatDealerCost), number(q.TaxMatDealerOverride),
                               number(q.TaxMatPriceMarkup), number(q.TaxMatListDiscount),
                               number(q.TaxMatSalePrice), number(q.TaxMatLDPrice)}
                       .join(' '),
         "80 80 25 0 100 100"},
        {"NonTax", QStringList{number(q.NonTaxDealerCost), number(q.NonTaxSalePrice)}.join(' '),
         "20 30"},
        {"Labor", QStringList{number(q.LaborDealerCost), number(q.LaborSalePrice)}.join(' '),
         "270 360"},
        {"Total", QStringList{number(q.TotalDealerCost), number(q.TotalDealerOverride),
                              number(q.TotalSalePrice), number(q.TotalLDPrice)}
                      .join(' '),
         "3670 3620 8465 8608.33"},
        {"Model", QStringList{number(q.ModelDealerCost), number(q.ModelSalePrice)}.join(' '),
         "3300 7500"},
        // Material lines packed without gaps: system 1's lines (the gap and
        // the negative quantity left out), then the accessories.
        {"Materials",
         [&p] {
             QStringList lines;
             for (int i = 0; i < 5; ++i) {
                 const MaterialRec& m = p.Materials[i];
                 lines << QStringList{m.Description.trimmed(),  QString::number(m.ItemQty),
                                      QString::number(m.Accessory), QString::number(m.Tax),
                                      number(m.UnitCst),        number(m.ListCst),
                                      number(m.PriceMarkup),    number(m.ListDiscount),
                                      number(m.SalePrice)}
                              .join(' ');
             }
             return lines.join(" / ");
         }(),
         "Flex duct 2 0 1 40 50 10 2 100 / Register 5 0 0 4 6 0 0 30 / "
         "Humidifier 1 1 0 180 240 20 5 260 / Air cleaner 2 1 1 90 130 25 0 220 /  0 0 0 0 0 0 0 "
         "0"},
        {"Labor line 1",
         QStringList{number(p.Labor[0].QtyHrs), p.Labor[0].LaborDescription.trimmed(),
                     number(p.Labor[0].LaborPerHour), number(p.Labor[0].LaborCost),
                     number(p.Labor[0].PriceMarkup), number(p.Labor[0].LaborPrice)}
             .join(' '),
         "6 Install the systems 45 270 33 360"},
        // Footnotes 3, 0, 7, 1500, 9999, 4, 5, 6 of a file of eight: 0 and
        // the numbers past the file are left out.
        {"footnote names",
         QStringList{p.FootNotes[0].Name.trimmed(), p.FootNotes[1].Name.trimmed(),
                     p.FootNotes[2].Name.trimmed(), p.FootNotes[3].Name.trimmed(),
                     p.FootNotes[4].Name.trimmed(), QString::number(p.NumOfFootnotes)}
             .join(' '),
         "3 7 4 5 6 5"},
        {"accessory footnote names",
         QStringList{p.AccRptFootNotes[0].Name.trimmed(), p.AccRptFootNotes[1].Name.trimmed(),
                     QString::number(p.NumOfAccRptFootnotes)}
             .join(' '),
         "2 8 2"},
        {"footnote 3, ten, eleven and twenty dollar signs",
         p.FootNotes[0].Description.section('\r', 0, 1).simplified(),
         "Total price <$$$$> with tax. Eleven <$$$$>$ and twenty <$$$$><$$$$> signs."},
        {"footnote 7, STOP in line 4", p.FootNotes[1].Description.section('\r', 3),
         "Keep this <STOP>"},
        {"footnote 4, PAGE at the start", p.FootNotes[2].Description.section('\r', 0, 0).trimmed(),
         "PAGE comes first and PAGE again."},
        {"footnote 5, PAGE twice", p.FootNotes[3].Description.section('\r', 0, 0).trimmed(),
         "Prices hold for 30 days.  <PAGE> then PAGE."},
        {"footnote 6, page in small letters",
         p.FootNotes[4].Description.section('\r', 0, 0).trimmed(),
         "A page in small letters and a Page stay."},
        {"footnote 6 keeps its 14 lines of 76", QString::number(p.FootNotes[4].Description.size()),
         "1077"},
        {"accessory footnote 8", p.AccRptFootNotes[1].Description.section('\r', 0, 0).trimmed(),
         "Accessories carry their own warranty."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.stored, c.expected) << c.field;
}

// The DOS edition kept the totals of its first system alone, which do not
// add up to the three priced systems, their materials and their labour. The
// converted project holds the totals the program works out for what it took
// over: in memory, in the saved file and its working copy, and as the price
// summary leaves them when it is opened and closed without a change.
TEST_F(DosConversionWalk, AConvertedProjectHoldsTheTotalsOfItsSystemsMaterialsAndLabour)
{
    RecordWriter old = DosFixture::Project();
    // System 3 priced too: one unit at 1800, sold for 2500.
    old.int16(2, DosFixture::unitEntry(24, 2, 1, 3), 1)
        .real8(2, DosFixture::unitEntry(4428, 8, 1, 3), 1800)
        .real8(2, DosFixture::unitEntry(5004, 8, 1, 3), 2500);
    ASSERT_TRUE(old.save(dos + "/SMITH.TLX"));
    SaveDosTallixPath(dos); // without a footnote file
    MessageScript script;
    script.file(dos + "/SMITH.TLX");
    script.file(QString()); // the footnote file
    script.file(projects("Smith.tlw"));
    mdi->ActiveBar_Click("ToolOpenDOSTALLIXProject");
    settle();
    ASSERT_TRUE(gvProjectOpen);
    ASSERT_EQ(gvProjectFileName, projects("Smith.tlw"));

    const auto stored = [](const QString& path) {
        ProjectDocument p;
        InitializeProjectDocument(p);
        EXPECT_TRUE(LoadProject(p, path).loaded()) << path.toStdString();
        return p.SystemQuotes;
    };
    const SystemQuotesRec q = stored(gvProjectFileName);
    EXPECT_EQ(q, SystemQuotes) << "the file holds what is in memory";
    EXPECT_EQ(stored(gvWorkingFileName), q);

    // Units: 1500 + 2 x 900 + 0 + 1800 at cost (the first override 1450),
    // sold for 2100 + 2 x 1200 + 3000 + 2500. Materials: the taxable flex duct
    // (2 x 40, sold for 100) and the register (5 x 4, sold for 30); the
    // accessories are not in the groups. Labour 270, sold for 360, untaxed.
    // Tax 6.25 % of 10000 + 100.
    struct Case
    {
        const char* figure;
        QString stored;
        QString expected;
    };
    const Case cases[] = {
        {"Model",
         QStringList{number(q.ModelDealerCost), number(q.ModelDealerOverride),
                     number(q.ModelSalePrice)}
             .join(' '),
         "5100 5050 10000"},
        {"TaxMat", QStringList{number(q.TaxMatDealerCost), number(q.TaxMatSalePrice)}.join(' '),
         "80 100"},
        {"NonTax", QStringList{number(q.NonTaxDealerCost), number(q.NonTaxSalePrice)}.join(' '),
         "20 30"},
        {"Labor", QStringList{number(q.LaborDealerCost), number(q.LaborSalePrice)}.join(' '),
         "270 360"},
        {"Tax", QString::number(double(q.TaxSalePrice), 'f', 2), "631.25"},
        {"Total", QString::number(double(q.TotalSalePrice), 'f', 2), "11121.25"},
        {"Profit", number(q.Profit), "5070"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.stored, c.expected) << c.figure;
    // The cost report's profit over subtotal and tax is not negative.
    EXPECT_GE(q.TotalSalePrice - (q.ModelSalePrice + q.TaxMatSalePrice + q.NonTaxSalePrice +
                                  q.LaborSalePrice + q.TaxSalePrice),
              0.0F);

    mdi->ActiveBar_Click("ToolSystemQuotes");
    settle();
    FormBase* summary = loadedWindow("frmSumModelData");
    ASSERT_NE(summary, nullptr);
    summary->close();
    settle();
    ASSERT_EQ(loadedWindow("frmSumModelData"), nullptr);
    EXPECT_EQ(SystemQuotes, q) << "the summary opened and closed changes no total";
    EXPECT_EQ(stored(gvWorkingFileName), q);
}

namespace {

// One labour line of a DOS system record.
void writeLaborLine(RecordWriter& dos, int i, qint16 hours, const char* description, double rate,
                    double cost, double price)
{
    dos.int16(3, 4430 + 2 * i, hours)
        .text(3, 4456 + 25 * i, 25, QString::fromLatin1(description))
        .real8(3, 4794 + 8 * i, rate)
        .real8(3, 4898 + 8 * i, cost)
        .real8(3, 5210 + 8 * i, price);
}

ProjectDocument loaded(const QString& path)
{
    ProjectDocument p;
    InitializeProjectDocument(p);
    const LoadProjectResult result = LoadProject(p, path);
    EXPECT_TRUE(result.loaded()) << result.error.toStdString();
    return p;
}

QStringList laborLines(const ProjectDocument& p)
{
    QStringList lines;
    for (int i = 0; i < SavedLaborRowCount; ++i) {
        const LaborListItem& l = p.Labor[std::size_t(i)];
        if (l.QtyHrs > 0)
            lines << QStringLiteral("%1 %2 %3 %4 %5")
                         .arg(l.LaborDescription.trimmed(), number(l.QtyHrs),
                              number(l.LaborPerHour), number(l.LaborCost), number(l.LaborPrice));
    }
    return lines;
}

} // namespace

// A DOS project whose lines are priced in ways the program keeps otherwise:
// labour lines with a price and no hours, amounts beyond the largest amount,
// and a tax rate that is no rate, which is refused alone (every line keeps
// its price). The project is saved, and the file reopened
// holds totals that are those of its saved lines.
TEST_F(DosConversionWalk, AConvertedProjectSavesWithTheTotalsOfTheLinesItKeeps)
{
    struct Case
    {
        const char* name;
        std::function<void(RecordWriter&)> change;
        QStringList labor;
        QString message;
    } cases[] = {
        {"labour priced without hours",
         [](RecordWriter& dos) {
             writeLaborLine(dos, 1, 0, "Permit", 0, 100, 152.75);
             writeLaborLine(dos, 2, 0, "Haul away", 45, 110, 155.75);
         },
         // One hour at the line's cost, whatever rate it names.
         {"Install the systems 6 45 270 360", "Permit 1 100 100 152.75",
          "Haul away 1 110 110 155.75"},
         {}},
        {"amounts beyond the largest amount",
         [](RecordWriter& dos) {
             DosFixture::writeLine(dos, 3, false, {1, 2, "Huge duct", "Y", 3e38, 0, 0, 0, 3e38});
             DosFixture::writeLine(dos, 3, false, {4, 1, "Dear pipe", "Y", 10, 12, 0, 0, 1.5e8});
             writeLaborLine(dos, 1, 1, "Crane", 3e38, 3e38, 3e38);
             writeLaborLine(dos, 2, 1, "Rigging", 1e8, 1e8, 1e8);
             // An accessory counts in no total, but the program holds it.
             DosFixture::writeLine(dos, 1, true, {4, 1, "Huge spare", "Y", 3e38, 0, 0, 0, 3e38});
         },
         // Every line holding an amount beyond the largest amount is brought
         // in at 0, as an amount out of range is in any file the program
         // reads, and named by its number in the converted project: its sale
         // price alone is enough.
         {"Install the systems 6 45 270 360", "Crane 1 0 0 0", "Rigging 1 0 0 0"},
         "The DOS TALLIX project \"%2\" holds amounts beyond the largest amount, "
         "$99,999,999.99.\n\nThese units and lines came in at $0.00:\nmaterial line 2 \"Huge "
         "duct\" (cost %1)\nmaterial line 4 "
         "\"Dear pipe\" (sale price $150,000,000.00)\nmaterial line 7 \"Huge spare\" (cost "
         "%1)\nlabor line 2 \"Crane\" (rate %1)\nlabor line 3 \"Rigging\" (rate "
         "$100,000,000.00)"},
        {"many lines beyond the largest amount",
         [](RecordWriter& dos) {
             for (int i = 4; i < 24; ++i)
                 DosFixture::writeLine(dos, 3, false, {i, 1, "", "Y", 3e38, 0, 0, 0, 3e38});
             DosFixture::writeLine(dos, 3, false, {24, 1, "Last", "Y", 3e38, 0, 0, 0, 3e38});
         },
         {"Install the systems 6 45 270 360"},
         // Every line, named: a long message shows them in a pane that
         // scrolls.
         "The DOS TALLIX project \"%2\" holds amounts beyond the largest amount, "
         "$99,999,999.99.\n\nThese units and lines came in at $0.00:\nmaterial line 3 (cost "
         "%1)\nmaterial line 4 (cost %1)\nmaterial "
         "line 5 (cost %1)\nmaterial line 6 (cost %1)\nmaterial line 7 (cost %1)\nmaterial line 8 "
         "(cost %1)\nmaterial line 9 (cost %1)\nmaterial line 10 (cost %1)\nmaterial line 11 "
         "(cost %1)\nmaterial line 12 (cost %1)\nmaterial line 13 (cost %1)\nmaterial line 14 "
         "(cost %1)\nmaterial line 15 (cost %1)\nmaterial line 16 (cost %1)\nmaterial line 17 "
         "(cost %1)\nmaterial line 18 (cost %1)\nmaterial line 19 (cost %1)\nmaterial line 20 "
         "(cost %1)\nmaterial line 21 (cost %1)\nmaterial line 22 (cost %1)\nmaterial line 23 "
         "\"Last\" (cost %1)"},
        // The DOS files pass control bytes through: a description is named on
        // one line of the list all the same.
        {"a description holding line breaks",
         [](RecordWriter& dos) {
             DosFixture::writeLine(dos, 3, false,
                                   {1, 2,
                                    "Pipe\r\nFlex\x1b"
                                    "duct",
                                    "Y", 3e38, 0, 0, 0, 3e38});
         },
         {"Install the systems 6 45 270 360"},
         "The DOS TALLIX project \"%2\" holds amounts beyond the largest amount, "
         "$99,999,999.99.\n\nThese units and lines came in at $0.00:\nmaterial line 2 \"Pipe  Flex "
         "duct\" (cost %1)"},
        {"a unit beyond the largest amount",
         [](RecordWriter& dos) {
             dos.real8(2, DosFixture::unitEntry(5004, 8, 1, 2), 2e8)
                 .real8(2, DosFixture::unitEntry(4428, 8, 1, 3), 3e38);
         },
         {"Install the systems 6 45 270 360"},
         "The DOS TALLIX project \"%2\" holds amounts beyond the largest amount, "
         "$99,999,999.99.\n\nThese units and lines came in at $0.00:\nthe cooling unit "
         "\"HP-0123456789-0123456789-0123456789\" of "
         "system 2 (sale price $200,000,000.00)\nthe cooling unit \"X3\" of system 3 (dealer cost "
         "%1)"},
        {"the most hours a DOS labour line holds",
         [](RecordWriter& dos) { writeLaborLine(dos, 1, 32767, "Long job", 1, 32767, 32767); },
         {"Install the systems 6 45 270 360", "Long job 32767 1 32767 32767"},
         {}},
        {"a tax rate of 3e38 %",
         [](RecordWriter& dos) { dos.single(1, 213, 3e38F); },
         {"Install the systems 6 45 270 360"},
         "The DOS TALLIX project \"%2\" holds a tax rate that is not from 0% to less than "
         "100%.\n\nThe tax rate, 3e+38%, came in at 0%."},
        {"a tax rate below 0 %",
         [](RecordWriter& dos) { dos.single(1, 213, -6.25F); },
         {"Install the systems 6 45 270 360"},
         "The DOS TALLIX project \"%2\" holds a tax rate that is not from 0% to less than "
         "100%.\n\nThe tax rate, -6.25%, came in at 0%."},
        // Too small for the format's three decimals, it is named as it is,
        // not as a rate of 0.0% refused.
        {"a tax rate just below 0 %",
         [](RecordWriter& dos) { dos.single(1, 213, -0.0001F); },
         {"Install the systems 6 45 270 360"},
         "The DOS TALLIX project \"%2\" holds a tax rate that is not from 0% to less than "
         "100%.\n\nThe tax rate, -0.0001%, came in at 0%."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordWriter old = DosFixture::Project();
        c.change(old);
        ASSERT_TRUE(old.save(dos + "/SMITH.TLX"));
        SaveDosTallixPath(dos);
        MessageScript script;
        script.file(dos + "/SMITH.TLX");
        script.file(QString()); // the footnote file
        script.file(projects("Smith.tlw"));
        mdi->ActiveBar_Click("ToolOpenDOSTALLIXProject");
        settle();
        ASSERT_TRUE(gvProjectOpen);
        EXPECT_EQ(gvProjectFileName, projects("Smith.tlw"));
        // "%1" stands for 3e38 as the message names what the file held, "%2"
        // for the file.
        const QString message =
            QString(c.message)
                .replace("%1", "$300,000,000,000,000,000,000,000,000,000,000,000,000.00")
                .replace("%2", dos + "/SMITH.TLX");
        EXPECT_EQ(script.messages(), message.isEmpty() ? QStringList{} : QStringList{message});

        const ProjectDocument p = loaded(projects("Smith.tlw"));
        EXPECT_EQ(laborLines(p), c.labor);
        EXPECT_GE(p.SystemQuotes.TaxPercentage, 0.0);
        EXPECT_LT(p.SystemQuotes.TaxPercentage, 100.0);
        ExpectTotalsDerivedFromLines(p, c.name);
        EXPECT_EQ(p.SystemQuotes, SystemQuotes) << "the file holds what is in memory";
        QFile::remove(projects("Smith.tlw"));
        QFile::remove(projects("Smith.tlw.tmp"));
    }
}

// The conversion is one take into the job: a window that no command closes
// (as the explorer) is shown the converted job once, as the conversion left
// it, before the general data window opens on it; never a job converted in
// part.
TEST_F(DosConversionWalk, TheConversionShowsTheConvertedJobOnce)
{
    ASSERT_TRUE(DosFixture::Project().save(dos + "/SMITH.TLX"));
    SaveDosTallixPath(dos); // without a footnote file
    ASSERT_NO_FATAL_FAILURE(openHouse());
    auto* counter = new ShowCounter;
    std::vector<SystemQuotesRec> converting;
    counter->onShow = [&] {
        if (!gvGPDLoaded)
            converting.push_back(SystemQuotes);
    };
    MessageScript script;
    script.file(dos + "/SMITH.TLX");
    script.file(QString()); // the footnote file
    script.file(projects("Smith.tlw"));
    mdi->ActiveBar_Click("ToolOpenDOSTALLIXProject");
    settle();
    delete counter;
    ASSERT_EQ(gvProjectFileName, projects("Smith.tlw"));
    ASSERT_TRUE(gvGPDLoaded);
    ASSERT_EQ(converting.size(), 1u);
    EXPECT_EQ(converting.front(), SystemQuotes);
}

// A DOS project whose lines each hold amounts the program takes but whose
// totals would pass $99,999,999.99 is not converted: the user is told which
// figure, nothing is asked or saved, and the project that was open when the
// file was opened stays open as it was.
TEST_F(DosConversionWalk, ADosProjectWhoseTotalsPassTheLargestAmountIsNotConverted)
{
    ASSERT_NO_FATAL_FAILURE(openHouse());
    const ProjectDocument house = gvProject;
    RecordWriter old = DosFixture::Project();
    DosFixture::writeLine(old, 3, false, {4, 1, "Chiller pad", "Y", 4e7, 4e7, 0, 0, 6e7});
    DosFixture::writeLine(old, 3, false, {5, 1, "Cooling tower", "Y", 4e7, 4e7, 0, 0, 6e7});
    ASSERT_TRUE(old.save(projects("Tower.tlw")));
    const QStringList before = QDir(gvProjectsDirectory).entryList(QDir::Files);

    MessageScript script;
    script.file(projects("Tower.tlw"));
    mdi->ActiveBar_Click("ToolOpen");
    settle();
    EXPECT_EQ(script.messages(),
              QStringList{"The DOS TALLIX project \"" + projects("Tower.tlw") +
                          "\" cannot be converted.  The sale price of the Taxable Materials row "
                          "would be $120,000,100.00.  A total can be at most $99,999,999.99.  No "
                          "file was saved."});
    EXPECT_EQ(script.shown().size(), 2u) << "nothing else is asked";
    ASSERT_TRUE(gvProjectOpen);
    EXPECT_EQ(mdi->windowTitle(), "Tallix - HOUSE.TLW");
    ExpectSameProject(gvProject, house);
    EXPECT_EQ(QDir(gvProjectsDirectory).entryList(QDir::Files), before);
}

TEST_F(DosConversionWalk, OpenConvertsADosProjectAndRefusesADamagedProjectFile)
{
    openHouse();
    // A damaged project file of a DOS project's size: it is an SQLite file,
    // so it is no DOS project.
    QByteArray damaged("SQLite format 3");
    damaged.append('\0');
    damaged.append(QByteArray(3870 - damaged.size(), '\x5a'));
    QFile file(projects("Damaged.tlw"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(damaged);
    file.close();
    // A project whose page of the project block a disk fault left as
    // garbage: the rest of the file reads, but it is refused as a whole.
    ASSERT_TRUE(QFile::copy(projects("House.tlw"), projects("Scrambled.tlw")));
    DamageTablePage(projects("Scrambled.tlw"), "GPDProjectFormat");
    for (const char* name : {"Damaged.tlw", "Scrambled.tlw"}) {
        {
            MessageScript script;
            script.file(projects(name));
            mdi->ActiveBar_Click("ToolOpen");
            settle();
            EXPECT_TRUE(script.sawMessage("An error occurred while trying to open your project."))
                << name;
            EXPECT_TRUE(script.sawMessage(name));
        }
        EXPECT_TRUE(gvProjectOpen);
        EXPECT_EQ(mdi->windowTitle(), "Tallix - HOUSE.TLW") << name;
        EXPECT_EQ(GPDProjectFormat.Title.trimmed(), "House");
        EXPECT_EQ(gvProjectFileName, projects("House.tlw"));
    }

    // A DOS project named as a project of this program, cut short as the
    // DOS edition left them; no footnote file is found and none is chosen.
    RecordWriter old = DosFixture::Project();
    old.truncate(3870);
    ASSERT_TRUE(old.save(projects("OLDJOB.tlw")));
    {
        MessageScript script;
        script.file(projects("OLDJOB.tlw"));
        script.file(QString()); // the footnote file: cancelled
        script.file(projects("Converted.tlw"));
        mdi->ActiveBar_Click("ToolOpen");
        settle();
        ASSERT_EQ(script.shown().size(), 3u) << script.messages().join("\n").toStdString();
        EXPECT_EQ(script.shown()[1].text, "Find DOS TALLIX Footnote File...");
    }
    ASSERT_TRUE(gvProjectOpen);
    EXPECT_EQ(mdi->windowTitle(), "Tallix - CONVERTED.TLW");
    EXPECT_EQ(GPDProjectFormat.Title.trimmed(), "Smith residence");
    EXPECT_EQ(gvNumOfFootnotes, 0);
    EXPECT_FALSE(QFile::exists(projects("House.tlw.tmp")));
    EXPECT_TRUE(QFile::exists(projects("Converted.tlw.tmp")));
    // The DOS file itself is left as it was.
    EXPECT_EQ(QFileInfo(projects("OLDJOB.tlw")).size(), 3870);
}

QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The converted project is saved under the project ending and never over the
// DOS file it comes from: the DOS file's own name typed in the save dialog
// takes the project ending in place of the DOS one, a name whose project file
// or working copy would be the DOS file is refused and asked again, and a
// file that would be replaced is asked about by the name it has.
TEST_F(DosConversionWalk, TheConvertedProjectIsNeverSavedOverItsDosFile)
{
    const QString refusal = "Saving the converted project as \"%1\" would replace the DOS "
                            "TALLIX project \"%2\", which is kept as it is.  Choose another name.";
    struct Case
    {
        const char* name;
        QString dosFile;  // in the projects folder
        QString existing; // another project already there
        QStringList typed;
        std::vector<MsgResult> answers;
        QString saved;
        QStringList messages;
    } cases[] = {
        {"the DOS file's own name", "HOSTILE.TLX", {}, {"HOSTILE.TLX"}, {}, "HOSTILE.tlw", {}},
        {"the DOS file's own name, a project of that name there",
         "HOSTILE.TLX",
         "HOSTILE.tlw",
         {"HOSTILE.TLX", "Hostile 2"},
         {MsgResult::No},
         "Hostile 2.tlw",
         {"\"HOSTILE.tlw\" already exists.  Do you want to replace it?"}},
        {"a project of that name replaced",
         "HOSTILE.TLX",
         "HOSTILE.tlw",
         {"HOSTILE"},
         {MsgResult::Yes},
         "HOSTILE.tlw",
         {"\"HOSTILE.tlw\" already exists.  Do you want to replace it?"}},
        {"a DOS file named as a project",
         "OLDJOB.tlw",
         {},
         {"OLDJOB", "OLDJOB.tlw", "NEWJOB"},
         {},
         "NEWJOB.tlw",
         {refusal.arg("OLDJOB.tlw", "OLDJOB.tlw"), refusal.arg("OLDJOB.tlw", "OLDJOB.tlw")}},
        {"a DOS file named as a working copy",
         "JOB.tlw.tmp",
         {},
         {"JOB", QString()},
         {},
         "Untitled.hid",
         {refusal.arg("JOB.tlw", "JOB.tlw.tmp")}},
    };
    SaveDosTallixPath(dos); // without a footnote file
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString& name : QDir(gvProjectsDirectory).entryList(QDir::Files))
            QFile::remove(projects(name));
        ASSERT_TRUE(DosFixture::Project().save(projects(c.dosFile)));
        const QByteArray dosBytes = contents(projects(c.dosFile));
        QByteArray existingBytes;
        if (!c.existing.isEmpty()) {
            ASSERT_TRUE(QFile::copy(projects(c.dosFile), projects(c.existing)));
            existingBytes = contents(projects(c.existing));
        }
        {
            MessageScript script;
            script.file(projects(c.dosFile));
            script.file(QString()); // the footnote file
            for (const QString& name : c.typed)
                script.file(name.isEmpty() ? name : projects(name));
            for (const MsgResult answer : c.answers)
                script.answer(answer);
            mdi->ActiveBar_Click("ToolOpenDOSTALLIXProject");
            settle();
            EXPECT_EQ(script.messages(), c.messages);
        }
        ASSERT_TRUE(gvProjectOpen);
        EXPECT_EQ(gvProjectFileName, projects(c.saved));
        EXPECT_TRUE(contents(projects(c.dosFile)) == dosBytes) << "the DOS file is left as it was";
        if (!c.existing.isEmpty() && c.existing != c.saved)
            EXPECT_TRUE(contents(projects(c.existing)) == existingBytes);
        EXPECT_EQ(loaded(gvProjectFileName).GPDProjectFormat.Title.trimmed(), "Smith residence");
    }
}

// The same in the real save dialog: the dialog itself asks nothing about a
// DOS file it is shown, so a Yes cannot put the converted project in its
// place; the refusal says why, and the dialog comes again.
TEST_F(DosConversionWalk, TheSaveDialogDoesNotOfferToReplaceTheDosFile)
{
    ASSERT_TRUE(DosFixture::Footnotes().save(dos + "/TALLIX.BPT"));
    SaveDosTallixPath(dos);
    const QString oldJob = projects("OLDJOB.tlw");
    ASSERT_TRUE(DosFixture::Project().save(oldJob));
    const QByteArray dosBytes = contents(oldJob);

    DialogAnswerer answerer;
    answerer.names = {oldJob};
    answerer.start();
    mdi->FileToOpen() = oldJob;
    mdi->mnuFileOpen_Click();
    settle();
    answerer.stop();

    EXPECT_FALSE(answerer.stuck) << "a dialog answered came back";
    EXPECT_EQ(answerer.boxes,
              QStringList{"Saving the converted project as \"OLDJOB.tlw\" would replace the "
                          "DOS TALLIX project \"OLDJOB.tlw\", which is kept as it is.  Choose "
                          "another name."});
    EXPECT_TRUE(contents(oldJob) == dosBytes) << "the DOS file is left as it was";
    ASSERT_TRUE(gvProjectOpen);
    EXPECT_EQ(gvProjectFileName, projects("Untitled.hid"));
}

// A No to replacing a project brings the save dialog back where the user left
// it: in the folder chosen, with the name given.
TEST_F(DosConversionWalk, TheSaveDialogComesBackWithTheFolderAndNameNotReplaced)
{
    // A DOS project named as a project, opened with File > Open.
    ASSERT_TRUE(DosFixture::Project().save(dos + "/OLDJOB.tlw"));
    ASSERT_TRUE(DosFixture::Footnotes().save(dos + "/TALLIX.BPT"));
    SaveDosTallixPath(dos);
    const QString jobs = dataRoot.file("jobs");
    ASSERT_TRUE(QDir().mkpath(jobs));
    ASSERT_TRUE(DosFixture::Project().save(jobs + "/House.tlw"));
    const QByteArray houseBytes = contents(jobs + "/House.tlw");

    DialogAnswerer answerer;
    answerer.names = {jobs + "/House"};
    answerer.answers = {QMessageBox::No};
    answerer.start();
    mdi->FileToOpen() = dos + "/OLDJOB.tlw";
    mdi->mnuFileOpen_Click();
    settle();
    answerer.stop();

    EXPECT_FALSE(answerer.stuck) << "a dialog answered came back";
    EXPECT_EQ(answerer.boxes,
              QStringList{"\"House.tlw\" already exists.  Do you want to replace it?"});
    EXPECT_EQ(answerer.fileDialogs,
              (QStringList{QDir(gvProjectsDirectory).absolutePath() + "|", jobs + "|House.tlw"}));
    EXPECT_TRUE(contents(jobs + "/House.tlw") == houseBytes);
    ASSERT_TRUE(gvProjectOpen);
    EXPECT_EQ(gvProjectFileName, projects("Untitled.hid"));
}

TEST_F(DosConversionWalk, AProjectNotSavedUnderANameIsKeptAsTheUntitledProject)
{
    ASSERT_TRUE(DosFixture::Project().save(dos + "/smith.tlx"));
    SaveDosTallixPath(dos); // without a footnote file
    {
        // A DOS file that cannot be read: said so, and no project is open.
        MessageScript script;
        script.file(dos + "/missing.tlx");
        mdi->ActiveBar_Click("ToolOpenDOSTALLIXProject");
        settle();
        EXPECT_EQ(script.messages(),
                  QStringList{"The file \"" + dos +
                              "/missing.tlx\" cannot be read: it does not exist.\n\nNo project "
                              "was converted."});
        EXPECT_FALSE(gvProjectOpen);
        EXPECT_EQ(mdi->windowTitle(), "Tallix");
    }
    {
        // A footnote file that cannot be read: said so once, and the project
        // is converted without it.
        MessageScript script;
        script.file(dos + "/smith.tlx");
        script.file(dos);       // the footnote file: a folder
        script.file(QString()); // the new project's name
        mdi->ActiveBar_Click("ToolOpenDOSTALLIXProject");
        settle();
        EXPECT_EQ(script.messages(),
                  QStringList{"The file \"" + dos +
                              "\" cannot be read: it is not a file.\n\nThe project is converted "
                              "without its footnotes."});
    }
    ASSERT_TRUE(gvProjectOpen);
    EXPECT_EQ(mdi->windowTitle(), "Tallix - (UNTITLED)");
    EXPECT_EQ(gvProjectFileName, projects("Untitled.hid"));
    EXPECT_TRUE(QFile::exists(projects("Untitled.tmp")));
    EXPECT_TRUE(gvProjectChanged);
    EXPECT_EQ(GPDProjectFormat.Title.trimmed(), "Smith residence");
    // Nothing is left in the process's current folder.
    EXPECT_FALSE(QFile::exists(QDir::current().filePath("Untitled.tlw")));

    // Closing asks before the converted project goes.
    MessageScript script;
    script.answer(MsgResult::Cancel);
    mdi->ActiveBar_Click("ToolClose");
    settle();
    EXPECT_TRUE(script.sawMessage("Do you wish to save this project?"));
    EXPECT_TRUE(gvProjectOpen);
}

TEST_F(DosConversionWalk, ThePriceFilesBecomeThePriceDatabaseTheMaterialWindowsOpen)
{
    DosFixture::WritePriceFiles(dos);
    QFile::remove(dos + "/Tallix.chk");
    frmConvertOldTallixInfo* window = openConversionWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_NE(qobject_cast<QMdiSubWindow*>(window->parentWidget()), nullptr);
    EXPECT_EQ(pathBox(window)->text(), QDir::homePath());
    EXPECT_FALSE(convertEnabled(window));
    pathBox(window)->setText("  " + dos + " ");
    EXPECT_TRUE(convertEnabled(window));

    {
        MessageScript script;
        script.answer(MsgResult::Yes);
        ClickAndSettle(window, "btnConvert");
        ASSERT_EQ(script.messages().size(), 2) << script.messages().join("\n").toStdString();
        EXPECT_TRUE(script.messages()[0].contains("Do you wish to convert the DOS TALLIX"));
        // Without the checklist file its step says so, and the others go on.
        EXPECT_TRUE(script.messages()[1].startsWith("Error:  Invalid Tallix Directory\n"));
    }
    const QStringList backups =
        QDir(gvProgramDirectory).entryList({"OldTallix-*.mdb"}, QDir::Files);
    ASSERT_EQ(backups.size(), 1);
    EXPECT_EQ(window->findChild<QLabel*>("lblConversionStatus")->text(),
              "Conversion complete.  Old database kept as " + backups.first());
    EXPECT_TRUE(convertEnabled(window));
    EXPECT_TRUE(window->findChild<QPushButton*>("btnClose")->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    {
        auto db = Database::open(gvProgramDirectory + "tallix.mdb", Database::Mode::ReadOnly);
        QSqlQuery footnotes = db->query("SELECT COUNT(*) FROM FootNotes");
        ASSERT_TRUE(footnotes.next());
        EXPECT_EQ(footnotes.value(0).toInt(), 2);
    }
    RenderWindow(window, "frmConvertOldTallixInfo.png");

    // The material database editor opens the new database.
    mdi->ActiveBar_Click("ToolMaterialDB");
    settle();
    auto* editor = Forms::find<frmEditMaterials>();
    ASSERT_TRUE(editor && editor->isFormLoaded());
    QStringList descriptions;
    for (int r = 0; r < editor->model()->rowCount(); ++r)
        descriptions << editor->model()
                            ->index(r, int(MaterialColumn::Description))
                            .data()
                            .toString()
                            .trimmed();
    descriptions.removeAll(QString());
    EXPECT_EQ(descriptions, QStringList({"Copper elbow", "Copper elbow", "Huge"}));
    {
        // While the editor holds the price database it is not replaced.
        MessageScript script;
        ClickAndSettle(window, "btnConvert");
        EXPECT_TRUE(script.sawMessage("Close the material windows"));
        EXPECT_EQ(QDir(gvProgramDirectory).entryList({"OldTallix-*.mdb"}, QDir::Files).size(), 1);
    }
    editor->close();
    settle();

    // Closing keeps the folder as typed for the next run.
    ClickAndSettle(window, "btnClose");
    EXPECT_FALSE(Forms::isLoaded<frmConvertOldTallixInfo>());
    EXPECT_EQ(DosTallixPath(QString()), "  " + dos + " ");
    window = openConversionWindow();
    EXPECT_EQ(pathBox(window)->text(), "  " + dos + " ");

    // The material file gone after the folder was named: the materials step
    // stops the conversion and the price database stays as it is.
    QFile::remove(dos + "/Tallix.mat");
    MessageScript script;
    script.answer(MsgResult::Yes);
    ClickAndSettle(window, "btnConvert");
    EXPECT_TRUE(script.sawMessage("Error:  Invalid Tallix Directory: 53"));
    EXPECT_EQ(window->findChild<QLabel*>("lblConversionStatus")->text(), "");
    EXPECT_EQ(QDir(gvProgramDirectory).entryList({"OldTallix-*.mdb"}, QDir::Files).size(), 1);
}

TEST_F(DosConversionWalk, TheFolderBrowserWritesEveryFolderItVisitsIntoThePathBox)
{
    DosFixture::WritePriceFiles(dos);
    frmConvertOldTallixInfo* window = openConversionWindow();
    pathBox(window)->setText(dos);
    ASSERT_TRUE(convertEnabled(window));

    ClickAndSettle(window, "btnBrowse");
    auto* browser = Forms::find<BrowseForm>();
    ASSERT_TRUE(browser && browser->isFormLoaded());
    EXPECT_NE(qobject_cast<QMdiSubWindow*>(browser->parentWidget()), nullptr);
    // It starts at the home folder, which the path box then names.
    EXPECT_EQ(pathBox(window)->text(), QDir::cleanPath(QDir::homePath()));
    EXPECT_FALSE(convertEnabled(window));

    browser->setFolder(dos);
    EXPECT_EQ(pathBox(window)->text(), dos);
    EXPECT_TRUE(convertEnabled(window));
    EXPECT_EQ(browser->findChild<QComboBox*>("Drive1")->currentData().toString(),
              QDir::cleanPath(QDir::homePath()));
    waitForListing(browser);
    RenderWindow(browser, "BrowseForm.png");

    browser->setFolder(gvProjectsDirectory);
    EXPECT_EQ(pathBox(window)->text(), QDir::cleanPath(gvProjectsDirectory));
    EXPECT_FALSE(convertEnabled(window));
    // Choosing the root of the file system moves the folder list there too.
    auto* places = browser->findChild<QComboBox*>("Drive1");
    places->setCurrentIndex(places->findData("/"));
    browser->Drive1_Change();
    EXPECT_EQ(pathBox(window)->text(), "/");

    // Cancel keeps the last folder shown; nothing is put back.
    browser->setFolder(dos);
    ClickAndSettle(browser, "CancelButton");
    EXPECT_FALSE(Forms::isLoaded<BrowseForm>());
    EXPECT_EQ(pathBox(window)->text(), dos);
    EXPECT_TRUE(convertEnabled(window));

    // A double click on a file closes it as OK does.
    ClickAndSettle(window, "btnBrowse");
    browser = Forms::find<BrowseForm>();
    ASSERT_TRUE(browser && browser->isFormLoaded());
    browser->setFolder(dos);
    browser->File1_DblClick();
    settle();
    EXPECT_FALSE(Forms::isLoaded<BrowseForm>());
    EXPECT_EQ(pathBox(window)->text(), dos);
}

} // namespace
