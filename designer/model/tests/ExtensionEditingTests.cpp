// Context menu, cloning, attribute copying and property pages of the extensions.
#include "designer/model/ObjectInterface.h"
#include "designer/model/PageAppliers.h"
#include "designer/model/DesignerPopupMenu.h"
#include "designer/model/VlxObjBaseEx.h"
#include "designer/model/VlxPropertySheet.h"
#include "designer/model/tests/ModelTestShapes.h"
#include "objects/api/ICheckBoxObject.h"
#include "objects/api/ObjectBlocks.h"
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"
#include "resources/panelry/api/CommandIds.h"

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {
// Shows each object's context menu and keeps the requests, choosing command.
std::vector<plat::PopupMenu> MenusOf(const std::vector<CVlxObjectBase*>& objects, UINT command = 0)
{
    std::vector<plat::PopupMenu> shown;
    // The hook answers in place of a real menu. It writes the choice before copying the request,
    // so the copies carry it too; other kinds of dialog are cancelled.
    plat::SetModalHook([&](const plat::ModalRequest& request) {
        if (request.kind != "popup-menu") return plat::IDCANCEL;
        auto* menu = static_cast<plat::PopupMenu*>(request.dialog);
        menu->chosen = command;
        shown.push_back(*menu);
        return plat::IDOK;
    });
    for (CVlxObjectBase* object : objects) Ex(object)->ShowContextMenu();
    // The hook refers to this function's locals and must be gone before they are.
    plat::SetModalHook({});
    return shown;
}

} // namespace

TEST_F(ModelTest, ContextMenuGreysTheOrderCommandsAtTheLayersEnds)
{
    // Objects are stacked in the order they are made: first is the bottom of the layer and last is
    // the top.
    CVlxObjectBase* first = document->Make(kKindRect);
    CVlxObjectBase* middle = document->Make(kKindEllipse);
    CVlxObjectBase* last = document->Make(kKindRect);
    const auto menus = MenusOf({first, middle, last}, ID_ARRANGE_BRING_TO_FRONT);
    ASSERT_EQ(menus.size(), 3u);
    EXPECT_EQ(menus[0].menuId, 113u);
    EXPECT_FALSE(menus[0].IsEnabled(ID_ARRANGE_SEND_TO_BACK));
    EXPECT_FALSE(menus[0].IsEnabled(ID_ARRANGE_SEND_BACKWARD));
    EXPECT_TRUE(menus[0].IsEnabled(ID_ARRANGE_BRING_TO_FRONT));
    EXPECT_TRUE(menus[0].IsEnabled(ID_ARRANGE_BRING_FORWARD));
    // The middle object has a neighbour on either side, so nothing is greyed.
    EXPECT_TRUE(menus[1].disabled.empty());
    EXPECT_FALSE(menus[2].IsEnabled(ID_ARRANGE_BRING_TO_FRONT));
    EXPECT_FALSE(menus[2].IsEnabled(ID_ARRANGE_BRING_FORWARD));
    EXPECT_TRUE(menus[2].IsEnabled(ID_ARRANGE_SEND_TO_BACK));
    // The chosen command goes to the view's frame; where it is greyed (the last object) nothing goes.
    const auto commands = document->parent.Of(plat::WM_COMMAND);
    ASSERT_EQ(commands.size(), 2u);
    EXPECT_EQ(commands[0].wParam, ID_ARRANGE_BRING_TO_FRONT);
}

TEST_F(ModelTest, ContextMenuOfAnObjectAloneGreysAllFour)
{
    CVlxObjectBase* alone = document->Make(kKindRect);
    // A single object is the bottom and the top of its layer at once, so both pairs of commands
    // are greyed.
    const auto menus = MenusOf({alone});
    ASSERT_EQ(menus.size(), 1u);
    for (UINT command :
         {ID_ARRANGE_BRING_TO_FRONT, ID_ARRANGE_SEND_TO_BACK, ID_ARRANGE_BRING_FORWARD, ID_ARRANGE_SEND_BACKWARD})
        EXPECT_FALSE(menus[0].IsEnabled(command)) << command;
}

