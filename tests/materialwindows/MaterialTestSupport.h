#pragma once

#include "QStringPrinter.h"
#include "materials/MaterialDatabase.h"
#include "project/Project.h"
#include "project/ProjectSchema.h"
#include "project/WorkingCopy.h"
#include "settings/Globals.h"

#include <QLineEdit>
#include <QString>
#include <QStyle>

#include <ostream>

#include <gtest/gtest.h>

// No material database read yet, none in use.
inline void ResetMaterialDatabase()
{
    MaterialDatabaseRecords.assign(1, MaterialRec());
    gvNumOfMaterials = 0;
    gvMaterialsLoaded = false;
    gvMaterialDatabaseInUse = false;
    gvLastGoodMaterialDatabasePath.clear();
}

// True when text fits whole inside a line box: its width less the frame the
// style draws, the line edit's 2-pixel margins and the caret's pixel.
inline ::testing::AssertionResult ShowsWhole(const QLineEdit* box, const QString& text)
{
    const int frame = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    const QMargins margins = box->textMargins();
    const int room =
        box->contentsRect().width() - 2 * frame - margins.left() - margins.right() - 2 * 2 - 1;
    const int needed = box->fontMetrics().horizontalAdvance(text);
    if (needed <= room)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << box->objectName().toStdString() << ": \"" << text.toStdString() << "\" needs "
           << needed << " pixels, the box has room for " << room;
}

// A new, unchanged project whose working copy is workingFile.
inline ::testing::AssertionResult StartNewProject(const QString& workingFile)
{
    gvProject = ProjectDocument{};
    InitializeProjectDocument(gvProject);
    gvWorkingFileName = workingFile;
    if (CreateProjectFile(gvWorkingFileName) != CreateProjectResult::Created)
        return ::testing::AssertionFailure() << "cannot create " << workingFile.toStdString();
    gvProjectChanged = false;
    return ::testing::AssertionSuccess();
}
