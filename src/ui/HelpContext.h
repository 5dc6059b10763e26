#pragma once

#include <QString>

#include <functional>

class QUrl;
class QWidget;

// Help topics. Each control keeps its topic number as the dynamic property
// "HelpContextID"; F1 opens the shipped HTML help page of that topic
// (gvProgramDirectory + "Help/<topic>.html"), or the help index when the
// topic has no page, in the program's own help window (HelpWindow.h).

inline constexpr const char* kHelpContextIdProperty = "HelpContextID";

void SetHelpContextID(QWidget* control, int topic);
// The control's topic; 0 when it has none.
int HelpContextID(const QWidget* control);

// Which kind of equipment the model selection window is choosing.
struct ModelSelectionFlags
{
    bool cooling = false;
    bool heating = false;
    bool waterHeater = false;
};

// The topic every help-taking control of a window gets, chosen by the window's
// object name (letter case counts), its caption and, for model selection, the
// flags; 0 when the window's controls keep their own numbers. The general
// project data window ("frmGPD") gives its three blocks their own numbers and
// answers 0 here.
int HelpContextForWindow(const QString& windowName, const QString& caption,
                         const ModelSelectionFlags& flags = {});

// Gives the window's controls their topic numbers: the 24 named controls of
// "frmGPD" by block (110 project, 120 client, 130 company), else every text
// box, check box, option button, grid, combo box, rich-text box and preview of
// a listed window, and the window itself (ShowHelpForWidget finds it for the
// controls that keep none). Returns false when a control that must exist is missing
// (the others still get their numbers).
bool SetHelpContextIDs(QWidget* form, const ModelSelectionFlags& flags = {});

// The help page of a topic: its own page when one is shipped, else the index.
QString HelpPageFor(int topic);

// Shows a help page (a file path) in the help window.
void ShowHelpPage(const QString& file);
// Shows the help page of a topic in the help window.
void ShowHelpTopic(int topic);
// Opens the help of a control: its topic, or the nearest enclosing widget's;
// the index when none has one.
void ShowHelpForWidget(const QWidget* control);

// Replaces the way help pages are opened (tests record the page instead).
void SetHelpOpener(std::function<void(const QUrl&)> opener);

// Makes F1 anywhere in the program open the focused control's help.
void InstallHelpKeyFilter();
