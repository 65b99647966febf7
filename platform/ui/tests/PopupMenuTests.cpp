// A popup menu's greyed commands and what a tracked menu gives back for the command chosen.
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/PopupMenu.h"

#include <gtest/gtest.h>

namespace {

UINT Choose(plat::PopupMenu& menu, UINT command)
{
    vlxtest::HookGuard guard;
    plat::SetModalHook([command](const plat::ModalRequest& request) {
        if (request.kind != "popup-menu") return int(plat::IDCANCEL);
        static_cast<plat::PopupMenu*>(request.dialog)->chosen = command;
        return int(plat::IDOK);
    });
    return plat::TrackPopupMenu(menu);
}

TEST(PopupMenu, GreyedCommandsAndCommandsOutsideTheItemsAreNotReturned)
{
    plat::PopupMenu menu;
    menu.items = {{10, "&Ten"}, {0, ""}, {11, "&Eleven"}, {12, "T&welve", false}};
    menu.disabled = {11};
    EXPECT_TRUE(menu.IsEnabled(10));
    EXPECT_FALSE(menu.IsEnabled(11)); // greyed by the caller
    EXPECT_FALSE(menu.IsEnabled(12)); // greyed item
    const struct {
        UINT chosen;
        UINT returned;
    } cases[] = {{10, 10}, {11, 0}, {12, 0}, {13, 0}, {0, 0}};
    for (const auto& c : cases) EXPECT_EQ(Choose(menu, c.chosen), c.returned) << c.chosen;
    // Tracking greys the item of a command the caller greyed.
    EXPECT_FALSE(menu.Find(11)->enabled);

    // A menu whose items are not known returns any command that is not greyed.
    plat::PopupMenu bare;
    bare.menuId = 113;
    bare.disabled = {32904};
    EXPECT_EQ(Choose(bare, 32903), 32903u);
    EXPECT_EQ(Choose(bare, 32904), 0u);
}

} // namespace
