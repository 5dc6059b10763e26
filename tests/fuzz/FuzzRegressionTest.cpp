// Inputs that once made a reader of outside files crash, hang or hit
// undefined behaviour are kept in fuzz/regressions/<reader>/; each is read
// again here. Built with TALLIX_SANITIZE, a fault shows as a failed test.
#include "FuzzReaders.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

struct KeptInput
{
    QString reader;
    QString path;
};

// Gathers the files in name order. A reader without a folder adds none, as listing a missing
// folder gives an empty list.
std::vector<KeptInput> keptInputs()
{
    std::vector<KeptInput> inputs;
    const QDir root(QStringLiteral(TALLIX_FUZZ_REGRESSIONS));
    for (const QString& reader : FuzzReaderNames()) {
        const QDir folder(root.filePath(reader));
        for (const QString& name : folder.entryList(QDir::Files, QDir::Name))
            inputs.push_back({reader, folder.filePath(name)});
    }
    return inputs;
}

class FuzzRegression : public ::testing::TestWithParam<KeptInput>
{
protected:
    // Made anew for each kept input, so one run can't leave files for the next.
    TempDataRoot dataRoot;
};

TEST_P(FuzzRegression, ReadsWithoutFault)
{
    QFile file(GetParam().path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(RunFuzzReader(GetParam().reader, file.readAll()));
}

// The folders are read when the tests are registered, before any test body runs.
INSTANTIATE_TEST_SUITE_P(Kept, FuzzRegression, ::testing::ValuesIn(keptInputs()),
                         [](const ::testing::TestParamInfo<KeptInput>& info) {
                             // GoogleTest accepts only letters, digits and underscores, so
                             // "a-b.bin" of reader "tips" becomes "tips_a_b". Names must stay
                             // unique: files that differ only in extension or punctuation would
                             // clash.
                             std::string name = (info.param.reader + QLatin1Char('_') +
                                                 QFileInfo(info.param.path).completeBaseName())
                                                    .toStdString();
                             for (char& c : name) {
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             }
                             return name;
                         });

// keptInputs() goes by reader names and would pass over a misspelt folder in silence; this test
// makes it fail, as it does when no folders are found.
TEST(FuzzRegressionFolders, EveryFolderNamesAReader)
{
    const QDir root(QStringLiteral(TALLIX_FUZZ_REGRESSIONS));
    const QStringList folders = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    ASSERT_FALSE(folders.isEmpty());
    for (const QString& folder : folders)
        EXPECT_TRUE(FuzzReaderNames().contains(folder)) << folder.toStdString();
}

} // namespace
