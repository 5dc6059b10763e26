// A new user's way through the report options, from the first start of the
// program: a new project with a title, the report options opened from the
// main window, an option changed, the preview, the proposal written for the
// word processor, a proposal format saved and chosen again, the banner
// window, the dialog closed with Esc and with the window manager, the project
// saved, closed and opened again.

#include "DocxContents.h"
#include "LifeCycleFakes.h"
#include "MainWindowSession.h"
#include "QStringPrinter.h"
#include "RecordingFileSystem.h"
#include "TestEnvironment.h"

#include "db/Database.h"
#include "mainwindow/ProgramProjectStore.h"
#include "mainwindow/frmMDI.h"
#include "platform/DocumentOpener.h"
#include "platform/MessageService.h"
#include "pricing/EquipmentTotals.h"
#include "pricing/JobPrices.h"
#include "project/Project.h"
#include "reportdata/ReportOptionsSettings.h"
#include "reportoptions/ProposalFormats.h"
#include "reportoptions/frmReportOptions.h"
#include "reports/PageFrame.h"
#include "reports/ReportPrinting.h"
#include "reports/frmPreview.h"
#include "reports/frmPrint.h"
#include "settings/Globals.h"
#include "settings/INIFileHandler.h"
#include "ui/FormBase.h"
#include "ui/ListedNames.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

#include <cerrno>
#include <memory>
#include <vector>

namespace {

template <class T> T* child(QWidget* parent, const QString& name)
{
    T* found = parent->findChild<T*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

// The text of the parts of a written document whose names match the pattern
// (wildcards allowed), joined in the package's order.
QString partsXml(const QString& docx, const QString& pattern)
{
    const std::optional<DocxPackage> package = DocxPackage::fromFile(docx);
    if (!package)
        return {};
    const QRegularExpression names(QRegularExpression::wildcardToRegularExpression(pattern));
    QString text;
    for (const QString& name : package->entries())
        if (names.match(name).hasMatch())
            text += QString::fromUtf8(package->part(name));
    return text;
}

QString setting(const char* key)
{
    return gvIniFileHandler().MyGetAppProfileString(QStringLiteral("ReportOptions"),
                                                    QLatin1String(key), QStringLiteral("?"));
}

class ReportOptionsWalk : public TallixTest
{
protected:
    std::unique_ptr<frmMDI> mdi;

    void SetUp() override
    {
        // What the installation ships beside the program.
        for (const char* file : {"tallix.mdb", "Proposals.mdb", "tallogo.png"})
            QFile::copy(TestShippedDirectory() + file, gvProgramDirectory + file);
        for (const char* file : {"tallix.mdb", "Proposals.mdb"})
            QFile::setPermissions(gvProgramDirectory + file, QFile::ReadOwner | QFile::WriteOwner);
        mdi = std::make_unique<frmMDI>();
        mdi->resize(1280, 960);
        mdi->show();
        settle();
    }
    void TearDown() override
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        SetPrintDialogRunner({});
        CloseWithoutSaving(mdi);
    }

    frmReportOptions* openOptions()
    {
        mdi->ActiveBar_Click("ToolReportOptions");
        settle();
        auto* form = Forms::find<frmReportOptions>();
        EXPECT_TRUE(form && form->isFormLoaded() && form->isVisible());
        return form;
    }
};

} // namespace

