/*
 * Builds a formatting toolbar for a text box and keeps the two in step. Button clicks and the edit
 * menu share the same actions, which lead by key to ActiveBar_Click, while the two font boxes have
 * their own handlers. A timer passes the box's selection and the font boxes' texts to ToolbarTick
 * and carries out the answer. The last font name and size live here between ticks. The constructor
 * leaves the font boxes empty and the timer stopped, so setUp must be called before the toolbar
 * follows the text.
 */
#include "projectdata/RichTextToolbarWidget.h"

#include "ui/RecentlyUsedList.h"
#include "ui/FormBase.h"
#include "settings/Globals.h"
#include "platform/MessageService.h"
#include "richtext/RtfReader.h"
#include "projectdata/FootnoteBox.h"
#include "projectdata/RichTextToolbar.h"
#include "values/MessageText.h"

#include <QAction>
#include <QClipboard>
#include <QColorDialog>
#include <QComboBox>
#include <QMouseEvent>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace {

// One chooser is shared by all toolbars in the program. As a function-local static it is
// constructed on first use, whatever the order of other static objects.
RichTextToolbarWidget::ColorChooser& colorChooser()
{
    static RichTextToolbarWidget::ColorChooser chooser;
    return chooser;
}

// The key serves as the action's object name and as the value ActiveBar_Click tests, so it must be
// unique.
struct ToolDef
{
    const char* key;
    const char* caption;
    const char* tooltip;
    bool checkable;
};

// The order here is the order of the buttons. A new tool also needs a branch in ActiveBar_Click,
// or its click does nothing, and an entry in bandKeys if the edit menu should offer it.
const ToolDef kTools[] = {
    {"ToolImportTextFile", "Import Text File", "Import Text File", false},
    {"ToolCut", "Cut", "Cut", false},
    {"ToolCopy", "Copy", "Copy", false},
    {"ToolPaste", "Paste", "Paste", false},
    {"ToolBold", "Bold", "Bold", true},
    {"ToolItalics", "Italics", "Italics", true},
    {"ToolUnderline", "Underline", "Underline", true},
    {"ToolColor", "Color", "Color", false},
    {"ToolLeftJustify", "Left Justify", "Left Justify", true},
    {"ToolCenterJustify", "Center Justify", "Center Justify", true},
    {"ToolRightJustify", "Right Justify", "RightJustify", true},
    {"ToolBullets", "Bullets", "Bullets", true},
    {"ToolIndentLeft", "Indent Left", "Indent Left", false},
    {"ToolIndentRight", "Indent Right", "Indent Right", false},
    {"ToolEnterFinalPrice", "Enter Final Price", "Enter Final Price", false},
    {"ToolEndFootnote", "End Footnote", "End Footnote", false},
    {"ToolEnterPageBreak", "Enter Page Break", "Enter Page Break", false},
};

// Short faces for the buttons; the captions stay the tools' texts.
QString buttonFace(const QString& key)
{
    static const std::map<QString, QString> faces = {
        {QStringLiteral("ToolImportTextFile"), QStringLiteral("Import")},
        {QStringLiteral("ToolBold"), QStringLiteral("B")},
        {QStringLiteral("ToolItalics"), QStringLiteral("I")},
        {QStringLiteral("ToolUnderline"), QStringLiteral("U")},
        {QStringLiteral("ToolLeftJustify"), QStringLiteral("Left")},
        {QStringLiteral("ToolCenterJustify"), QStringLiteral("Center")},
        {QStringLiteral("ToolRightJustify"), QStringLiteral("Right")},
        {QStringLiteral("ToolBullets"), QStringLiteral("\u2022")},
        {QStringLiteral("ToolIndentLeft"), QStringLiteral("\u21e4")},
        {QStringLiteral("ToolIndentRight"), QStringLiteral("\u21e5")},
        {QStringLiteral("ToolEnterFinalPrice"), QStringLiteral("$")},
        {QStringLiteral("ToolEndFootnote"), QStringLiteral("Stop")},
        {QStringLiteral("ToolEnterPageBreak"), QStringLiteral("Page")},
    };
    const auto it = faces.find(key);
    // Cut, Copy, Paste and Color have no entry; the empty result tells the constructor to leave
    // their captions on the buttons.
    return it == faces.end() ? QString() : it->second;
}

} // namespace

