#pragma once

#include <QString>

class QWidget;

// The sales proposal of the open project as a word-processor document: the
// save dialog suggests "<project title> Sales Proposal.docx" in the projects
// folder; the proposal is written with a progress window and the hourglass,
// then opened with its associated program; when no program opens .docx files,
// a message says where it was saved. When it fails the progress window
// closes and a message names the cause; no partial file is left, and the
// project and the settings stay as they were. Returns the path written, or
// an empty text when the user cancelled or the export failed.
QString CreateWordSalesProposal(QWidget* parent = nullptr);
