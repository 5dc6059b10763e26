#include "mainwindow/Startup.h"

#include <QApplication>
#include <QMainWindow>

int RunTallix(int argc, char** argv)
{
    QApplication::setOrganizationName(QStringLiteral("Corvane Software"));
    QApplication::setApplicationName(QStringLiteral("Tallix"));
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("TALLIX"));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
