#pragma once

#include "mainwindow/ProjectLifeCycle.h"

// The full path of the open project file; gvProjectsDirectory + "Untitled.hid"
// for a new, untitled project; empty before the first project is opened.
extern QString gvProjectFileName;

// The project-file store of the running program: the open project of the
// project module, its working copy gvWorkingFileName and gvProjectFileName.
class ProgramProjectStore : public ProjectFileStore
{
public:
    QString& projectFileName() override;
    QString& workingFileName() override;
    void InitializeProjectData() override;
    bool LoadProjectData(const QString& path, QString* error) override;
    bool SaveCurrentProject(QString* error) override;
    bool LoadCurrentProject(QString* error) override;
    bool WriteProjectFile(const QString& path, const QString& templatePath,
                          QString* error) override;
    bool IsProjectFile(const QString& path, QString* error) override;
    void SetProjectDate(const QString& date) override;
    void ResetProjectState() override;
};
