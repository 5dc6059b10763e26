#pragma once

#include <functional>

class QWidget;

// What a project window does when it closes or has changed the project:
// saves the open project into its working copy, unless the working copy
// already holds exactly that project. A failed save is shown (over
// parent) with its reason; the project keeps its changed flag, so changes
// made are still offered for saving. A project that was closed has no
// working copy left: nothing is saved or shown then. Returns false when the
// save failed.
bool SaveWorkingCopyReportingFailure(QWidget* parent);

// Runs a window's write-back of its fields into the open project and marks
// the project changed when that changed a value. Writing back fields that
// hold what the window was given (after opening, showing or saving) is no
// change.
void WriteBackMarkingChanges(const std::function<void()>& writeBack);