TEST_F(ReportOptionsWalk, FromANewProjectToTheWordProposalAndBack)
{
    MessageScript script;
    UrlRecorder desktop;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "open");

    // New project: the general data window comes up; the title is typed.
    mdi->ActiveBar_Click("ToolNew");
    settle();
    auto* gpd = loadedWindow("frmGPD");
    ASSERT_NE(gpd, nullptr);
    auto* title = child<QLineEdit>(gpd, QStringLiteral("txtProjectTitle"));
    title->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(title, QStringLiteral("Baker Street Retrofit"));
    // The first system is priced, so the proposal has an equipment table.
    CLGModelData[0].ModelNum = QStringLiteral("AC-36");
    CLGModelData[0].ModelQty = 1;
    ModelInfo[0].CLGSalePrice = 4250;
    // The job's figures follow the unit, as choosing a model leaves them.
    RecomputeEquipmentTotals();
    WorkOutJobPrices();
    gvProjectChanged = true;

    // Report Options from the main window's command; an option changed.
    frmReportOptions* form = openOptions();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(GPDProjectFormat.Title.trimmed(), QStringLiteral("Baker Street Retrofit"))
        << "the general data window wrote its title back before the options opened";
    QCheckBox* weight = child<QCheckBox>(form, QStringLiteral("chkWeight"));
    const bool weightWas = weight->isChecked();
    weight->click();
    settle();

    // The preview shows the project; Preview Reports opens the preview window.
    form->RefreshPreview();
    ASSERT_FALSE(form->canvas().pages().empty());
    EXPECT_TRUE(PageText(form->canvas().pages().front()).contains("BAKER STREET RETROFIT"));
    form->findChild<QAction*>(QStringLiteral("ToolPreviewReports"))->trigger();
    settle();
    EXPECT_NE(Forms::find<frmPreview>(), nullptr);

    // Print Reports prints the document drawn.
    const QString pdf = dataRoot.file(QStringLiteral("printed.pdf"));
    SetPrintDialogRunner([&](QPrinter& printer, QWidget*) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    });
    form->findChild<QAction*>(QStringLiteral("ToolPrintReports"))->trigger();
    SetPrintDialogRunner({});
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    pdftotext.waitForFinished(30000);
    const QString printed = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(printed.contains("BAKER STREET RETROFIT")) << printed.left(500).toStdString();
    EXPECT_TRUE(printed.contains("$4,250.00"));

    // The word-processor button: the save dialog, then the document.
    const QString docx = gvProjectsDirectory + QStringLiteral("Baker.docx");
    script.file(docx);
    child<QAbstractButton>(form, QStringLiteral("imgCreateWord97SalesReport"))->click();
    settle();
    ASSERT_TRUE(QFile::exists(docx)) << script.messages().join("|").toStdString();
    ASSERT_EQ(desktop.opened.size(), 1u);
    EXPECT_EQ(desktop.opened.front().toLocalFile(), docx);
    // The title heads every page after the first; the table names the unit.
    EXPECT_TRUE(partsXml(docx, "word/header*.xml").contains("Baker Street Retrofit"));
    const QString xml = partsXml(docx, "word/document.xml");
    EXPECT_TRUE(xml.contains("AC-36"));
    EXPECT_TRUE(xml.contains("$4,250.00"));
    EXPECT_EQ(setting("chkWeight"), weightWas ? "0" : "1") << "saved before the export";
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();

    // A proposal format saved under a new name, then chosen again.
    script.input(QStringLiteral("Retrofit"));
    child<QAbstractButton>(form, QStringLiteral("btnSaveNewFormat"))->click();
    EXPECT_EQ(script.messages(), QStringList{QStringLiteral("\"Retrofit\" successfully saved.")});
    weight->click();
    auto* formats = child<QComboBox>(form, QStringLiteral("cmbProposalFormats"));
    ASSERT_EQ(formats->count(), 1);
    form->cmbProposalFormats_Click(0);
    EXPECT_EQ(weight->isChecked(), !weightWas);
    EXPECT_EQ(form->currentFormat(), QStringLiteral("Retrofit"));

    // The banner window from the main window, and closed again.
    mdi->ActiveBar_Click("ToolProposalBanner");
    settle();
    QPointer<FormBase> banner = loadedWindow("frmBanner");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->isVisible());
    // It opens in the middle of the main window, not beside the others.
    auto* bannerFrame = qobject_cast<QMdiSubWindow*>(banner->parentWidget());
    ASSERT_NE(bannerFrame, nullptr);
    const QRect area = mdi->mdiArea()->viewport()->rect();
    ASSERT_TRUE(area.contains(bannerFrame->geometry()));
    EXPECT_NEAR(bannerFrame->geometry().center().x(), area.center().x(), 2);
    EXPECT_NEAR(bannerFrame->geometry().center().y(), area.center().y(), 2);
    QTest::keyClick(banner->focusWidget() ? banner->focusWidget() : banner, Qt::Key_Escape);
    settle();
    EXPECT_TRUE(banner.isNull() || !banner->isFormLoaded());

    // Esc closes the report options; the window manager's close box too.
    form = openOptions();
    ASSERT_NE(form, nullptr);
    QTest::keyClick(form->focusWidget() ? form->focusWidget() : form, Qt::Key_Escape);
    settle();
    EXPECT_FALSE(gvReportOptionsLoaded);
    form = openOptions();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(child<QCheckBox>(form, QStringLiteral("chkWeight"))->isChecked(), !weightWas);
    auto* frame = qobject_cast<QMdiSubWindow*>(form->parentWidget());
    ASSERT_NE(frame, nullptr);
    frame->close();
    settle();
    EXPECT_FALSE(gvReportOptionsLoaded);

    // Save (a new project asks for a name), Close, and open it again.
    const QString project = gvProjectsDirectory + QStringLiteral("Baker.tlw");
    script.file(gvProjectsDirectory + QStringLiteral("Baker"));
    mdi->ActiveBar_Click("ToolSave");
    EXPECT_EQ(gvProjectFileName, project);
    mdi->ActiveBar_Click("ToolClose");
    settle();
    script.file(project);
    mdi->ActiveBar_Click("ToolOpen");
    settle();
    ASSERT_TRUE(gvProjectOpen);
    EXPECT_EQ(GPDProjectFormat.Title.trimmed(), QStringLiteral("Baker Street Retrofit"));
    EXPECT_EQ(ModelInfo[0].CLGSalePrice, 4250);
    form = openOptions();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(child<QCheckBox>(form, QStringLiteral("chkWeight"))->isChecked(), !weightWas);
    // The current format is the dialog's own: a new dialog starts without one.
    EXPECT_EQ(form->currentFormat(), QStringLiteral("Custom Format"));
    EXPECT_EQ(script.messages(), QStringList{QStringLiteral("\"Retrofit\" successfully saved.")});

    // A picture of the dialog as the user sees it.
    for (int tab = 0; tab < 4; ++tab) {
        child<QTabWidget>(form, QStringLiteral("TabReports"))->setCurrentIndex(tab);
        settle();
        mdi->grab().save(TestPngDirectory() +
                         QStringLiteral("/walk-report-options-%1.png").arg(tab));
    }
}

