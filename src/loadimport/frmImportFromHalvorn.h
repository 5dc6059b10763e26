#pragma once

#include "loadimport/HalvornImport.h"
#include "loadimport/ImportWorkCopy.h"
#include "loadimport/LoadImportDialog.h"

// "Import Halvorn Data into Current Project File": the residential load
// program's project files of all three generations, read through a work copy
// in the program's temporary folder. Its choices are remembered in section
// "ImportHalvorn" of Tallix.ini.
class frmImportFromHalvorn : public LoadImportDialog
{
    Q_OBJECT
public:
    explicit frmImportFromHalvorn(QWidget* parent = nullptr);
    ~frmImportFromHalvorn() override;

    // The work copy of the chosen file; empty when there is none.
    const QString& CopyFileName() const { return m_workCopy.path(); }

protected:
    QString MostRecentFile(QString& note) override;
    QString ProjectsDirectory() override;
    bool TakeFile(const QString& path, LoadPreview& preview, QString& error) override;
    bool FileReadable() const override;
    void ReleaseFile() override;
    LoadImportResult ImportFile(const LoadImportRequest& request) override;

private:
    ImportWorkCopy m_workCopy{HalvornWorkCopySuffix};
};