TEST_F(ModelTest, CloneCopiesTheObjectWithItsIdentifier)
{
    CVlxObjectBase* rect = document->MakeRect(kKindRect, {100, 120, 300, 340});
    rect->Core()->SetTitle("Box");
    // The clone belongs to the caller, hence the unique_ptr.
    std::unique_ptr<CVlxObjectBase> copy(Ex(rect)->Clone(0));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Core()->GetKind(), kKindRect);
    EXPECT_EQ(copy->Core()->GetId(), rect->Core()->GetId());
    EXPECT_STREQ(copy->Core()->GetTitle(), "Box");
    plat::Rect r;
    copy->Core()->GetPosition(&r.left, &r.top, &r.right, &r.bottom);
    EXPECT_EQ(r, plat::Rect(100, 120, 300, 340));
    // The clone's extension has to point at the clone; if it still pointed at the source, editing
    // the copy would change the original.
    EXPECT_EQ(static_cast<CVlxObjBaseEx*>(copy->GetExtension())->GetObject(), copy.get());
}

TEST_F(ModelTest, CopyingAttributesFromAnotherKindKeepsTheOwnKind)
{
    // The source gets values that differ from a new rectangle's, so each attribute found on the
    // target below must have been copied while the kind stayed.
    CVlxObjectBase* ellipse = document->MakeRect(kKindEllipse, {100, 120, 300, 340});
    ellipse->Core()->SetTitle("Round");
    ellipse->Core()->SetLocked(TRUE);
    ellipse->Core()->SetRepeatRule(3);
    CVlxObjectBase* rect = document->Make(kKindRect);
    Ex(rect)->CopyAttributesFrom(ellipse);
    EXPECT_EQ(rect->Core()->GetKind(), kKindRect);
    EXPECT_STREQ(rect->Core()->GetTitle(), "Round");
    EXPECT_TRUE(rect->Core()->GetLocked());
    EXPECT_EQ(rect->Core()->GetRepeatRule(), 3);
    EXPECT_EQ(rect->Core()->GetLayer(), ellipse->Core()->GetLayer());
}

TEST(ObjectDefaults, CoreBlockOfANewObject)
{
    int32_t words[17];
    // A filler pattern keeps a word that InitObjDefaults leaves unwritten from passing by chance;
    // the 0 expected in the last word must really be written.
    std::memset(words, 0xAB, sizeof words);
    CVlxObjBaseEx::InitObjDefaults(words);
    EXPECT_EQ(words[3], 1);
    EXPECT_EQ(words[4], 1);
    EXPECT_EQ(words[6], 0x11);
    EXPECT_EQ(words[11], 0x40000);
    EXPECT_EQ(words[14], 7);
    EXPECT_EQ(words[16], 0);
}

TEST_F(ModelTest, PagesEachKindTakes)
{
    struct Case {
        LONG kind;
        LONG page;
        BOOL single;
        BOOL takes;
    };
    // Each row is kind, page, single and the expected answer. The check box, for example, takes
    // page 12 only when single is set, and the rectangle takes page 8 while the ellipse does not.
    const Case cases[] = {
        {kKindRect, 1, FALSE, TRUE},      {kKindRect, 6, FALSE, TRUE},        {kKindRect, 8, FALSE, TRUE},
        {kKindRect, 12, TRUE, FALSE},     {kKindEllipse, 8, TRUE, FALSE},     {kKindEllipse, 7, TRUE, TRUE},
        {kKindEllipse, 6, TRUE, TRUE},    {kKindCheckBox, 12, TRUE, TRUE},    {kKindCheckBox, 12, FALSE, FALSE},
        {kKindCheckBox, 16, FALSE, TRUE}, {kKindImageField, 18, FALSE, TRUE}, {kKindImageField, 12, FALSE, FALSE},
        {kKindImage, 13, FALSE, TRUE},    {kKindImage, 16, TRUE, FALSE},
    };
    for (const Case& c : cases) {
        CVlxObjectBase* object = document->Make(c.kind);
        const VlxPageEntry entry{0, c.page, {}};
        EXPECT_EQ(Ex(object)->UsesPageSet(&entry, c.single), c.takes)
            << "kind " << c.kind << " page " << c.page << " single " << c.single;
        // The same page number under group 1 must be refused, whatever the kind would say for
        // group 0.
        const VlxPageEntry addIn{1, c.page, {}};
        EXPECT_FALSE(Ex(object)->UsesPageSet(&addIn, c.single));
    }
}

