/*
 * Puts the global material and project state back to a known start, so a test doesn't inherit what
 * an earlier one left there.
 */
#pragma once

#include "QStringPrinter.h"
#include "ShownWhole.h"
#include "materials/MaterialDatabase.h"
#include "project/Project.h"
#include "project/ProjectSchema.h"
#include "project/WorkingCopy.h"
#include "settings/Globals.h"

#include <QLineEdit>
#include <QString>

#include <ostream>

#include <gtest/gtest.h>

// No material database read yet, none in use.
inline void ResetMaterialDatabase()
{
    // One blank record stays in the list while the count is 0, so the list's size is not the
    // number of materials.
    MaterialDatabaseRecords.assign(1, MaterialRec());
    gvNumOfMaterials = 0;
    gvMaterialsLoaded = false;
    gvMaterialDatabaseInUse = false;
    gvLastGoodMaterialDatabasePath.clear();
}

// A new, unchanged project whose working copy is workingFile.
inline ::testing::AssertionResult StartNewProject(const QString& workingFile)
{
    gvProject = ProjectDocument{};
    InitializeProjectDocument(gvProject);
    gvWorkingFileName = workingFile;
    // On failure gvProject and gvWorkingFileName are already replaced and gvProjectChanged keeps
    // its old value, so a test must check the result.
    if (CreateProjectFile(gvWorkingFileName) != CreateProjectResult::Created)
        return ::testing::AssertionFailure() << "cannot create " << workingFile.toStdString();
    gvProjectChanged = false;
    return ::testing::AssertionSuccess();
}
