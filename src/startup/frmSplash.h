#pragma once

#include "ui/FormBase.h"

class QLabel;
class QTimer;

// The first window of every run: the logo, the program's name, the version
// and a protection notice. About a second after it has loaded, or at once on
// a click or a key, it shows the main window, exactly once. Loading refuses to
// run a second copy of the program.
class frmSplash : public FormBase
{
    Q_OBJECT
public:
    frmSplash();

    // Stops the timer and shows the main window, once, when loading has
    // finished; a call during loading shows it as soon as loading ends.
    void DismissSplash();

    // True when loading found another running copy and said so; the program
    // is to end.
    bool anotherCopyRunning() const { return m_anotherCopyRunning; }

    // How many times the main window was shown from here (0 or 1).
    int mainWindowShowCount() const { return m_mainWindowShown; }

protected:
    void Form_Load() override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void tmrLetUserSeeLogo_Timer();
    void placeLabel(QLabel* label, int left, int top, int width, int height);

    QLabel* imgLogo = nullptr;
    QLabel* lblTallix1 = nullptr;
    QLabel* lblTallix2 = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblNotice = nullptr;
    QTimer* tmrLetUserSeeLogo = nullptr;

    bool m_finishedLoading = false;
    bool m_dismissalAsked = false;
    bool m_anotherCopyRunning = false;
    int m_mainWindowShown = 0;
};