// An option kept in Tallix.ini when the data root cannot be synced after
// the file took its new content: the file holds it and the window shows it
// again. A folder that cannot be opened, or a file system without folder
// syncs, says nothing; a real failure of the disk is told as a change kept
// but not confirmed, never as one not saved.
TEST_F(ReportOptionsWalk, AnOptionTheFolderCannotConfirmIsKeptAndOnlyARealFailureIsTold)
{
    MessageScript script;
    mdi->ActiveBar_Click("ToolNew");
    settle();
    for (const int errorNumber : {EINVAL, EACCES, EIO}) {
        SCOPED_TRACE(errorNumber);
        frmReportOptions* form = openOptions();
        ASSERT_NE(form, nullptr);
        auto* weight = child<QCheckBox>(form, QStringLiteral("chkWeight"));
        const bool checked = !weight->isChecked();
        const qsizetype before = script.messages().size();
        RecordingFileSystem files;
        files.failOn(QStringLiteral("sync folder"), QString(), errorNumber, true);
        {
            ScopedFileSystem inUse(files);
            weight->click();
            QTest::keyClick(form->focusWidget() ? form->focusWidget() : form, Qt::Key_Escape);
            settle();
        }
        EXPECT_FALSE(gvReportOptionsLoaded);
        EXPECT_TRUE(FileBytes(gvIniFileName)
                        .contains(QByteArray("\nchkWeight=") + (checked ? "1" : "0") + "\n"));
        const QStringList told = script.messages().mid(before);
        if (errorNumber == EIO) {
            EXPECT_EQ(told,
                      QStringList{QStringLiteral("The change to \"%1\" was kept, but it could not "
                                                 "be confirmed on the disk: the disk could not be "
                                                 "read or written. A power cut now could still "
                                                 "undo it.")
                                      .arg(gvIniFileName)});
        } else {
            EXPECT_TRUE(told.isEmpty()) << told.join('\n').toStdString();
        }
        form = openOptions();
        ASSERT_NE(form, nullptr);
        EXPECT_EQ(child<QCheckBox>(form, QStringLiteral("chkWeight"))->isChecked(), checked);
        QTest::keyClick(form->focusWidget() ? form->focusWidget() : form, Qt::Key_Escape);
        settle();
    }
}

