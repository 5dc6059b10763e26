#include "startup/Main.h"

#include "ui/ColorHandler.h"
#include "ui/FieldHelpers.h"
#include "values/FileHelpers.h"
#include "ui/FormBase.h"
#include "settings/Globals.h"
#include "ui/HelpContext.h"
#include "ui/TextEntry.h"
#include "ui/ToolbarExtensionStyle.h"
#include "settings/INIFileHandler.h"
#include "settings/IniFunctions.h"
#include "startup/CommonDirectory.h"
#include "platform/LogoPicture.h"
#include "platform/MessageService.h"
#include "platform/StartupPreparation.h"
#include "platform/UnconfirmedChanges.h"
#include "settings/OptionsSettings.h"
#include "settings/ProgramRegistrySettings.h"
#include "settings/ReportStyleSettings.h"
#include "startup/Seeding.h"
#include "startup/StartupLock.h"
#include "settings/UserCompanyDetails.h"
#include "startup/frmSplash.h"
#include "startup/frmUserCompany.h"
#include "values/FileReplace.h"

#include <QApplication>
#include <QDir>

namespace {
// A maker's program folder with its trailing "/", or "/" when it is not
// recorded or no longer exists.
QString folderOrRoot(const QString& folder)
{
    return AddBackslash(folder);
}
} // namespace

bool InitializeProgram()
{
    gvStartingUp = true;
    gvProgramDirectory = AddBackslash(DataRootDirectory());
    gvProjectsDirectory = AddBackslash(gvProgramDirectory + QStringLiteral("Projects"));

    // A fresh data root gets the shipped files, the projects folder, the
    // settings file with the options' defaults and, when no common folder is
    // recorded, the data root's own "Common" folder. They reach the disk
    // together, at the end; the first failure is reported. The shipped files
    // are copied until one start has copied them all; after that a missing
    // one stays missing and takes its own path (the price database's load
    // message, no tip).
    ReplacementBatch firstStart;
    SeedResult seeded;
    const bool seededBefore = DataRootSeeded(gvProgramDirectory);
    if (seededBefore)
        QDir().mkpath(gvProjectsDirectory);
    else
        seeded = SeedDataRoot(gvProgramDirectory, ShippedFilesDirectory(), firstStart);
    RecordCommonDirectoryWhenMissing(gvProgramDirectory, firstStart);
    INIFileHandler settingsFile(gvProgramDirectory + QStringLiteral("Tallix.ini"));
    WriteDefaultOptionsWhenMissing(settingsFile, &firstStart);
    QString notWritten;
    if (!firstStart.commit(&notWritten) && seeded.ok) {
        seeded.ok = false;
        seeded.error = notWritten;
    }
    // Not every file arrived: the next start copies what is missing.
    if (!seededBefore && !seeded.ok)
        RemoveFile(gvProgramDirectory + SeedingMarkerName());
    if (!seeded.ok)
        MsgBox(seeded.error, MsgButtons::Ok, MsgIcon::Exclamation);

    const QString common = GetCommonDirectory();
    if (common.isEmpty())
        return false;
    gvCommonDirectory = AddBackslash(common);

    gvOmberlyDirectory = folderOrRoot(GetOmberlyDirectory());
    gvOmberlyProjectsDirectory = AddBackslash(gvOmberlyDirectory + QStringLiteral("Projects"));
    gvBrantelDirectory = folderOrRoot(GetBrantelDirectory());
    gvBrantelProjectsDirectory = AddBackslash(gvBrantelDirectory + QStringLiteral("Projects"));
    gvHalvornDirectory = folderOrRoot(GetHalvornDirectory());
    gvHalvornProjectsDirectory = AddBackslash(gvHalvornDirectory + QStringLiteral("Projects"));

    gvModelDatabaseBrowseDirectory = AddBackslash(gvCommonDirectory);
    gvVersionText = QStringLiteral(TALLIX_VERSION);

    // A recorded material database that no longer exists falls back to the
    // price database for this run; the setting itself is kept.
    const QString defaultDatabase = gvProgramDirectory + QStringLiteral("tallix.mdb");
    gvMaterialDatabasePath = ProgramRegistrySettings::GetSetting(
        QStringLiteral("Settings"), QStringLiteral("MaterialDatabase"), defaultDatabase);
    if (!FileExists(gvMaterialDatabasePath.trimmed()))
        gvMaterialDatabasePath = defaultDatabase;

    gvProjectOpen = false;
    gvIniFileName = gvProgramDirectory + QStringLiteral("Tallix.ini");
    INIFileHandler& ini = gvIniFileHandler();
    ini.setAppProfileFileName(gvIniFileName);

    gvShowDefaultColors = ini.MyGetAppProfileBoolean(QStringLiteral("Colors"),
                                                     QStringLiteral("ShowDefaultColors"), true);
    ColorHandler& colors = gvColorHandler();
    colors.setINIFileHandler(&ini);
    colors.setINIFileColorSection(QStringLiteral("Colors"));
    colors.setDefaultColorlblDefault(0);
    colors.setDefaultColorLblHelpCaptionText(0);
    colors.setDefaultColorLblHelpCaptionBackground(0xC0FFFF);
    colors.setDefaultColorCheck(0);
    colors.setDefaultColorFrame(0);
    colors.setDefaultColorOption(0);
    colors.setDefaultColorSSCheck(0);
    colors.setDefaultColorSSOption(0);
    colors.setDefaultColorTextText(0);
    colors.GetColorsFromIni();

    if (CurrentStartupHooks().setProjectStartupValues)
        CurrentStartupHooks().setProjectStartupValues();

    ReportStyleSettings = ReadReportStyleSettings(ini);
    UserCompanyDetails = ReadUserCompanyDetails(ini);
    gvProjectChanged = false;
    return true;
}

bool Main()
{
    FinishStartupPreparation();
    BusyCursor();
    if (!InitializeProgram()) {
        NormalCursor();
        return false;
    }
    gvLogoFileName = QStringLiteral("tallogo.wmf");
    // The splash window's logo is read while the company question and the
    // splash window's own making go on.
    PreloadPictureFile(gvProgramDirectory + gvLogoFileName);
    // The first start asks for the user's own company, which the reports
    // print; a second copy asks nothing (the splash window tells it to end).
    if (AcquireInstanceLock())
        AskForUserCompanyWhenNoneRecorded();
    frmSplash* splash = Forms::get<frmSplash>();
    splash->Load();
    if (splash->anotherCopyRunning()) {
        splash->Unload();
        NormalCursor();
        return false;
    }
    splash->show();
    splash->raise();
    return true;
}

void SetApplicationNames()
{
    QApplication::setOrganizationName(QStringLiteral("Corvane Software"));
    QApplication::setApplicationName(QStringLiteral("Tallix"));
}

bool StartTallix(StartupHooks startupHooks)
{
    SetStartupHooks(std::move(startupHooks));
    InstallToolbarExtensionStyle();
    InstallHelpKeyFilter();
    InstallTextEntryFilter();
    return Main();
}

int TallixMain(int argc, char** argv, StartupHooks startupHooks)
{
    SetApplicationNames();
    BeginStartupPreparation();
    QApplication app(argc, argv);
    TellUnconfirmedChanges();
    if (!StartTallix(std::move(startupHooks)))
        return 1;
    const int code = app.exec();
    ReleaseInstanceLock();
    return code;
}
