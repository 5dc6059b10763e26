#pragma once

#include "TestEnvironment.h"

#include "settings/Globals.h"
#include "materials/MaterialSchema.h"
#include "project/Project.h"
#include "projectdata/FootnoteLibrary.h"
#include "projectdata/FootnoteLists.h"

#include <QStringList>

// A fresh project with no footnotes and an empty footnote library.
class FootnoteTest : public TallixTest
{
protected:
    void SetUp() override
    {
        gvProject = ProjectDocument();
        gvProjectChanged = false;
        QString error;
        ASSERT_TRUE(CreateMaterialDatabase(FootnoteLibraryPath(), &error)) << error.toStdString();
    }

    // The trimmed names of a project footnote list.
    static QStringList names(FootnoteListKind kind)
    {
        QStringList result;
        for (const QString& name : FootnoteNames(ProjectFootnoteList(kind)))
            result << name.trimmed();
        return result;
    }
};
