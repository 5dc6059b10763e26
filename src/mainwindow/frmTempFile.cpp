/*
 * Asks the user what to do with a leftover temporary file and turns the marked radio button into a
 * TempFileChoice. Ask builds the dialog, runs it modally and reads choice() only after OK; the
 * order of the captions must match the order of the tests in choice().
 */
#include "mainwindow/frmTempFile.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

frmTempFile::frmTempFile(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTempFile"));
    setWindowTitle(QStringLiteral("Temporary File Detected"));
    auto* layout = new QVBoxLayout(this);
    auto* text =
        new QLabel(QStringLiteral("Tallix has detected a temporary file which was in use when this "
                                  "project was last being edited.  Please select an option below."),
                   this);
    text->setWordWrap(true);
    layout->addWidget(text);
    const QString captions[3] = {
        QStringLiteral(
            "Open the temporary file and preserve the most recent inputs\n(recommended)."),
        QStringLiteral(
            "Delete the temporary file and open the most recently\nsaved version of this project."),
        QStringLiteral("Do not open this project right now."),
    };
    auto* group = new QButtonGroup(this);
    for (int i = 0; i < 3; ++i) {
        m_options[i] = new QRadioButton(captions[i], this);
        m_options[i]->setObjectName(QStringLiteral("optTempFile_%1").arg(i));
        group->addButton(m_options[i], i);
        layout->addWidget(m_options[i]);
    }
    // One option is marked from the start, so pressing OK at once yields Recover.
    m_options[0]->setChecked(true);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignRight);
}

TempFileChoice frmTempFile::choice() const
{
    if (m_options[0]->isChecked())
        return TempFileChoice::Recover;
    if (m_options[1]->isChecked())
        return TempFileChoice::Discard;
    // Reached with the third button marked, and also if none is, so the fallback touches no file.
    return TempFileChoice::DoNotOpen;
}

TempFileChoice frmTempFile::Ask(const QString& caption, QWidget* parent)
{
    // exec() runs its own event loop, in which the parent may be destroyed and take this dialog
    // with it; the QPointer then becomes null.
    QPointer<frmTempFile> dialog = new frmTempFile(parent);
    dialog->setWindowTitle(caption);
    const bool accepted = dialog->exec() == QDialog::Accepted;
    TempFileChoice result = TempFileChoice::DoNotOpen;
    if (dialog && accepted)
        result = dialog->choice();
    // Deleting null does nothing, so a dialog already destroyed with its parent is not deleted
    // twice.
    delete dialog.data();
    return result;
}
