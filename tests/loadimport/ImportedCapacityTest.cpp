// The one conversion of the imports' unit capacities into the MBH a project
// keeps them in.

#include "loadimport/LoadImport.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Checks that a capacity is multiplied by its Btuh per unit and divided by 1000: 36000 at 1 gives
// 36, 36.5 at 1000 stays 36.5.
TEST(ImportedCapacity, BtuhAndThousandsOfBtuhBecomeMBH)
{
    // Multiplied by 1000 in single precision, this would overflow to infinity.
    constexpr float largest = std::numeric_limits<float>::max();
    const struct
    {
        const char* name;
        std::optional<float> value;
        double btuhPerUnit;
        std::optional<float> mbh;
    } cases[] = {
        {"Btuh", 36000.0F, 1.0, 36.0F},
        {"odd Btuh", 34100.0F, 1.0, 34.1F},
        {"thousands as they stand", 36.5F, 1000.0, 36.5F},
        {"thousands beyond single precision times 1000", largest, 1000.0, largest},
        {"not finite", std::numeric_limits<float>::quiet_NaN(), 1.0, 0.0F},
        {"infinite", std::numeric_limits<float>::infinity(), 1000.0, 0.0F},
        {"no value", std::nullopt, 1.0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Compared exactly; non-finite input gives 0, no value stays none.
        EXPECT_EQ(ImportedCapacity(c.value, c.btuhPerUnit), c.mbh);
    }
}

} // namespace
