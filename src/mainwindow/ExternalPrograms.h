#pragma once

#include <QString>
#include <QStringList>

// The maker's other programs, found through the folders their installers
// record in section "Corvane Software" of WIN.INI.
struct MakerProgram
{
    QString windowTitle;     // the title of its main window
    QString iniKey;          // its folder key in WIN.INI
    QStringList executables; // tried in this order
    bool testExists = false; // only the first existing executable is started
    QString aboutTitle;
    QString aboutText; // shown when the program is not installed
};

const MakerProgram& OmberlyProgram();
const MakerProgram& HalvornProgram();
const MakerProgram& BrantelProgram();
const MakerProgram& CorvaneToolbarProgram();

// The path of WIN.INI: the Windows folder with "/" appended unless it ends
// in one, followed by "WIN.INI".
QString WinIniPath();

// The executable to start: the program's folder from WIN.INI (a trailing "/"
// added when missing) and its executable. Empty when the program is not
// installed (no folder recorded, or, for a program that tests, none of its
// executables there): the caller shows the About message.
QString FindMakerProgram(const MakerProgram& program, const QString& winIniPath);

// The desktop calculators tried by the Calculator command, in order.
QStringList CalculatorPrograms();
