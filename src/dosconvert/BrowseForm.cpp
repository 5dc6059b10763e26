/*
 * Shows a dialog for choosing a folder, with a list of places, a folder tree and the files of the
 * current folder. Places and tree both lead to setFolder, which alone changes m_folder, then moves
 * the place list, the tree and the file list to it and emits folderChanged. Moving the tree raises
 * its selection signal and so calls setFolder again. That inner call ends at once because m_folder
 * already holds the folder.
 */
#include "dosconvert/BrowseForm.h"

#include "dosconvert/frmConvertOldTallixInfo.h"
#include "ui/FieldHelpers.h"
#include "ui/Twips.h"
#include "ui/WindowPlacement.h"

#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>

namespace {

QLabel* label(QWidget* parent, const char* name, const QString& text, int left, int top, int width,
              int height)
{
    auto* box = Named(new QLabel(text, parent), QString::fromLatin1(name));
    Twips::place(box, left, top, width, height);
    return box;
}

} // namespace

QStringList BrowsePlaces()
{
    QStringList places = {QDir::homePath(), QStringLiteral("/")};
    // Removable media are mounted under these folders.
    const QStringList mediaRoots = {QStringLiteral("/media/"), QStringLiteral("/mnt/"),
                                    QStringLiteral("/run/media/")};
    // The media prefixes end in a slash, so a volume at /mnt/disk is listed but one mounted at
    // /mnt itself is not. The root volume is skipped because "/" is already in the list.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        const QString root = volume.rootPath();
        if (!volume.isValid() || !volume.isReady() || places.contains(root))
            continue;
        for (const QString& media : mediaRoots) {
            if (root.startsWith(media)) {
                places << root;
                break;
            }
        }
    }
    return places;
}

BrowseForm::BrowseForm(QWidget* parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("BrowseForm"));
    setWindowTitle(QStringLiteral("Browse..."));
    setFixedSize(TwipsToPixelsX(4710), TwipsToPixelsY(3480));
    QFont font(QStringLiteral("Liberation Sans"), 8);
    font.setBold(true);
    setFont(font);
    // The dialog keeps its designed grey, whatever the colour scheme.
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(grey);

    Label3 = label(this, "Label3", QStringLiteral("Drives:"), 120, 120, 1275, 195);
    Drive1 = Named(new QComboBox(this), QStringLiteral("Drive1"));
    Twips::place(Drive1, 120, 360, 2175, 315);
    for (const QString& place : BrowsePlaces())
        Drive1->addItem(QDir::toNativeSeparators(place), place);

    CurrDir = label(this, "CurrDir", QStringLiteral("Directories:"), 120, 720, 1155, 195);
    m_folders = new QFileSystemModel(this);
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_folders->setRootPath(QStringLiteral("/"));
    Dir1 = Named(new QTreeView(this), QStringLiteral("Dir1"));
    Dir1->setModel(m_folders);
    for (int column = 1; column < m_folders->columnCount(); ++column)
        Dir1->hideColumn(column);
    Dir1->setHeaderHidden(true);
    Dir1->setIndentation(12);
    Dir1->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    Dir1->header()->setStretchLastSection(false);
    Twips::place(Dir1, 120, 960, 2175, 1830);

    lblFileName = label(this, "lblFileName", QStringLiteral("Files:"), 2400, 120, 735, 195);
    // A filter applies to a whole model, so the file list needs its own: the tree's model lets
    // only folders through, this one only files.
    m_files = new QFileSystemModel(this);
    // Every file shows: the list is given no name pattern.
    m_files->setFilter(QDir::Files | QDir::NoDotAndDotDot);
    File1 = Named(new QListView(this), QStringLiteral("File1"));
    File1->setModel(m_files);
    Twips::place(File1, 2400, 360, 2175, 2235);

    OKButton = Named(new QPushButton(QStringLiteral("&OK"), this), QStringLiteral("OKButton"));
    Twips::place(OKButton, 720, 3000, 1335, 375);
    CancelButton =
        Named(new QPushButton(QStringLiteral("&Cancel"), this), QStringLiteral("CancelButton"));
    Twips::place(CancelButton, 2640, 3000, 1335, 375);
    setEscapeButton(CancelButton);

    setTabOrder(File1, OKButton);
    setTabOrder(OKButton, CancelButton);
    setTabOrder(CancelButton, Drive1);
    setTabOrder(Drive1, Dir1);

    // The lists read their folders in the background: the folder shown is
    // brought into view again once its part of the tree is read.
    connect(m_folders, &QFileSystemModel::directoryLoaded, this, [this](const QString& loaded) {
        // Loading an ancestor counts too: when /home is read, /home/user can be found in it. While
        // m_folder is still empty, no loaded path matches.
        if (m_folder == loaded || m_folder.startsWith(loaded))
            showFolderInList();
    });
    // activated comes only from the user, so setFolder can move the place list without coming back
    // here. It also fires when the shown entry is picked again, which leads from a subfolder back
    // to the place itself.
    connect(Drive1, &QComboBox::activated, this, [this] { Drive1_Change(); });
    // The selection model exists only once setModel has run, so this must come after it. The
    // signal also reports moves by keyboard and by setCurrentIndex.
    connect(Dir1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& index) { folderClicked(index); });
    connect(File1, &QListView::doubleClicked, this, [this] { File1_DblClick(); });
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { CancelButton_Click(); });
}

