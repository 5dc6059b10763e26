// Every test of the main window starts the program anew, but the tests share
// one process: before each test the material database returns to the state
// of a fresh start (none read, none in use, no database that loaded before),
// so that no test sees the database a test before it chose.

#include "../materialwindows/MaterialTestSupport.h"

#include <gtest/gtest.h>

namespace {

class FreshMaterialDatabase : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo&) override { ResetMaterialDatabase(); }
};

const bool registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshMaterialDatabase);
    return true;
}();

} // namespace
