#pragma once

#include "ui/FormBase.h"

#include <QStringList>

#include <array>

class QLabel;
class QPushButton;
class QRadioButton;

// Asks what to do with a project whose working copy was left by an earlier
// run. The caller sets the caption, shows the window modally, reads the
// choice and unloads it: OK and the close box only hide the window, so the
// choice stays readable until the caller unloads it.
class frmTempFile : public FormBase
{
    Q_OBJECT
public:
    frmTempFile();

    // 0: open the working copy with the recent inputs; 1: discard it and
    // open the last saved project; 2: do not open the project.
    int selectedChoice() const;
    // The question names the project file the working copy belongs to; with
    // none, the copy is an untitled project's, which has no saved version:
    // the question says what deleting and keeping it do.
    void SetProjectFileName(const QString& projectFileName);
    // A working copy older than its project file: the question says when
    // each was last written (of an untitled project's copy, projectDate
    // empty: when it was last written), opening the copy is not offered as keeping the
    // most recent inputs, and discarding it, which keeps the saved project,
    // is the choice shown first.
    void SetOlderCopy(const QString& copyDate, const QString& projectDate);
    // A working copy that these other project files may have left: the
    // question names them, and not opening the project, which changes no
    // file, is the choice shown first.
    void SetSharedWith(const QStringList& projectFileNames);
    QRadioButton* optTempFile(int index) const { return m_optTempFile.at(index); }

    void cmdOK_Click();

protected:
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void centreOkButton();
    // Writes the question and the choices for what is known of the copy.
    void showQuestion();
    int firstChoice() const;

    QLabel* Label1 = nullptr;
    std::array<QRadioButton*, 3> m_optTempFile{};
    QLabel* lblMore1 = nullptr;
    QLabel* lblMore0 = nullptr;
    QPushButton* cmdOk = nullptr;
    QString m_projectFileName;
    QString m_copyDate;
    QString m_projectDate;
    QStringList m_sharedWith;
};

// A modeless progress window with a text line and a progress bar, driven by
// long operations: they show it, write lblStatus, step or hide ProgressBar,
// draw it with DrawNow and unload it at the end.
class QProgressBar;
class frmStatus : public FormBase
{
    Q_OBJECT
public:
    frmStatus();

    QLabel* lblStatus = nullptr;
    QProgressBar* ProgressBar = nullptr;

    // Draws the shown window as it is now and sends the frame to the screen
    // at once. No other window event runs meanwhile, so no command or
    // autosave can start inside the operation that steps the window.
    void DrawNow();

protected:
    void Form_Load() override;
};