// The band name is captured by value because the handler outlives this call. With form as the
// context object, the connection ends when the form is destroyed. The position arrives in the
// control's coordinates and must be made global for the menu.
void PopUpBandOnRightClick(FormBase* form, QWidget* control, const QString& band)
{
    control->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(control, &QWidget::customContextMenuRequested, form,
                     [form, control, band](const QPoint& pos) {
                         form->PopUpBand(band, control->mapToGlobal(pos));
                     });
}

// Affects toolbars that already exist as well, since the chooser is looked up at each click. An
// empty one brings back Qt's colour dialog.
void RichTextToolbarWidget::setColorChooser(ColorChooser chooser)
{
    colorChooser() = std::move(chooser);
}

// The form owns the widgets, menu and timer made here, and this object too. The box must exist
// already, as its viewport and document are used. The actions have to be created before the edit
// band, which looks them up by key.
RichTextToolbarWidget::RichTextToolbarWidget(FormBase* form, QTextEdit* box, Variant variant)
    : QObject(form), m_form(form), m_box(box), m_variant(variant),
      m_toolBar(new QToolBar(QStringLiteral("Footnotes Toolbar"), form)),
      m_editBand(new QMenu(QStringLiteral("Edit"), form)), m_timer(new QTimer(form))
{
    m_toolBar->setObjectName(QStringLiteral("ActiveBar"));
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_editBand->setObjectName(QStringLiteral("EditBand"));
    m_timer->setObjectName(QStringLiteral("tmrToolbarTimer"));
    m_timer->setInterval(100);
    m_lastFontName = ToolbarLastFontName(QString());
    // Whatever is typed or pasted into the box it formats is laid out as a footnote.
    SetUpFootnoteBox(box);

    const auto groupStarts = [](const QString& key) {
        return key == QLatin1String("ToolBold") || key == QLatin1String("ToolLeftJustify") ||
               key == QLatin1String("ToolBullets") || key == QLatin1String("ToolEnterFinalPrice");
    };
    for (const ToolDef& def : kTools) {
        const QString key = QString::fromLatin1(def.key);
        // Making the toolbar the action's parent is what lets tool() find it by object name.
        auto* action = new QAction(QString::fromLatin1(def.caption), m_toolBar);
        action->setObjectName(key);
        action->setToolTip(QString::fromLatin1(def.tooltip));
        action->setCheckable(def.checkable);
        const QString face = buttonFace(key);
        // The icon text is shown on the button only; the edit menu goes on showing the full
        // caption.
        if (!face.isEmpty())
            action->setIconText(face);
        // Qt flips a checkable action before it emits triggered, so the flip is undone first.
        // setChecked does not emit triggered, so this handler is not entered again.
        connect(action, &QAction::triggered, this, [this, key] {
            // A checkable tool's state is the toolbar's to set, not the click's.
            if (QAction* a = tool(key); a && a->isCheckable())
                a->setChecked(!a->isChecked());
            ActiveBar_Click(key);
        });
        if (groupStarts(key))
            m_toolBar->addSeparator();
        m_toolBar->addAction(action);
    }
    // The font boxes sit beside the buttons in one band, so they stay visible
    // however narrow the buttons' bar becomes.
    m_band = new QWidget(form);
    m_band->setObjectName(QStringLiteral("FootnotesToolbar"));
    auto* bandLayout = new QHBoxLayout(m_band);
    bandLayout->setContentsMargins(0, 0, 0, 0);
    bandLayout->addWidget(m_toolBar, 1);
    auto* lblFont = new QLabel(QStringLiteral("Font:"), m_band);
    lblFont->setObjectName(QStringLiteral("lblFont"));
    lblFont->setToolTip(QStringLiteral("Font"));
    bandLayout->addWidget(lblFont);
    m_fonts = new QComboBox(m_band);
    m_fonts->setObjectName(QStringLiteral("ToolFonts"));
    m_fonts->setToolTip(QStringLiteral("Fonts"));
    m_fonts->setEditable(true);
    m_fonts->setInsertPolicy(QComboBox::NoInsert);
    m_fonts->setMinimumContentsLength(8);
    // Together with the minimum length, this keeps the width fixed instead of growing with the
    // longest font name.
    m_fonts->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    bandLayout->addWidget(m_fonts);
    auto* lblFontSize = new QLabel(QStringLiteral("Size:"), m_band);
    lblFontSize->setObjectName(QStringLiteral("lblFontSize"));
    lblFontSize->setToolTip(QStringLiteral("Size"));
    bandLayout->addWidget(lblFontSize);
    m_fontSize = new QComboBox(m_band);
    m_fontSize->setObjectName(QStringLiteral("ToolFontSize"));
    m_fontSize->setToolTip(QStringLiteral("Font Size"));
    m_fontSize->setEditable(true);
    m_fontSize->setInsertPolicy(QComboBox::NoInsert);
    m_fontSize->setMinimumContentsLength(3);
    m_fontSize->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    bandLayout->addWidget(m_fontSize);

    // activated is emitted for the user's choices only, so texts set by setUp or the timer do not
    // come back as edits.
    connect(m_fonts, &QComboBox::activated, this,
            [this] { ActiveBar_ComboSelChange(QStringLiteral("ToolFonts")); });
    connect(m_fontSize, &QComboBox::activated, this,
            [this] { ActiveBar_ComboSelChange(QStringLiteral("ToolFontSize")); });
    if (m_variant == Variant::Editor) {
        // A click on either box applies what it shows, without recording it
        // as a recent entry.
        for (QComboBox* box : {m_fonts, m_fontSize}) {
            // The line edit inside an editable combo box is a widget of its own and receives its
            // own clicks, so both need the filter.
            box->installEventFilter(this);
            box->lineEdit()->installEventFilter(this);
        }
        // In the editor a typed font or size counts as soon as it is confirmed.
        connect(m_fonts->lineEdit(), &QLineEdit::returnPressed, this,
                [this] { applyFontName(m_fonts->currentText().trimmed()); });
        connect(m_fontSize->lineEdit(), &QLineEdit::returnPressed, this, [this] {
            bool ok = false;
            const double size = m_fontSize->currentText().toDouble(&ok);
            // The upper bound is left to applyFontSize, which ignores sizes above 1638.
            if (ok && size >= 1)
                applyFontSize(size);
        });
    }

    const QStringList bandKeys = {QStringLiteral("ToolImportTextFile"),
                                  QStringLiteral("ToolCut"),
                                  QStringLiteral("ToolCopy"),
                                  QStringLiteral("ToolPaste"),
                                  QString(),
                                  QStringLiteral("ToolBold"),
                                  QStringLiteral("ToolItalics"),
                                  QStringLiteral("ToolUnderline"),
                                  QStringLiteral("ToolColor"),
                                  QString(),
                                  QStringLiteral("ToolEnterFinalPrice"),
                                  QStringLiteral("ToolEndFootnote"),
                                  QStringLiteral("ToolEnterPageBreak")};
    // An empty key stands for a separator. The menu gets the toolbar's own actions, so check marks
    // and clicks are the same in both places.
    for (const QString& key : bandKeys) {
        if (key.isEmpty())
            m_editBand->addSeparator();
        else
            m_editBand->addAction(tool(key));
    }
    // A right click in the box opens the edit band and no other menu: the
    // window around the box opens none for it.
    form->attachPopupMenu(m_box->viewport(), m_editBand);
    connect(m_timer, &QTimer::timeout, this, &RichTextToolbarWidget::tmrToolbarTimer_Timer);
}

