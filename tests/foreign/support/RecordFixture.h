#pragma once

#include "RecordWriter.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

// A test in the temporary data root that saves record files there.
class RecordFixture : public TallixTest
{
protected:
    // Saves the writer's bytes under the name in the data root and returns the
    // path.
    QString save(const RecordWriter& writer, const char* name)
    {
        const QString path = dataRoot.file(QString::fromLatin1(name));
        EXPECT_TRUE(writer.save(path)) << name;
        return path;
    }
};