void BrowseForm::Form_Load()
{
    CenterForm(this);
    setFolder(QDir::homePath());
}

void BrowseForm::showEvent(QShowEvent* event)
{
    FormBase::showEvent(event);
    KeepChildFrameFixed(this);
}

void BrowseForm::showFolderInList()
{
    const QModelIndex index = m_folders->index(m_folder);
    if (!index.isValid())
        return;
    Dir1->setCurrentIndex(index);
    Dir1->scrollTo(index);
    // Expanding makes the model read the folder if it has not yet done so. directoryLoaded then
    // calls this method again.
    Dir1->expand(index);
}

void BrowseForm::setFolder(const QString& path)
{
    const QString folder = QDir::cleanPath(QDir(path).absolutePath());
    if (folder == m_folder || !QDir(folder).exists())
        return;
    // Must be set before showFolderInList, which reads it and relies on the comparison above to
    // stop the nested call.
    m_folder = folder;
    // The place list shows the place the folder lies in.
    int place = -1;
    qsizetype longest = -1;
    for (int i = 0; i < Drive1->count(); ++i) {
        const QString root = Drive1->itemData(i).toString();
        // The longest matching place wins: /home/user/docs lies in both "/" and /home/user, and
        // the latter is shown. The added slash keeps /home/user2 out of /home/user. "/" is tested
        // by itself, since "//" would match no clean path.
        const bool inside = folder == root || root == QLatin1String("/") ||
                            folder.startsWith(root + QLatin1Char('/'));
        if (inside && root.size() > longest) {
            longest = root.size();
            place = i;
        }
    }
    Drive1->setCurrentIndex(place);
    showFolderInList();
    Dir1_Change();
}

void BrowseForm::folderClicked(const QModelIndex& index)
{
    if (index.isValid())
        setFolder(m_folders->filePath(index));
}

void BrowseForm::Drive1_Change()
{
    setFolder(Drive1->currentData().toString());
}

void BrowseForm::Dir1_Change()
{
    m_files->setRootPath(m_folder);
    // Without a root index the list would show the top of the model instead of this folder.
    File1->setRootIndex(m_files->index(m_folder));
    emit folderChanged(m_folder);
}

void BrowseForm::File1_DblClick()
{
    OKButton_Click();
}

void BrowseForm::OKButton_Click()
{
    close();
}

void BrowseForm::CancelButton_Click()
{
    close();
}
