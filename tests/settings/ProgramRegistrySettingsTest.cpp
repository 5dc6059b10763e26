/*
 * Runs stored program settings through a full round: default before any write, write, read back,
 * read by a second QSettings object, delete, default again. The steps share one store and depend
 * on their order, since the later reads rely on the earlier writes.
 */
#include "settings/ProgramRegistrySettings.h"

#include "TestEnvironment.h"

#include <QSettings>

#include <gtest/gtest.h>

using namespace ProgramRegistrySettings;

using RegistrySettingsTest = TallixTest;

TEST_F(RegistrySettingsTest, ReadDefaultsAndKeepWrites)
{
    // Nothing has been saved under this name yet, so the default passed in comes back.
    EXPECT_EQ(GetSetting(QStringLiteral("Settings"), QStringLiteral("MaterialDatabase"),
                         QStringLiteral("/x/tallix.mdb")),
              QStringLiteral("/x/tallix.mdb"));
    ASSERT_TRUE(SaveSetting(QStringLiteral("Options"),
                            QStringLiteral("Number of Most Recently Selected Items"),
                            QStringLiteral("8")));
    // The blanks around the value are part of it and must survive the round trip.
    ASSERT_TRUE(SaveSetting(QStringLiteral("Recently Used List"), QStringLiteral("cmbFont0"),
                            QStringLiteral(" Arial ")));
    // QSettings uses the slash to separate groups, so a name that holds one must still be found
    // again under the same name.
    ASSERT_TRUE(SaveSetting(QStringLiteral("Recently Used List"), QStringLiteral("a/b"),
                            QStringLiteral("")));
    EXPECT_EQ(GetSetting(QStringLiteral("Options"),
                         QStringLiteral("Number of Most Recently Selected Items"),
                         QStringLiteral("6")),
              QStringLiteral("8"));
    EXPECT_EQ(GetSetting(QStringLiteral("Recently Used List"), QStringLiteral("cmbFont0")),
              QStringLiteral(" Arial "));
    // The stored value is empty but present, so it wins over the default "d".
    EXPECT_EQ(GetSetting(QStringLiteral("Recently Used List"), QStringLiteral("a/b"),
                         QStringLiteral("d")),
              QString());

    // Written through at once, where another reader of the same store sees it.
    QSettings other(QSettings::NativeFormat, QSettings::UserScope,
                    QStringLiteral("Corvane Software"), QStringLiteral("Tallix"));
    EXPECT_EQ(other.value(QStringLiteral("Recently Used List/cmbFont0")).toString(),
              QStringLiteral(" Arial "));

    // After the delete the default comes back, which shows the entry is gone and not merely
    // emptied, unlike "a/b" above.
    ASSERT_TRUE(DeleteSetting(QStringLiteral("Recently Used List"), QStringLiteral("cmbFont0")));
    EXPECT_EQ(GetSetting(QStringLiteral("Recently Used List"), QStringLiteral("cmbFont0"),
                         QStringLiteral("gone")),
              QStringLiteral("gone"));
}