TEST_F(ModelTest, PagesAreAppliedInTheirOrder)
{
    struct Case {
        LONG kind;
        std::vector<std::string> order;
    };
    // A kind's own pages come before the shared ones, and position and common attributes close
    // each list. The ellipse has no border pattern step.
    const Case cases[] = {
        {kKindRect, {"ApplyBackgroundPage", "ApplyBorderPatternPage", "ApplyRectPositionPage", "ApplyCommonAttrPage"}},
        {kKindEllipse, {"ApplyBackgroundPage", "ApplyRectPositionPage", "ApplyCommonAttrPage"}},
        {kKindCheckBox,
         {"ApplyCheckBoxPage", "ApplyFieldDataPage", "ApplyBackgroundPage", "ApplyBorderPatternPage",
          "ApplyRectPositionPage", "ApplyCommonAttrPage"}},
        {kKindImage,
         {"ApplyImagePage", "ApplyBackgroundPage", "ApplyBorderPatternPage", "ApplyRectPositionPage",
          "ApplyCommonAttrPage"}},
    };
    for (const Case& c : cases) {
        CVlxObjectBase* object = document->MakeRect(c.kind, {0, 0, 1000, 1000});
        std::vector<std::string> seen;
        // The observer reports each applier by name as it runs, so the order is recorded without
        // looking at what the pages change.
        SetPageApplierObserver([&](const char* name, CVlxPropertySheet*, CVlxObjectBase* target) {
            EXPECT_EQ(target, object);
            seen.push_back(name);
        });
        CVlxPropertySheet sheet;
        EXPECT_EQ(Ex(object)->ApplyPages(&sheet, TRUE), 1);
        // Taken off before the next round, because it refers to this round's object and list.
        SetPageApplierObserver({});
        EXPECT_EQ(seen, c.order) << "kind " << c.kind;
    }
}

TEST_F(ModelTest, CheckBoxKeepsItsBoxInsideItsRectangle)
{
    CVlxObjectBase* box = document->MakeRect(kKindCheckBox, {0, 0, 600, 600});
    const auto check = QueryObjectInterface<ICheckBoxObject>(box, IID_ICheckBoxObject);
    CheckBoxBlock block;
    check->GetCheckBoxData(&block);
    // A box of 300 fits the 600 x 600 rectangle for now.
    block.boxSize = 300;
    check->SetCheckBoxData(&block);
    // With -2000 as the first argument the other two are width and height. The width of 200 is the
    // smaller side, so the box shrinks from 300 to 200.
    Ex(box)->SetBounds(-2000, 200, 500);
    check->GetCheckBoxData(&block);
    EXPECT_EQ(block.boxSize, 200);

    // Applying the pages grows a rectangle smaller than the box, and says so.
    Ex(box)->SetBounds(-2000, 300, 500);
    check->GetCheckBoxData(&block);
    // The rectangle is now 300 x 500 and the box 400. The width must grow to 400, while the height
    // of 500 already holds the box and stays.
    block.boxSize = 400;
    check->SetCheckBoxData(&block);
    CVlxPropertySheet sheet;
    Ex(box)->ApplyPages(&sheet, TRUE);
    plat::Rect r;
    box->Core()->GetPosition(&r.left, &r.top, &r.right, &r.bottom);
    EXPECT_EQ(r, plat::Rect(0, 0, 400, 500));
    EXPECT_TRUE(sheet.GeometryChanged());
}