TEST_F(ReportOptionsWalk, EveryOutputFollowsTheOptionsShownWhileTheWindowStaysOpen)
{
    MessageScript script;
    mdi->ActiveBar_Click("ToolNew");
    settle();
    CLGModelData[0].ModelNum = QStringLiteral("AC-36");
    CLGModelData[0].ModelQty = 1;
    ModelInfo[0].CLGModelDealerCost = 3100;
    ModelInfo[0].CLGModelDealerOverride = 3100;
    ModelInfo[0].CLGSalePrice = 4250;
    frmReportOptions* form = openOptions();
    ASSERT_NE(form, nullptr);
    auto* dealer = child<QCheckBox>(form, QStringLiteral("chkShowDealersCost"));
    ASSERT_TRUE(dealer->isEnabled());
    if (dealer->isChecked())
        dealer->click();
    form->RefreshPreview();
    dealer->click(); // ticked, not yet saved: the dialog stays open
    ASSERT_TRUE(dealer->isChecked());
    ASSERT_EQ(setting("chkShowDealersCost"), "0");

    // Quick Preview and Quick Print draw the dealer's view.
    const auto dealersView = [](const ReportCanvas& canvas) {
        for (const ReportPage& page : canvas.pages())
            if (PageText(page).contains(QStringLiteral("Systems Profit:")))
                return true;
        return false;
    };
    mdi->ActiveBar_Click("ToolPreview");
    settle();
    ASSERT_NE(Forms::find<frmPreview>(), nullptr);
    EXPECT_TRUE(dealersView(Forms::find<frmPreview>()->canvas()));
    int printed = 0;
    SetPrintDialogRunner([&](QPrinter&, QWidget*) {
        ++printed;
        return false; // the user cancels the print dialog
    });
    mdi->ActiveBar_Click("ToolPrint");
    settle();
    EXPECT_EQ(printed, 1);
    ASSERT_NE(Forms::find<frmPrint>(), nullptr);
    EXPECT_TRUE(dealersView(Forms::find<frmPrint>()->canvas()));
    EXPECT_EQ(setting("chkShowDealersCost"), "1");

    // A logo chosen with Browse shows in the dialog's own preview at once
    // when it refreshes by itself.
    ASSERT_TRUE(child<QCheckBox>(form, QStringLiteral("chkAutoRefresh"))->isChecked());
    ASSERT_TRUE(child<QCheckBox>(form, QStringLiteral("chkPrintLogo"))->isChecked());
    const QString logo = dataRoot.file(QStringLiteral("badge.png"));
    QImage badge(37, 23, QImage::Format_RGB32);
    badge.fill(Qt::darkGreen);
    ASSERT_TRUE(badge.save(logo));
    const auto showsBadge = [&] {
        for (const PageOp& op : form->canvas().pages().front().ops)
            if (const auto* image = std::get_if<ImageOp>(&op);
                image && image->image.size() == badge.size())
                return true;
        return false;
    };
    ASSERT_FALSE(showsBadge());
    script.file(logo);
    form->btnLogoFileBrowse_Click();
    EXPECT_TRUE(showsBadge());
    EXPECT_TRUE(script.messages().isEmpty()) << script.messages().join("|").toStdString();
}

