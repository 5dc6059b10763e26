#include "startup/frmTempFile.h"

#include "ui/FieldHelpers.h"
#include "ui/WindowPlacement.h"
#include "values/FileHelpers.h"
#include "values/MessageText.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmTempFile::frmTempFile()
{
    setObjectName(QStringLiteral("frmTempFile"));
    setWindowTitle(QStringLiteral("Temporary File Detected"));
    setModal(true);

    // The question names the project's file, which may read as markup
    // ("<b>Job.tlw"): every text of the window is shown as it is.
    Label1 = new QLabel(this);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);

    auto* fraTempFile = new QGroupBox(this);
    fraTempFile->setObjectName(QStringLiteral("fraTempFile"));
    for (int i = 0; i < 3; ++i) {
        m_optTempFile[i] = new QRadioButton(fraTempFile);
        m_optTempFile[i]->setObjectName(QStringLiteral("optTempFile_%1").arg(i));
    }
    lblMore1 = new QLabel(fraTempFile);
    lblMore1->setObjectName(QStringLiteral("lblMore_1"));
    lblMore0 = new QLabel(fraTempFile);
    lblMore0->setObjectName(QStringLiteral("lblMore_0"));
    for (QLabel* label : {lblMore1, lblMore0})
        label->setTextFormat(Qt::PlainText);
    showQuestion();
    const int indent = 22;
    lblMore1->setIndent(indent);
    lblMore0->setIndent(indent);

    auto* choices = new QVBoxLayout(fraTempFile);
    choices->setSpacing(2);
    choices->addWidget(m_optTempFile[0]);
    choices->addWidget(lblMore1);
    choices->addSpacing(6);
    choices->addWidget(m_optTempFile[1]);
    choices->addWidget(lblMore0);
    choices->addSpacing(6);
    choices->addWidget(m_optTempFile[2]);

    cmdOk = new QPushButton(QStringLiteral("&OK"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    cmdOk->setDefault(true);
    connect(cmdOk, &QPushButton::clicked, this, &frmTempFile::cmdOK_Click);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addWidget(fraTempFile);
    layout->addSpacing(cmdOk->sizeHint().height() + 8);
    resize(480, 260);
}

void frmTempFile::SetProjectFileName(const QString& projectFileName)
{
    m_projectFileName = projectFileName;
    showQuestion();
}

void frmTempFile::SetOlderCopy(const QString& copyDate, const QString& projectDate)
{
    m_copyDate = copyDate;
    m_projectDate = projectDate;
    showQuestion();
}

void frmTempFile::SetSharedWith(const QStringList& projectFileNames)
{
    m_sharedWith = projectFileNames;
    showQuestion();
}

int frmTempFile::firstChoice() const
{
    // Recovering a copy that may be another project's would put that
    // project's work over this one, and discarding it would delete that
    // work: only not opening the project loses nothing. A copy older than
    // the project holds typing that a later save came after, so the saved
    // project is kept.
    if (!m_sharedWith.isEmpty())
        return 2;
    return m_copyDate.isEmpty() || m_projectFileName.isEmpty() ? 0 : 1;
}

void frmTempFile::showQuestion()
{
    // The project is named as its file is, so two files whose names differ
    // only in letter case are told apart.
    const auto named = [](const QString& fileName) {
        return WrappableText(QuotedName(ExtractFileName(fileName)));
    };
    // Without a project file the copy is an untitled project's, which has no
    // saved version: the question says what each choice does with it.
    const bool untitled = m_projectFileName.isEmpty();
    const bool older = !untitled && !m_copyDate.isEmpty();
    QString question;
    if (untitled) {
        question = QStringLiteral("TALLIX has detected the temporary file of an untitled project, "
                                  "which was in use when TALLIX last ended without closing it");
        if (!m_copyDate.isEmpty())
            question += QStringLiteral(" (last changed on %1)").arg(m_copyDate);
        question += QStringLiteral(".  It may hold inputs that were never saved.  A temporary file "
                                   "that is kept is offered again at the next File > New and at "
                                   "the next start of TALLIX.");
    } else {
        question = QStringLiteral("TALLIX has detected a temporary file which was in use when "
                                  "this project, ") +
                   named(m_projectFileName) + QStringLiteral(", was last being edited.");
    }
    if (older)
        question += QStringLiteral("  The temporary file was last changed on %1, and the project "
                                   "was saved after it, on %2.")
                        .arg(m_copyDate, m_projectDate);
    if (!m_sharedWith.isEmpty()) {
        QStringList others;
        for (const QString& name : m_sharedWith)
            others << named(name);
        question += QStringLiteral("  An earlier release of TALLIX gave the temporary file of %1 "
                                   "the same name, so it may hold unsaved changes to %2 instead.")
                        .arg(others.join(QStringLiteral(" or ")),
                             others.size() == 1 ? QStringLiteral("that project")
                                                : QStringLiteral("one of those projects"));
    }
    Label1->setText(question + QStringLiteral("  Please select an option below."));

    const int first = firstChoice();
    const auto recommended = [first](int choice) {
        return choice == first ? QStringLiteral(" (recommended).") : QStringLiteral(".");
    };
    if (first == 0) {
        m_optTempFile[0]->setText(
            QStringLiteral("Open the temporary file and preserve the most recent inputs"));
        lblMore1->setText(QStringLiteral("(recommended)."));
    } else {
        m_optTempFile[0]->setText(older ? QStringLiteral("Open the temporary file and its older "
                                                         "inputs in place")
                                        : QStringLiteral("Open the temporary file and its inputs "
                                                         "in place"));
        lblMore1->setText(older ? QStringLiteral("of the newer saved version of this project.")
                                : QStringLiteral("of the saved version of this project."));
    }
    if (untitled) {
        m_optTempFile[1]->setText(QStringLiteral("Delete the temporary file and the inputs it "
                                                 "holds;"));
        lblMore0->setText(QStringLiteral("they cannot be recovered afterwards") + recommended(1));
        m_optTempFile[2]->setText(QStringLiteral("Keep the temporary file for later and do not "
                                                 "open it now") +
                                  recommended(2));
    } else {
        m_optTempFile[1]->setText(
            QStringLiteral("Delete the temporary file and open the most recently"));
        lblMore0->setText(QStringLiteral("saved version of this project") + recommended(1));
        m_optTempFile[2]->setText(QStringLiteral("Do not open this project right now") +
                                  recommended(2));
    }
    m_optTempFile[first]->setChecked(true);
}

int frmTempFile::selectedChoice() const
{
    for (int i = 0; i < 3; ++i) {
        if (m_optTempFile[i]->isChecked())
            return i;
    }
    return 0;
}

void frmTempFile::centreOkButton()
{
    const QSize size = cmdOk->sizeHint().expandedTo(QSize(90, 0));
    cmdOk->setGeometry(width() / 2 - size.width() / 2, height() - size.height() - 10, size.width(),
                       size.height());
}

void frmTempFile::resizeEvent(QResizeEvent* event)
{
    FormBase::resizeEvent(event);
    centreOkButton();
}

void frmTempFile::Form_Load()
{
    m_optTempFile[firstChoice()]->setChecked(true);
    // A long project name wraps over more lines: the window grows to show
    // the whole question.
    const int needed = layout()->totalHeightForWidth(width());
    if (needed > height())
        resize(width(), needed);
    centreOkButton();
    CenterFormOver(this, FindMainWindow());
    NormalCursor();
}

void frmTempFile::Form_QueryUnload(bool& cancel)
{
    // OK and the close box end the modal display but keep the choice loaded
    // for the caller, who unloads the hidden window.
    if (isVisible()) {
        hide();
        cancel = true;
    }
}

void frmTempFile::cmdOK_Click()
{
    close();
}

frmStatus::frmStatus()
{
    setObjectName(QStringLiteral("frmStatus"));
    setWindowTitle(QStringLiteral("Converting..."));
    lblStatus = new QLabel(
        QStringLiteral("Converting DOS Tallix Project File to Windows TALLIX Project File"), this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setWordWrap(true);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblStatus);
    layout->addWidget(ProgressBar);
    resize(420, 100);
}

void frmStatus::Form_Load()
{
    CenterForm(this);
}

void frmStatus::DrawNow()
{
    if (!isVisible())
        return;
    // The window system reports a new window as being on the screen through
    // the event loop, which the operation does not return to until it ends;
    // until then a repaint would draw nothing. The request that maps the
    // window went out as it was shown, ahead of its frames on the same
    // connection, so it counts as mapped from here on.
    setAttribute(Qt::WA_Mapped);
    repaint();
}
