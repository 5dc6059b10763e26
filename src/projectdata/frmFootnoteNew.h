#pragma once

#include "ui/FormBase.h"

#include <optional>

class ViewPort;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class RichTextToolbarWidget;

// "New FootNote": writes one new footnote, a name and a rich text. The mode
// word says where it goes: "Database" (a new library entry, created at once
// and edited in place), "Selected" (appended to the sales proposal's
// footnotes when the window closes) or "AccRpt" (appended to the accessories
// report's footnotes, and on request copied into the library). Every closing
// stores the footnote; without a mode nothing is stored.
class frmFootnoteNew : public FormBase
{
    Q_OBJECT
public:
    explicit frmFootnoteNew(QWidget* parent = nullptr);

    // Shows the editor (loading it when needed) and writes the mode word;
    // every caller names its mode.
    static frmFootnoteNew* Open(const QString& modeWord);

    // The mode set-up, run when the mode word is written.
    void lblCommandDispatcher_Change(const QString& modeWord);
    QString modeWord() const;
    // The library row a "Database" editor edits.
    std::optional<qint64> libraryRow() const { return m_row; }

    void btnClose_Click();

    RichTextToolbarWidget* toolbar() const { return m_toolbar; }

protected:
    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

private:
    ViewPort* m_viewPort = nullptr;
    void storeDatabaseEntry();
    void storeProjectEntry(bool accessories);

    QLabel* lblFootNoteName;
    QLineEdit* txtNewFootNoteName;
    QTextEdit* rtxtFootnoteText;
    QPushButton* btnClose;
    QLabel* lblCommandDispatcher;
    RichTextToolbarWidget* m_toolbar;
    std::optional<qint64> m_row;
};
