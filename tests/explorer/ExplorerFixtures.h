#pragma once

// Project files and folders for the explorer's tests, written the way the
// program writes them.

#include "TestEnvironment.h"

#include "db/Database.h"
#include "project/Project.h"
#include "project/ProjectSchema.h"
#include "project/ProjectStore.h"

#include <QDir>
#include <QFile>
#include <QString>

#include <functional>

#include <gtest/gtest.h>

// A project file saved by the program's own save from a new project with
// what fill sets.
inline void WriteProjectFile(const QString& path,
                             const std::function<void(ProjectDocument&)>& fill = {})
{
    ProjectDocument document;
    InitializeProjectDocument(document);
    if (fill)
        fill(document);
    QString error;
    ASSERT_EQ(CreateProjectFile(path, &error), CreateProjectResult::Created) << error.toStdString();
    const SaveProjectResult saved = SaveProject(document, path);
    ASSERT_TRUE(saved.ok) << saved.error.toStdString();
}

// Changes the stored rows of a file directly, with the values bound to the
// statement's "?" in order.
inline void RunOnFile(const QString& path, const QString& sql, const QVariantList& values = {})
{
    auto db = Database::open(path, Database::Mode::ReadWrite);
    ASSERT_NE(db, nullptr) << path.toStdString();
    QString error;
    ASSERT_TRUE(db->exec(sql, values, &error)) << error.toStdString();
}

// A project whose systems 2 and 4 carry a price, with a title.
inline void PricedProject(ProjectDocument& p, const QString& title)
{
    p.GPDProjectFormat.Title = title;
    p.ModelInfo[1].CLGSalePrice = 4250.0F;
    p.ModelInfo[3].WHSalePrice = 900.0F;
    p.CLGModelData[1].ModelNum = QStringLiteral("XR-36");
}
