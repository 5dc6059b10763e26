#pragma once

#include "ui/FormBase.h"

class QComboBox;
class QFileSystemModel;
class QLabel;
class QListView;
class QModelIndex;
class QPushButton;
class QTreeView;

// "Browse...": the folder browser of the DOS price conversion. A place list
// (the home folder, the file system's root and mounted media: there are no
// drive letters), a folder list and the files of the folder shown. It starts
// at the home folder, and every folder the folder list moves to is announced
// at once through folderChanged (the conversion window writes it into its
// path box). It hands nothing back: OK, Cancel and a double click on a file
// only close it.
class BrowseForm : public FormBase
{
    Q_OBJECT
public:
    explicit BrowseForm(QWidget* parent = nullptr);

    // The folder the folder list shows.
    const QString& folder() const { return m_folder; }
    // Moves the folder list to a folder, as a click in it does.
    void setFolder(const QString& path);

    void Drive1_Change();
    void File1_DblClick();
    void OKButton_Click();
    void CancelButton_Click();

signals:
    void folderChanged(const QString& folder);

protected:
    void Form_Load() override;
    void showEvent(QShowEvent* event) override;

private:
    void Dir1_Change();
    // Brings the folder shown into view in the folder list.
    void showFolderInList();
    void folderClicked(const QModelIndex& index);

    QLabel* Label3 = nullptr;
    QComboBox* Drive1 = nullptr;
    QLabel* CurrDir = nullptr;
    QTreeView* Dir1 = nullptr;
    QLabel* lblFileName = nullptr;
    QListView* File1 = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QFileSystemModel* m_folders = nullptr;
    QFileSystemModel* m_files = nullptr;
    QString m_folder;
};

// The places the browser's place list offers: the home folder, "/" and the
// mount points of removable media.
QStringList BrowsePlaces();
