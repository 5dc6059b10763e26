#pragma once

#include "mainwindow/ProjectLifeCycle.h"

#include <QDialog>

class QRadioButton;

// The recovery dialog for a working copy left by an earlier run: open the
// working copy, discard it, or open nothing now.
class frmTempFile : public QDialog
{
    Q_OBJECT
public:
    explicit frmTempFile(QWidget* parent = nullptr);

    // Shows the dialog modally with the caption; closing it without OK
    // means "do not open".
    static TempFileChoice Ask(const QString& caption, QWidget* parent);

    TempFileChoice choice() const;

private:
    QRadioButton* m_options[3] = {};
};
