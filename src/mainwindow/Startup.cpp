#include "mainwindow/Startup.h"

#include "app/Main.h"
#include "mainwindow/ProgramProjectStore.h"
#include "mainwindow/frmMDI.h"

#include <QCoreApplication>
#include <QPointer>

int RunTallix(int argc, char** argv)
{
    StartupHooks hooks;
    hooks.showMainWindow = [] {
        static QPointer<frmMDI> window;
        if (window) {
            window->show();
            return;
        }
        window = new frmMDI(std::make_unique<ProgramProjectStore>());
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->resize(1024, 700);
        window->show();
        window->MDIForm_Load(QCoreApplication::arguments().value(1));
    };
    return TallixMain(argc, argv, std::move(hooks));
}
