/*
 * Registers a module's string table during static initialisation, then checks lookup by id, absent
 * ids and replacement.
 */
#include "platform/core/ModuleState.h"

#include <gtest/gtest.h>

namespace {
const plat::ModuleStrings strings("CoreTests", {{40004, "Inches"}, {40005, "Templates"}});
}

TEST(ModuleState, LoadsFromThisLibrarysTable)
{
    EXPECT_EQ(plat::ThisModule().Name(), "CoreTests");
    EXPECT_EQ(plat::LoadString(40004), "Inches");
    EXPECT_EQ(plat::LoadString(40005), "Templates");
    EXPECT_TRUE(plat::LoadString(1).empty());
    EXPECT_FALSE(plat::ThisModule().HasString(1));

    // Adding under an existing id replaces its text.
    plat::ThisModule().AddString(40004, "Zoll");
    EXPECT_EQ(plat::LoadString(40004), "Zoll");
}
