/*
 * Lets the user name a folder of DOS price files and turns those files into the program's price
 * database. A typed path and one sent by the folder browser land in the same text box, whose
 * change signal decides whether Convert is enabled. Convert checks the target database, asks
 * before replacing an existing one, then runs the materials, checklists and footnotes steps on one
 * conversion object and puts the result in place with a final commit. The flag m_converting ties
 * this together: while it is set, a second run is turned away, the window refuses to close and
 * Convert stays disabled.
 */
#include "dosconvert/frmConvertOldTallixInfo.h"

#include "dosconvert/BrowseForm.h"
#include "dosconvert/DosFolders.h"
#include "dosconvert/DosPriceConversion.h"
#include "materials/MaterialDatabase.h"
#include "platform/MessageService.h"
#include "settings/Globals.h"
#include "ui/BoxWidths.h"
#include "ui/FieldHelpers.h"
#include "ui/HelpContext.h"
#include "ui/Twips.h"
#include "ui/WindowPlacement.h"
#include "values/FileHelpers.h"
#include "values/MessageText.h"

#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>

namespace {

const QString kTitle = QStringLiteral("Convert DOS Tallix Databases...");

QFont boldFont()
{
    QFont font(QStringLiteral("Liberation Sans"), 8);
    font.setBold(true);
    return font;
}

QString priceDatabasePath()
{
    // The name is appended directly, so gvProgramDirectory has to end in a separator.
    return gvProgramDirectory + QStringLiteral("tallix.mdb");
}

} // namespace

DosConversionWindowHooks& DosConversionHooks()
{
    // One set of hooks for the whole program, made on the first call. The reference lets the main
    // window assign showChild, and btnBrowse_Click reads the same object later.
    static DosConversionWindowHooks hooks;
    return hooks;
}

