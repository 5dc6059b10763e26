/*
 * Describes the maker's companion programs as constant records and works out which executable path
 * to start for one of them. A caller picks a record, gets the settings file's path from WinIniPath
 * and passes both to FindMakerProgram, which joins the recorded folder to an executable name. An
 * empty result sends the caller to the record's About text instead. The calculator list stands
 * apart and uses neither the records nor WIN.INI.
 */
#include "mainwindow/ExternalPrograms.h"

#include "settings/Globals.h"
#include "settings/INIFileHandler.h"
#include "mainwindow/FileOps.h"

namespace {
// Starts with a newline because it is appended straight to the end of each About text.
const QString kCallUs =
    QStringLiteral("\nPlease call Corvane Software if you are interested in this program.");
} // namespace

const MakerProgram& OmberlyProgram()
{
    // Filled by position, so the values must stay in the field order of MakerProgram. The static
    // is built on the first call, and the returned reference stays valid afterwards.
    static const MakerProgram p{
        QStringLiteral("OMBERLY"),
        QStringLiteral("OMBERLYDirectory"),
        {QStringLiteral("OMBERLY.EXE")},
        false,
        QStringLiteral("About OMBERLY for Windows"),
        QStringLiteral(
            "OMBERLY calculates the annual heating and cooling costs of residential and light "
            "commercial buildings.\n\nIts economic analysis compares system types and their costs "
            "over a study period of your choice.") +
            kCallUs};
    return p;
}

const MakerProgram& HalvornProgram()
{
    // With testExists true, the order of the names decides: if the folder holds Halvornw.exe and
    // Halvorn.exe but not Halvorn8.exe, Halvornw.exe is returned.
    static const MakerProgram p{
        QStringLiteral("Halvorn"),
        QStringLiteral("HALVORNDirectory"),
        {QStringLiteral("Halvorn8.exe"), QStringLiteral("Halvornw.exe"),
         QStringLiteral("Halvorn.exe")},
        true,
        QStringLiteral("About Halvorn"),
        QStringLiteral(
            "Halvorn calculates the peak heating and cooling loads of residential and light "
            "commercial buildings after the published load calculation method.\n\nA project may "
            "hold many systems, zones and rooms, and its reports cover the building, system, zone "
            "and room levels.") +
            kCallUs};
    return p;
}

const MakerProgram& BrantelProgram()
{
    static const MakerProgram p{
        QStringLiteral("BRANTEL"),
        QStringLiteral("BRANTELDirectory"),
        {QStringLiteral("BRANTELW32.EXE")},
        false,
        QStringLiteral("About BRANTEL for Windows"),
        QStringLiteral(
            "BRANTEL calculates the peak heating and cooling loads of commercial buildings.\n\nIt "
            "allows many systems and zones, and its reports cover the building, system and zone "
            "levels.") +
            kCallUs};
    return p;
}

const MakerProgram& CorvaneToolbarProgram()
{
    static const MakerProgram p{QStringLiteral("Toolbar"),
                                QStringLiteral("ToolbarDirectory"),
                                {QStringLiteral("Toolbar.EXE")},
                                false,
                                QStringLiteral("About Toolbar for Windows"),
                                QStringLiteral("The Toolbar program provides quick access to all "
                                               "of Corvane Software's Windows Programs.") +
                                    kCallUs};
    return p;
}

QString WinIniPath()
{
    // A folder "C:/WINDOWS" and a folder "C:/WINDOWS/" both give "C:/WINDOWS/WIN.INI".
    QString folder = WindowsDirectory();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + QStringLiteral("WIN.INI");
}

QString FindMakerProgram(const MakerProgram& program, const QString& winIniPath)
{
    const INIFileHandler winIni(winIniPath);
    QString folder =
        winIni.MyGetAppProfileString(QStringLiteral("Corvane Software"), program.iniKey, QString());
    // This test must come before the slash is added, or a missing entry would turn into the root
    // folder "/".
    if (folder.isEmpty())
        return QString();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    // The path is returned without looking at the disk, so a non-empty result does not prove the
    // file is there. The executables list must not be empty.
    if (!program.testExists)
        return folder + program.executables.constFirst();
    for (const QString& name : program.executables) {
        if (FileOps::FileExists(folder + name))
            return folder + name;
    }
    return QString();
}

// These are bare names without a folder, and none is checked for being installed.
QStringList CalculatorPrograms()
{
    return {QStringLiteral("gnome-calculator"), QStringLiteral("kcalc"),
            QStringLiteral("mate-calc"),        QStringLiteral("galculator"),
            QStringLiteral("qalculate-gtk"),    QStringLiteral("xcalc")};
}
