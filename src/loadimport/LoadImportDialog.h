#pragma once

#include "loadimport/LoadImport.h"
#include "loadimport/SystemMatrix.h"
#include "loadimport/SystemMatrixView.h"
#include "ui/FormBase.h"

#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

// What tells the import dialogs of the two load programs apart.
struct LoadImportDialogDesign
{
    QString objectName;   // "frmImportFromHalvorn"
    QString caption;      // the window title
    QString programName;  // "Halvorn", as the messages name it
    QString fileHeading;  // "Halvorn file to import"
    QString fileNameName; // the object name of the file name panel
    QString fileDialogTitle;
    QString fileType;      // "Halvorn Project"
    QString fileExtension; // "hlv"
    // The section of Tallix.ini that remembers the four choices; the
    // equipment choice is read from systemsKeys in order (the last decides)
    // and written to each.
    QString choicesSection;
    QStringList systemsKeys;
    SystemMatrixLayout matrix;
    // Whether setting the default pairs blocks their columns also when the
    // pairs were ticked already (SystemMatrix).
    bool clickDefaults = false;
    // Centred over the main window instead of on the screen.
    bool centreOverMainWindow = false;
};

// The shared shape of the import dialogs of the load programs: a proposed
// file (the one handed by the main window, else the program's most recent),
// "Select File..." to choose another, a preview of the chosen file (its
// name, its systems in a grid with the source-by-target boxes beside them,
// one line each for its project, client and company blocks), four choices
// remembered in Tallix.ini from one opening to the next, and Import, which
// takes the ticked parts into the open project and closes the dialog.
//
// A file that cannot be read is said so in a message and leaves the dialog
// without a file ("(none)", nothing to import). Import reports completion
// only when the import did complete; otherwise it says why and the dialog
// stays open. Closing (Import, Cancel, Esc, the close box, the main window
// closing the project windows) forgets the file and writes the choices.
//
// A dialog for one program names itself and supplies the reading of its
// files through the functions below.
class LoadImportDialog : public FormBase
{
    Q_OBJECT
public:
    // The file the main window hands to the next open or import: proposed
    // when not empty.
    void proposeFile(const QString& path) { m_proposed = path; }

    void cmdSelect_Click();
    void cmdImport_Click();
    void cmdClose_Click();
    // After every change of a choice: Import is possible when the chosen
    // file can be read and something is ticked (ImportCommandEnabled).
    void EnableImportButton();

    const SystemMatrix& matrix() const { return m_matrix; }
    LoadImportChoices choices() const;

protected:
    LoadImportDialog(const LoadImportDialogDesign& design, QWidget* parent);

    // The program's most recent file; `note` may say why there is none.
    virtual QString MostRecentFile(QString& note) = 0;
    // Where the file dialog starts when the proposed file does not exist.
    virtual QString ProjectsDirectory() = 0;
    // Takes the chosen file (making whatever copy its readers read) and
    // previews it. False and the message when it cannot be read; true with
    // a message when the preview shows but leaves part of the file out.
    virtual bool TakeFile(const QString& path, LoadPreview& preview, QString& error) = 0;
    // Whether the file taken is still there to be read.
    virtual bool FileReadable() const = 0;
    // Lets go of the file taken (deletes what TakeFile made).
    virtual void ReleaseFile() = 0;
    virtual LoadImportResult ImportFile(const LoadImportRequest& request) = 0;

    void Form_Load() override;
    void Form_QueryUnload(bool& cancel) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QCheckBox* choiceBox(QWidget* parent, const char* name, const QString& caption, int top);
    QLabel* summaryLabel(QWidget* parent, const char* name, int top);
    // Takes and shows the file; the message to show, if any.
    QString takeAndShow(const QString& path);
    void showPreview(const LoadPreview& preview);
    void showNoFile();
    // Restores the four choices from Tallix.ini.
    void RestoreImportChoices();
    void setNote(const QString& note);
    // The dialog's height as the designs give it (frame included), in twips.
    void setHeightTwips(int height);

    LoadImportDialogDesign m_design;
    SystemMatrix m_matrix;
    QWidget* m_panel = nullptr;
    QLabel* m_fileName = nullptr;
    QLabel* lblNote = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdImport = nullptr;
    QPushButton* cmdClose = nullptr;
    QCheckBox* chkProject = nullptr;
    QCheckBox* chkClient = nullptr;
    QCheckBox* chkContractor = nullptr;
    QCheckBox* chkImportSystems = nullptr;
    QLabel* lblProject = nullptr;
    QLabel* lblClient = nullptr;
    QLabel* lblCompany = nullptr;
    SystemMatrixView* m_view = nullptr;

    QString m_proposed;
    // The dialog's width as designed, widened for the style's boxes.
    int m_designedWidth = 0;
    QString m_lastDirectory;
    QString m_fileCaption;
    std::vector<qint16> m_sourceRows;
    // Set while the other project windows close before an import: this one
    // stays open.
    bool m_keepOpen = false;
};