TEST_F(ModelTest, ZeroWidthRectangleIsOneUnitWideInTheCore)
{
    CVlxObjectBase* rect = document->MakeRect(kKindRect, {100, 100, 100, 200});
    // Left and right are both 100; the core's position gets right 101 so that it is not empty.
    Ex(rect)->UpdatePosition();
    plat::Rect r;
    rect->Core()->GetPosition(&r.left, &r.top, &r.right, &r.bottom);
    EXPECT_EQ(r, plat::Rect(100, 100, 101, 200));
}

TEST(DesignerPopupMenu, ItemsComeFromTheFirstPopupOfTheResource)
{
    // The resource is a flat list whose second column is the depth. Of the first depth 0 popup
    // only the depth 1 items and separators are taken: the nested popup and its depth 2 item drop
    // out, and the next depth 0 popup ends the list. That leaves three entries.
    const PanelryMenuItem resource[] = {
        {PANELRY_MENU_POPUP, 0, 0, "Object"},    {PANELRY_MENU_ITEM, 1, ID_ARRANGE_BRING_TO_FRONT, "Bring to &Front"},
        {PANELRY_MENU_SEPARATOR, 1, 0, nullptr}, {PANELRY_MENU_POPUP, 1, 0, "&More"},
        {PANELRY_MENU_ITEM, 2, 40000, "Nested"}, {PANELRY_MENU_ITEM, 1, ID_EDIT_PROPERTIES, "P&roperties..."},
        {PANELRY_MENU_POPUP, 0, 0, "Other"},     {PANELRY_MENU_ITEM, 1, 50000, "Elsewhere"}};
    plat::PopupMenu menu;
    menu.menuId = 113;
    ASSERT_TRUE(FillPopupMenu(resource, menu));
    EXPECT_EQ(menu.name, "Object");
    ASSERT_EQ(menu.items.size(), 3u);
    EXPECT_EQ(menu.items[0].id, ID_ARRANGE_BRING_TO_FRONT);
    EXPECT_EQ(menu.items[0].text, "Bring to &Front");
    EXPECT_EQ(menu.items[1].id, 0u); // the separator
    EXPECT_EQ(menu.items[2].id, ID_EDIT_PROPERTIES);
    // A resource without a popup is reported as a failure.
    EXPECT_FALSE(FillPopupMenu(std::span<const PanelryMenuItem>(), menu));

    // Shown through the loader, the greyed commands grey their items.
    vlxtest::HookGuard guard;
    // The loader refers to the local resource table, so it is removed again below, once the menu
    // has been shown.
    SetDesignerMenuLoader([&resource](plat::PopupMenu& shown) { return FillPopupMenu(resource, shown); });
    std::optional<plat::PopupMenu> seen;
    plat::SetModalHook([&](const plat::ModalRequest& request) {
        // The request is copied while the menu is up, as the hook sees it after loading and
        // greying.
        seen = *static_cast<plat::PopupMenu*>(request.dialog);
        return int(plat::IDCANCEL);
    });
    plat::PopupMenu request;
    request.menuId = 113;
    request.disabled = {ID_EDIT_PROPERTIES};
    // A cancelled menu gives command 0.
    EXPECT_EQ(RunPopupMenu(request), 0u);
    SetDesignerMenuLoader({});
    ASSERT_TRUE(seen);
    ASSERT_EQ(seen->items.size(), 3u);
    EXPECT_TRUE(seen->items[0].enabled);
    EXPECT_FALSE(seen->items[2].enabled);
}