// Gives null for an unknown key. Callers that use the result directly must pass a key from kTools.
QAction* RichTextToolbarWidget::tool(const QString& key) const
{
    return m_toolBar->findChild<QAction*>(key);
}

// Fills the font boxes, sets the starting size and starts the ticks. Both lists are cleared first,
// so a second call does not double the entries.
void RichTextToolbarWidget::setUp()
{
    const QStringList families = QFontDatabase::families();
    m_fonts->clear();
    m_fonts->addItems(families);
    m_fonts->setEditText(m_box->font().family());
    // Remembered together with the shown name, because a tick takes a difference between the two
    // for a new choice.
    m_lastFontName = ToolbarLastFontName(m_box->font().family());
    GetMostRecentlyUsedFileListForActivebar(m_fonts);
    // Set again so that the box's own font is shown whatever loading the recent entries leaves in
    // the edit field.
    m_fonts->setEditText(m_box->font().family());

    m_fontSize->clear();
    m_fontSize->addItems(ToolbarFontSizes());
    GetMostRecentlyUsedFileListForActivebar(m_fontSize);
    m_fontSize->setEditText(QStringLiteral("8"));
    // Agrees with the 8 shown in the size box, so the first tick finds no size to apply.
    m_lastFontSize = 8;
    // The default font gives the size to text that carries none of its own; setFontPointSize below
    // sets it for the current format as well.
    QFont font = m_box->document()->defaultFont();
    font.setPointSize(8);
    m_box->document()->setDefaultFont(font);
    m_box->setFontPointSize(8);
    m_timer->start();
}

