#pragma once

#include "loadimport/BrantelImport.h"
#include "loadimport/ImportWorkCopy.h"
#include "loadimport/LoadImportDialog.h"

// "Import Brantel Data into Current Project File": the commercial load
// program's project files, each preview and import reading a fresh copy
// "TALLIX.IMP" in the program's temporary folder. Its choices are remembered
// in section "ImportBrantel" of Tallix.ini.
class frmImportFromBrantel : public LoadImportDialog
{
    Q_OBJECT
public:
    explicit frmImportFromBrantel(QWidget* parent = nullptr);
    ~frmImportFromBrantel() override;

    // The chosen file; empty when there is none.
    const QString& BrantelFileName() const { return m_brantelFileName; }
    // The copy last made of it; empty when there is none.
    const QString& CopyFileName() const { return m_copy.path(); }

protected:
    QString MostRecentFile(QString& note) override;
    QString ProjectsDirectory() override;
    bool TakeFile(const QString& path, LoadPreview& preview, QString& message) override;
    bool FileReadable() const override;
    void ReleaseFile() override;
    LoadImportResult ImportFile(const LoadImportRequest& request) override;

private:
    QString m_brantelFileName;
    ImportWorkCopy m_copy = ImportWorkCopy::FixedName(BrantelCopyName);
};