void KeepChildFrameFixed(QWidget* window)
{
    // A window shown on its own has no QMdiSubWindow as parent, so the cast gives null and nothing
    // is changed. CustomizeWindowHint turns the default title bar buttons off; the hints after it
    // bring back the title, the system menu and the close box only.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget()))
        frame->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

frmConvertOldTallixInfo::frmConvertOldTallixInfo(QWidget* parent) : FormBase(parent)
{
    setObjectName(QStringLiteral("frmConvertOldTallixInfo"));
    setWindowTitle(kTitle);
    setFixedSize(TwipsToPixelsX(4095), TwipsToPixelsY(1905));

    pnlFormPanel = Named(new QFrame(this), QStringLiteral("pnlFormPanel"));
    pnlFormPanel->setFrameShape(QFrame::Panel);
    pnlFormPanel->setFrameShadow(QFrame::Raised);
    Twips::place(pnlFormPanel, 0, 0, 4095, 1905);

    lblTallixDir = Named(new QLabel(QStringLiteral("DOS Tallix Directory:"), pnlFormPanel),
                         QStringLiteral("lblTallixDir"));
    lblTallixDir->setFont(boldFont());
    QPalette blue = lblTallixDir->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 192));
    lblTallixDir->setPalette(blue);
    Twips::place(lblTallixDir, 120, 120, 1935, 255);

    txtTallixPath = Named(new QLineEdit(pnlFormPanel), QStringLiteral("txtTallixPath"));
    Twips::place(txtTallixPath, 120, 360, 2895, 285);
    // A folder's path the box cuts is whole in its tooltip.
    ShowCutTextWhole(txtTallixPath);
    btnBrowse = Named(new QPushButton(QStringLiteral("Browse..."), pnlFormPanel),
                      QStringLiteral("btnBrowse"));
    Twips::place(btnBrowse, 3000, 360, 975, 300);

    lblConversionStatus = Named(new QLabel(pnlFormPanel), QStringLiteral("lblConversionStatus"));
    lblConversionStatus->setFont(boldFont());
    lblConversionStatus->setWordWrap(true);
    // A label does not paint its own background by default; without this the yellow set in the
    // palette below would not show.
    lblConversionStatus->setAutoFillBackground(true);
    QPalette yellow = lblConversionStatus->palette();
    yellow.setColor(QPalette::Window, QColor(255, 255, 192));
    lblConversionStatus->setPalette(yellow);
    Twips::place(lblConversionStatus, 120, 840, 3855, 495);

    btnConvert = Named(new QPushButton(QStringLiteral("C&onvert"), pnlFormPanel),
                       QStringLiteral("btnConvert"));
    Twips::place(btnConvert, 600, 1440, 1335, 375);
    btnClose =
        Named(new QPushButton(QStringLiteral("&Close"), pnlFormPanel), QStringLiteral("btnClose"));
    Twips::place(btnClose, 2160, 1440, 1335, 375);

    // The pairs chain into one order: Close, Convert, Browse, path box. Each call places its
    // second widget after its first, so the calls have to stay in this sequence.
    setTabOrder(btnClose, btnConvert);
    setTabOrder(btnConvert, btnBrowse);
    setTabOrder(btnBrowse, txtTallixPath);

    connect(txtTallixPath, &QLineEdit::textChanged, this, [this] { txtTallixPath_Change(); });
    connect(btnBrowse, &QPushButton::clicked, this, [this] { btnBrowse_Click(); });
    connect(btnConvert, &QPushButton::clicked, this, [this] { btnConvert_Click(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { btnClose_Click(); });
    attachPopupBand(txtTallixPath, QStringLiteral("Edit"));
}

void frmConvertOldTallixInfo::Form_Load()
{
    CenterForm(this);
    btnConvert->setEnabled(false);
    // The text box emits textChanged only when its text really changes. If the remembered path
    // equals what the box already holds, for example an empty text, no signal comes, so the
    // enabling test is called directly on the next line.
    txtTallixPath->setText(DosTallixPath(QDir::homePath()));
    txtTallixPath_Change();
    SetHelpContextIDs(this);
}

void frmConvertOldTallixInfo::showEvent(QShowEvent* event)
{
    FormBase::showEvent(event);
    // Done when the window is shown rather than in the constructor, because the frame that holds
    // it as a child of the main window has to be its parent by then.
    KeepChildFrameFixed(this);
}

void frmConvertOldTallixInfo::Form_QueryUnload(bool& cancel)
{
    // The steps update this window until they end.
    if (m_converting)
        cancel = true;
}

void frmConvertOldTallixInfo::Form_Unload(bool& cancel)
{
    Q_UNUSED(cancel);
    // The text is saved as it stands in the box, whether or not a conversion was run or the folder
    // holds the DOS files.
    SaveDosTallixPath(txtTallixPath->text());
}

void frmConvertOldTallixInfo::txtTallixPath_Change()
{
    // Called on each edit of the path and once more at the end of btnConvert_Click. Testing
    // m_converting here keeps a path change during a run from enabling the button again.
    btnConvert->setEnabled(!m_converting && HasDosMaterialFile(txtTallixPath->text()));
}

void frmConvertOldTallixInfo::folderVisited(const QString& folder)
{
    // Setting the text also fires textChanged, so Convert follows the browsed folder just as it
    // follows a typed one.
    txtTallixPath->setText(folder);
}

void frmConvertOldTallixInfo::btnBrowse_Click()
{
    // Later clicks can meet a browser that is already connected; Qt::UniqueConnection then refuses
    // the second connection, so one folder change does not call folderVisited twice.
    BrowseForm* browser = Forms::get<BrowseForm>();
    // Connected before the browser loads: it writes its first folder then.
    connect(browser, &BrowseForm::folderChanged, this, &frmConvertOldTallixInfo::folderVisited,
            Qt::UniqueConnection);
    // Read before the browser is shown, since showing it may load it. Only a browser that was not
    // loaded yet is centred below; one already open keeps the place the user gave it.
    const bool loaded = browser->isFormLoaded();
    if (DosConversionHooks().showChild) {
        DosConversionHooks().showChild(browser);
    } else {
        browser->show();
        browser->raise();
    }
    if (!loaded)
        CenterForm(browser);
}

void frmConvertOldTallixInfo::btnClose_Click()
{
    close();
}

void frmConvertOldTallixInfo::setStatus(const QString& text)
{
    lblConversionStatus->setText(text);
    // Shown at once: the steps run without letting other events in.
    lblConversionStatus->repaint();
}

void frmConvertOldTallixInfo::btnConvert_Click()
{
    // The disabled button stops clicks, but this method is public and can also be called directly.
    if (m_converting)
        return;
    // The enabling test ignores blanks around the folder; so do the steps.
    const QString folder = txtTallixPath->text().trimmed();
    const QString target = priceDatabasePath();
    // Only a database in use that is the very file to be replaced stands in the way; another
    // material database may stay open. The test comes before the question, so the user is not
    // asked to agree to something that cannot be done.
    if (gvMaterialDatabaseInUse && SameFile(gvMaterialDatabasePath, target)) {
        MsgBox(QStringLiteral("The price database is open in another window.  Close the material "
                              "windows before converting the DOS TALLIX databases."),
               MsgButtons::Ok, MsgIcon::Exclamation, kTitle, 0, this);
        return;
    }
    // With no database at the target there is nothing to replace, so the conversion starts without
    // a question. Any answer but Yes leaves everything untouched, as no state has been changed up
    // to here.
    if (QFileInfo::exists(target) &&
        MsgBox(QStringLiteral("The price database %1 will be replaced by a new one made from the "
                              "DOS TALLIX files in %2.  The present database, with its material "
                              "and labor lists and its footnote library, is kept as a copy named "
                              "OldTallix- followed by today's date and time.\n\nDo you wish to "
                              "convert the DOS TALLIX databases?")
                   .arg(QuotedName(QDir::toNativeSeparators(target)), QuotedName(folder)),
               MsgButtons::YesNo, MsgIcon::Question, kTitle, 0, this) != MsgResult::Yes)
        return;

    m_converting = true;
    btnConvert->setEnabled(false);
    btnClose->setEnabled(false);
    btnBrowse->setEnabled(false);
    {
        // The inner block ends the hourglass before the buttons come back. A false result clears
        // the status line, so the text of a step that was broken off does not stay on show; after
        // a success the completion text remains.
        const HourglassScope hourglass;
        if (!convert(folder, target))
            setStatus(QString());
    }
    // The flag has to be cleared before txtTallixPath_Change runs, or that test would leave
    // Convert disabled. Convert is not simply switched on, because the folder may no longer hold
    // the material file.
    m_converting = false;
    btnClose->setEnabled(true);
    btnBrowse->setEnabled(true);
    txtTallixPath_Change();
}

bool frmConvertOldTallixInfo::convert(const QString& folder, const QString& target)
{
    // The steps share this one object and follow a fixed order: materials first, since the other
    // two add to the database they make, and Commit last, which alone puts the new database in the
    // target's place.
    DosPriceConversion conversion(target);
    setStatus(QStringLiteral("Converting Materials and Accessories Database..."));
    // The callback lets the conversion change the status text partway through this step, when it
    // turns from reading the DOS file to writing the new database.
    const DosStepResult materials = conversion.ConvertMaterials(folder, [this] {
        setStatus(QStringLiteral("Writing New Materials and Accessories Database..."));
    });
    if (!materials.ok) {
        // Without the materials there is no new database to add to.
        MsgBox(MaterialsStepMessage(materials), MsgButtons::Ok, MsgIcon::None, QString(), 0, this);
        return false;
    }
    setStatus(QStringLiteral("Converting Checklists Database..."));
    const DosStepResult checklists = conversion.ConvertChecklists(folder);
    // Unlike a failed materials step, a failure here or in the footnotes step is reported and the
    // run goes on: the new database is still committed with what could be converted.
    if (!checklists.ok)
        MsgBox(ChecklistsStepMessage(checklists), MsgButtons::Ok, MsgIcon::None, QString(), 0,
               this);
    setStatus(QStringLiteral("Converting FootNote Database..."));
    const DosStepResult footnotes = conversion.ConvertFootnotes(folder);
    if (!footnotes.ok)
        MsgBox(FootnotesStepMessage(footnotes), MsgButtons::Ok, MsgIcon::None, QString(), 0, this);

    QString backup;
    QString error;
    if (!conversion.Commit(&backup, &error)) {
        MsgBox(QStringLiteral("The new price database could not take the place of %1.  The price "
                              "database is as it was.\n\n")
                       .arg(QuotedName(QDir::toNativeSeparators(target))) +
                   error,
               MsgButtons::Ok, MsgIcon::Exclamation, kTitle, 0, this);
        return false;
    }
    // The material windows read the new database when they next need it.
    if (SameFile(gvMaterialDatabasePath, target))
        gvMaterialsLoaded = false;
    // An empty backup name means that no old database was kept, so the text does not mention one.
    // Otherwise only the file name is shown, without its folder.
    setStatus(backup.isEmpty() ? QStringLiteral("Conversion complete.")
                               : QStringLiteral("Conversion complete.  Old database kept as ") +
                                     QFileInfo(backup).fileName());
    return true;
}