// Proposal formats whose names the list shows otherwise than they are
// stored: a line break or direction marks in the name, saved from the window,
// and a line break at its end, as another program stored it. Each chosen
// from the list brings the options saved with it, with no word, and is the
// current format by its name as stored.
TEST_F(ReportOptionsWalk, AFormatIsChosenByItsNameAsStoredNotAsTheListShowsIt)
{
    MessageScript script;
    mdi->ActiveBar_Click("ToolNew");
    settle();
    frmReportOptions* form = openOptions();
    ASSERT_NE(form, nullptr);
    QCheckBox* weight = child<QCheckBox>(form, QStringLiteral("chkWeight"));
    const QString rlm(QChar(0x200F));
    const QString rlo(QChar(0x202E));
    const QStringList saved = {QStringLiteral("Retrofit\nNorth"),
                               rlm + QStringLiteral("Retrofit ") + rlo + QStringLiteral("South")};
    // Each format saved with the weight ticked otherwise than the one before:
    // the first with it ticked as `first`.
    const bool first = !weight->isChecked();
    for (const QString& name : saved) {
        weight->click();
        script.input(name);
        child<QAbstractButton>(form, QStringLiteral("btnSaveNewFormat"))->click();
        settle();
    }
    weight->click();
    script.input(QStringLiteral("Plain"));
    child<QAbstractButton>(form, QStringLiteral("btnSaveNewFormat"))->click();
    settle();
    ASSERT_EQ(script.messages().size(), 3) << script.messages().join("|").toStdString();
    QTest::keyClick(form->focusWidget() ? form->focusWidget() : form, Qt::Key_Escape);
    settle();
    {
        auto db = Database::open(ProposalFormatsPath(), Database::Mode::ReadWrite);
        ASSERT_NE(db, nullptr);
        for (const char* table : {"ProposalFormats", "Formats-Footnotes"})
            ASSERT_TRUE(db->exec(QStringLiteral("UPDATE [%1] SET FormatName = 'Plain' || char(10) "
                                                "WHERE FormatName = 'Plain'")
                                     .arg(QLatin1String(table))));
    }

    form = openOptions();
    ASSERT_NE(form, nullptr);
    weight = child<QCheckBox>(form, QStringLiteral("chkWeight"));
    auto* formats = child<QComboBox>(form, QStringLiteral("cmbProposalFormats"));
    const QStringList names = saved + QStringList{QStringLiteral("Plain\n")};
    ASSERT_EQ(ListedNames(formats), names);
    const qsizetype said = script.messages().size();
    for (int k = 0; k < names.size(); ++k) {
        SCOPED_TRACE(k);
        const bool stored = k % 2 == 0 ? first : !first;
        if (weight->isChecked() == stored)
            weight->click();
        formats->setCurrentIndex(k);
        emit formats->activated(k);
        settle();
        EXPECT_EQ(script.messages().mid(said), QStringList{});
        EXPECT_EQ(weight->isChecked(), stored);
        EXPECT_EQ(form->currentFormat(), names[k]);
    }
}

