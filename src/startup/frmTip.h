#pragma once

#include "ui/FormBase.h"

#include <QStringList>

class QCheckBox;
class QLabel;
class QPushButton;

// The lines of a tip file: every line one tip, in file order; lines end at a
// carriage return, a line feed or both, and the end marks are not part of the
// tip. A blank line is an empty tip.
QStringList ReadTipLines(const QByteArray& content);

// The tip of the day: one tip picked at random from TIPOFDAY.TXT in the
// program folder, a button for another tip and whether the window is shown
// at the next start (per-user setting "Options" / "Show Tips at Startup").
class frmTip : public FormBase
{
    Q_OBJECT
public:
    frmTip();

    // Reads the named file into the tip list and shows a random tip; false
    // when the name is empty or no such file exists (the list is left as it
    // was).
    bool LoadTips(const QString& sFile);
    // Shows the current tip when the list is not empty.
    void DisplayCurrentTip();

    void cmdNextTip_Click();
    void cmdOK_Click();
    void chkLoadTipsAtStartup_Click();

    const QStringList& tips() const { return m_tips; }
    int currentTip() const { return m_currentTip; }

protected:
    void Form_Load() override;

private:
    void ShowNextTip();

    QLabel* Picture1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblTipText = nullptr;
    QCheckBox* chkLoadTipsAtStartup = nullptr;
    QPushButton* cmdNextTip = nullptr;
    QPushButton* cmdOK = nullptr;

    QStringList m_tips;
    int m_currentTip = 0; // 1-based
};