// Merging a format that holds only the family keeps size, colour and style. An empty name is
// ignored, so clearing the font box changes no text.
void RichTextToolbarWidget::applyFontName(const QString& name)
{
    if (name.isEmpty())
        return;
    QTextCharFormat format;
    format.setFontFamilies(QStringList{name});
    m_box->mergeCurrentCharFormat(format);
    emit edited();
}

// The bounds match those in ToolbarTick, but the size is not rounded here: 10.5 is applied as
// 10.5.
void RichTextToolbarWidget::applyFontSize(double size)
{
    if (size < 1 || size > 1638)
        return;
    QTextCharFormat format;
    format.setFontPointSize(size);
    m_box->mergeCurrentCharFormat(format);
    emit edited();
}

// Works on a copy of the box's cursor and on the selection as it was before the edit. Branches
// that change text or format run on to the end, where the cursor is handed back and edited is
// emitted; those that change nothing return early.
void RichTextToolbarWidget::ActiveBar_Click(const QString& key)
{
    QTextCursor cursor = m_box->textCursor();
    const RichTextSelection selection = ReadRichTextSelection(cursor);
    const auto toggle = [&](CharacterTool which) {
        bool checked = false;
        const QTextCharFormat format = ToggleCharacterFormat(which, selection, checked);
        m_box->mergeCurrentCharFormat(format);
        tool(key)->setChecked(checked);
    };
    if (key == QLatin1String("ToolImportTextFile")) {
        // importTextFile emits edited itself, and only when the text was replaced. Returning here
        // also avoids putting a cursor from before the import back into the box.
        importTextFile();
        return;
    } else if (key == QLatin1String("ToolCut")) {
        // selectedText marks paragraph ends with a Unicode separator, which becomes a newline for
        // other programs. Only plain text is placed on the clipboard.
        QGuiApplication::clipboard()->setText(
            cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')));
        cursor.removeSelectedText();
    } else if (key == QLatin1String("ToolCopy")) {
        QGuiApplication::clipboard()->setText(
            cursor.selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')));
        return;
    } else if (key == QLatin1String("ToolPaste")) {
        // Inserting replaces the selected text, as it does for the three tokens below.
        cursor.insertText(QGuiApplication::clipboard()->text());
    } else if (key == QLatin1String("ToolBold")) {
        toggle(CharacterTool::Bold);
    } else if (key == QLatin1String("ToolItalics")) {
        toggle(CharacterTool::Italics);
    } else if (key == QLatin1String("ToolUnderline")) {
        toggle(CharacterTool::Underline);
    } else if (key == QLatin1String("ToolColor")) {
        // A selection of several colours has no single value, so the dialog then starts at black.
        const QColor current = selection.color.value_or(QColor(Qt::black));
        const QColor chosen = colorChooser() ? colorChooser()(current, m_form)
                                             : QColorDialog::getColor(current, m_form);
        // A cancelled colour dialog returns an invalid colour.
        if (!chosen.isValid() || chosen == current)
            return;
        QTextCharFormat format;
        format.setForeground(chosen);
        m_box->mergeCurrentCharFormat(format);
    } else if (key == QLatin1String("ToolLeftJustify")) {
        SetParagraphAlignment(cursor, kAlignLeft);
    } else if (key == QLatin1String("ToolCenterJustify")) {
        SetParagraphAlignment(cursor, kAlignCentre);
    } else if (key == QLatin1String("ToolRightJustify")) {
        SetParagraphAlignment(cursor, kAlignRight);
    } else if (key == QLatin1String("ToolBullets")) {
        ToggleBullets(cursor);
    } else if (key == QLatin1String("ToolIndentLeft")) {
        IndentLeft(cursor);
    } else if (key == QLatin1String("ToolIndentRight")) {
        IndentRight(cursor);
    } else if (key == QLatin1String("ToolEnterPageBreak")) {
        cursor.insertText(PageBreakToken);
    } else if (key == QLatin1String("ToolEndFootnote")) {
        cursor.insertText(EndFootnoteToken);
    } else if (key == QLatin1String("ToolEnterFinalPrice")) {
        cursor.insertText(FinalPriceToken);
    } else {
        return;
    }
    // The box does not follow edits to the copy's position, so the caret would otherwise not be
    // placed after inserted text.
    m_box->setTextCursor(cursor);
    emit edited();
}

// Installed only for the Editor variant. It acts on the release of the left button, and checking
// the event type first is what makes the cast to a mouse event valid.
bool RichTextToolbarWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == m_fonts || watched == m_fonts->lineEdit()) {
            applyFontName(m_fonts->currentText().trimmed());
        } else if (watched == m_fontSize || watched == m_fontSize->lineEdit()) {
            bool ok = false;
            const double size = m_fontSize->currentText().trimmed().toDouble(&ok);
            if (ok)
                applyFontSize(size);
        }
    }
    // The base class returns false, so the combo box still receives the click and opens or places
    // its caret as usual.
    return QObject::eventFilter(watched, event);
}