// Every message of the report options that names what the user gave, a
// proposal format's name, a picture or a document chosen, names it quoted as
// every message names a name: the Part's words around it, and a direction
// override in the name left out.
TEST_F(ReportOptionsWalk, TheMessagesNameFormatsAndFilesQuoted)
{
    const QString mark(QChar(0x202E));
    MessageScript script;
    mdi->ActiveBar_Click("ToolNew");
    settle();
    frmReportOptions* form = openOptions();
    ASSERT_NE(form, nullptr);
    const auto said = [&script](const std::function<void()>& act) {
        const qsizetype before = script.messages().size();
        act();
        settle();
        return script.messages().mid(before);
    };
    const auto click = [form](const char* button) {
        child<QAbstractButton>(form, QString::fromLatin1(button))->click();
    };

    // A proposal format saved under a new name, saved again under it, and
    // deleted.
    const QString name = mark + QStringLiteral("Retrofit");
    const QString quoted = QStringLiteral("\"Retrofit\"");
    script.input(name);
    EXPECT_EQ(said([&] { click("btnSaveNewFormat"); }),
              QStringList{quoted + " successfully saved."});
    script.input(name);
    script.answer(MsgResult::Yes);
    EXPECT_EQ(said([&] { click("btnSaveNewFormat"); }),
              QStringList({"A proposal format named " + quoted +
                               " already exists.  Do you want to replace it?",
                           quoted + " successfully saved."}));
    ASSERT_EQ(form->currentFormat(), name);
    script.answer(MsgResult::Yes);
    EXPECT_EQ(
        said([&] { click("btnSaveFormat"); }),
        QStringList({"Do you wish to save all Selected Report Items as proposal format:  " + quoted,
                     quoted + " successfully saved."}));

    // The formats database turned into another layout: neither a save nor
    // a delete can go through, and each says which format it could not store.
    const QString formats = ProposalFormatsPath();
    const QFileInfo formatsFile(formats);
    {
        auto db = Database::open(formats, Database::Mode::ReadWrite);
        ASSERT_NE(db, nullptr);
        ASSERT_TRUE(db->exec("ALTER TABLE [Formats-Footnotes] DROP COLUMN [Description]"));
    }
    const QString refusal = "\"" + formats +
                            "\" is not a proposal formats database: the table Formats-Footnotes "
                            "has no column Description.";
    script.answer(MsgResult::Yes);
    EXPECT_EQ(
        said([&] { click("btnSaveFormat"); }),
        QStringList({"Do you wish to save all Selected Report Items as proposal format:  " + quoted,
                     "The proposal format " + quoted + " was not saved: " + refusal}));
    script.answer(MsgResult::Yes);
    EXPECT_EQ(said([&] { click("btnDeleteFormat"); }),
              QStringList({"Are you sure you want to delete proposal format:  " + quoted,
                           "The proposal format " + quoted + " was not deleted: " + refusal}));
    ASSERT_TRUE(QFile::remove(formats));
    ASSERT_TRUE(QFile::copy(TestShippedDirectory() + "Proposals.mdb", formats));
    QFile::setPermissions(formats, QFile::ReadOwner | QFile::WriteOwner);
    script.input(name);
    EXPECT_EQ(said([&] { click("btnSaveNewFormat"); }),
              QStringList{quoted + " successfully saved."});
    script.answer(MsgResult::Yes);
    EXPECT_EQ(said([&] { click("btnDeleteFormat"); }),
              QStringList({"Are you sure you want to delete proposal format:  " + quoted,
                           quoted + " successfully deleted.  New proposal format is Custom "
                                    "Format."}));

    // A picture chosen for the title page that cannot be read, and the
    // preview printed without it.
    const QString picture = gvProjectsDirectory + mark + QStringLiteral("gnp.ogol");
    WriteFile(picture, "not a picture");
    script.file(picture);
    const QString shownPicture = "\"" + gvProjectsDirectory + "gnp.ogol\"";
    EXPECT_EQ(said([&] { click("btnLogoFileBrowse"); }),
              QStringList({"The picture " + shownPicture + " cannot be read.",
                           "The picture " + shownPicture +
                               " could not be read; the report is printed without it."}));

    // The proposal for the word processor, saved where no program opens it.
    SetAssociationLookup([](const QString&) { return QString(); });
    const QString docx = gvProjectsDirectory + mark + QStringLiteral("xcod.lasoporP");
    script.file(docx);
    const QStringList proposal = said([&] { click("imgCreateWord97SalesReport"); });
    SetAssociationLookup({});
    EXPECT_EQ(proposal, QStringList{"The sales proposal was saved as \"" + gvProjectsDirectory +
                                    "xcod.lasoporP\", but no program to open it was found."});
}
