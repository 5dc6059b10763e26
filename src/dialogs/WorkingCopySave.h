#pragma once

class QWidget;

// What a project window does when it closes or has changed the project:
// saves the open project into its working copy. A failed save is shown (over
// parent) with its reason and leaves the project marked changed, so the
// changes are still offered for saving. Returns false when the save failed.
bool SaveWorkingCopyReportingFailure(QWidget* parent);
