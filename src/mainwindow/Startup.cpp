#include "mainwindow/Startup.h"

#include "app/Main.h"

#include <QMainWindow>
#include <QPointer>

int RunTallix(int argc, char** argv)
{
    StartupHooks hooks;
    hooks.showMainWindow = [] {
        static QPointer<QMainWindow> window;
        if (!window) {
            window = new QMainWindow;
            window->setAttribute(Qt::WA_DeleteOnClose);
            window->setObjectName(QStringLiteral("frmMDI"));
            window->setWindowTitle(QStringLiteral("TALLIX"));
            window->resize(1024, 700);
        }
        window->show();
    };
    return TallixMain(argc, argv, std::move(hooks));
}
