#include "mainwindow/Startup.h"

#include "settings/Globals.h"
#include "startup/Main.h"
#include "mainwindow/ProgramProjectStore.h"
#include "mainwindow/frmMDI.h"
#include "project/Project.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
// The open project's values for the run's start, before any project is
// opened: all empty and zero but the labour rate, taxed labour, the
// single-price proposal, the common folder as default equipment database,
// the tax rate and the labour rows' rate. They differ from a new project's.
void SetProjectStartupValues()
{
    gvProject = ProjectDocument();
    GPDProjectFormat.LaborRate = 40.0F;
    GPDProjectFormat.TaxLabor = true;
    GPDProjectFormat.SingleProposalType = true;
    GPDProjectFormat.DefaultDB = gvCommonDirectory;
    GPDProjectFormat.ImportGPD_FName = QStringLiteral("C:\\Corvane\\TallixW\\");
    SystemQuotes.TaxPercentage = 8.25F;
    for (int row = 0; row < SavedLaborRowCount; ++row)
        Labor[row].LaborPerHour = 40.0F;
}
} // namespace

StartupHooks ProgramStartupHooks()
{
    StartupHooks hooks;
    hooks.setProjectStartupValues = SetProjectStartupValues;
    hooks.showMainWindow = [] {
        static QPointer<frmMDI> window;
        if (window) {
            window->show();
            return;
        }
        window = new frmMDI(std::make_unique<ProgramProjectStore>());
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->resize(1024, 700);
        window->PlaceForStartup();
        window->show();
        window->MDIForm_Load(QCoreApplication::arguments().value(1));
    };
    return hooks;
}

int RunTallix(int argc, char** argv)
{
    return TallixMain(argc, argv, ProgramStartupHooks());
}
