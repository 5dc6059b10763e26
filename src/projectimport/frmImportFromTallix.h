#pragma once

#include "projectimport/ProjectImport.h"
#include "ui/FormBase.h"

#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QToolButton;
class ViewPort;

// "Import from TALLIX for Windows": the user picks another project file, sees
// what it holds (its project, client and company as one line each, its
// materials, labour, footnotes and systems in read-only grids), ticks the
// parts to take over and imports them into the open project. A child window
// of the main window; everything is ticked each time it opens.
class frmImportFromTallix : public FormBase
{
    Q_OBJECT
public:
    explicit frmImportFromTallix(QWidget* parent = nullptr);
    ~frmImportFromTallix() override;

    // Shows the previews of the source file (gvImportSourcePath).
    void txtTallixProject_Change();
    // Takes the path typed into the source box (the box left or Enter
    // pressed): a file that does not exist is refused with a message, else
    // it is shown as a browsed one is.
    void txtTallixProject_Typed();
    void btnSelectProject_Click();
    void btnImport_Click();

    // The parts ticked.
    ImportChoices choices() const;

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel) override;
    // Maximised, the window's content widens to its inside.
    void resizeEvent(QResizeEvent* event) override;

private:
    // A box and the preview it greys when it is cleared.
    struct Choice
    {
        QCheckBox* box = nullptr;
        QWidget* preview = nullptr;
    };
    QCheckBox* addChoice(QWidget* parent, const char* name, const QString& caption,
                         QWidget* preview, int left, int top, int width);
    void showPreviewState(const Choice& choice);
    void showPreview(const ImportPreview& preview);
    // The systems grid's columns, each as wide as its widest text, narrowed
    // to the grid when they would scroll sideways.
    void fitSystemColumns();
    // Makes the path the source: the box shows it and the previews show
    // what it holds.
    void takeSource(const QString& path);

    QLineEdit* txtTallixProject = nullptr;
    QToolButton* btnSelectProject = nullptr;
    QLineEdit* txtProject = nullptr;
    QLineEdit* txtClient = nullptr;
    QLineEdit* txtCompany = nullptr;
    QTableWidget* DBGridMaterials = nullptr;
    QTableWidget* DBGridLabor = nullptr;
    QTableWidget* DBGridFootnotes = nullptr;
    QTableWidget* DBGridAccessoryFootnote = nullptr;
    QTableWidget* DBGridSystems = nullptr;
    QPushButton* btnImport = nullptr;
    QPushButton* btnCancel = nullptr;
    std::array<Choice, 8> m_choices{};
    ViewPort* m_viewPort = nullptr;
    // Set while the other project windows close before an import: this one
    // stays open.
    bool m_keepOpen = false;
    // The source the previews show.
    QString m_shownSource;
};
