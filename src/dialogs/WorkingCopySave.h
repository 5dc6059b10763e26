#pragma once

class QWidget;

// What a project window does when it closes or has changed the project:
// saves the open project into its working copy, unless the working copy
// already holds exactly that project. A failed save is shown (over
// parent) with its reason; the project keeps its changed flag, so changes
// made are still offered for saving. A project that was closed has no
// working copy left: nothing is saved or shown then. Returns false when the
// save failed.
bool SaveWorkingCopyReportingFailure(QWidget* parent);