// Unlike a click or the Enter key, a choice from the list is also saved as a recent entry.
void RichTextToolbarWidget::ActiveBar_ComboSelChange(const QString& key)
{
    if (key == QLatin1String("ToolFonts")) {
        const QString name = m_fonts->currentText().trimmed();
        applyFontName(name);
        SaveMostRecentlyUsedFileListForActivebar(m_fonts);
    } else if (key == QLatin1String("ToolFontSize")) {
        bool ok = false;
        const double size = m_fontSize->currentText().trimmed().toDouble(&ok);
        if (ok)
            applyFontSize(size);
        SaveMostRecentlyUsedFileListForActivebar(m_fontSize);
    }
}

// Collects the state, lets ToolbarTick decide and then carries out the result. The decision is
// complete before any widget changes, so the writes below cannot influence it.
void RichTextToolbarWidget::tmrToolbarTimer_Timer()
{
    ToolbarTickInput input;
    input.boxHasFocus = m_box->hasFocus();
    input.selection = ReadRichTextSelection(m_box->textCursor());
    input.fontsText = m_fonts->currentText();
    input.fontSizeText = m_fontSize->currentText();
    input.lastFontName = m_lastFontName;
    input.lastFontSize = m_lastFontSize;
    const ToolbarTickResult result = ToolbarTick(input);

    // No value means leave the button alone, which is the case whenever the box lacks focus.
    // setChecked does not emit triggered, so no click is simulated.
    const auto setChecked = [this](const char* key, const std::optional<bool>& value) {
        if (value)
            tool(QString::fromLatin1(key))->setChecked(*value);
    };
    setChecked("ToolBold", result.bold);
    setChecked("ToolItalics", result.italics);
    setChecked("ToolUnderline", result.underline);
    setChecked("ToolBullets", result.bullets);
    // Exactly one of the three ends up checked. For a mixed alignment there is no value and they
    // keep their state.
    if (result.alignment) {
        tool(QStringLiteral("ToolLeftJustify"))->setChecked(*result.alignment == kAlignLeft);
        tool(QStringLiteral("ToolCenterJustify"))->setChecked(*result.alignment == kAlignCentre);
        tool(QStringLiteral("ToolRightJustify"))->setChecked(*result.alignment == kAlignRight);
    }
    if (result.showFontName)
        m_fonts->setEditText(*result.showFontName);
    if (result.showFontSize)
        m_fontSize->setEditText(*result.showFontSize);
    // Set only while the box is without focus, so a tick never both shows a font and applies one.
    if (result.applyFontName)
        applyFontName(*result.applyFontName);
    if (result.applyFontSize)
        applyFontSize(*result.applyFontSize);
    m_lastFontName = result.lastFontName;
    m_lastFontSize = result.lastFontSize;
    // Emitted at each tick, including those that change nothing.
    emit ticked();
}

// Runs in the order choose, confirm, open, replace. Each early return comes before
// ShowFootnoteText, so a cancelled or failed import leaves the footnote as it was.
void RichTextToolbarWidget::importTextFile()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Import Text File...");
    request.directory = gvProgramDirectory;
    request.fileName = QStringLiteral("*.txt");
    request.filter = QStringLiteral("Text File (*.txt *.rtf *.TXT *.RTF)");
    const QString path = GetOpenFileName(request, m_form).trimmed();
    // The pattern preset as the file name can come back unchanged, which means no file was chosen.
    if (path.isEmpty() || path == QLatin1String("*.txt"))
        return;
    if (MsgBox(QStringLiteral("Opening this file will overwrite this footnote.  Are you sure you "
                              "want to do this?"),
               MsgButtons::YesNo) != MsgResult::Yes)
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        MsgBox(QStringLiteral("The file %1 cannot be read: %2")
                   .arg(QuotedName(path), file.errorString()),
               MsgButtons::Ok, MsgIcon::Exclamation);
        return;
    }
    const QString text = DecodeImportedText(file.readAll());
    ShowFootnoteText(m_box, text);
    emit edited();
}
