// Moving the fill-in between the fields of a page: a ring in layer order that passes over
// table cells, hidden layers and objects without a fill-in window.
#include "document/tests/ComponentTestSupport.h"

#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "common/VlxPageBase.h"
#include "document/FillFieldWalk.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ObjectBlocks.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

using formtest::Document;

namespace {

constexpr FillWalkEntry kField{true, false, true};
constexpr FillWalkEntry kPlain{true, false, false};
constexpr FillWalkEntry kCell{true, true, true};
constexpr FillWalkEntry kHidden{false, false, true};

TEST(FillFieldWalk, RingSkipsCellsHiddenLayersAndPlainObjectsInBothDirections)
{
    const std::vector<FillWalkEntry> ring{kField, kPlain, kCell, kField, kHidden, kField};
    struct Case {
        size_t from;
        bool forward;
        std::optional<size_t> next;
    } cases[] = {
        {0, true, 3},  {3, true, 5},  {5, true, 0}, // wraps from the last to the first
        {0, false, 5}, {5, false, 3}, {3, false, 0},
        {4, true, 5},  {2, false, 0}, // a focus on a skipped entry still walks from there
    };
    for (const Case& c : cases) EXPECT_EQ(NextFillStop(ring, c.from, c.forward), c.next) << c.from << " " << c.forward;
    EXPECT_EQ(FillStopsInOrder(ring, true), (std::vector<size_t>{0, 3, 5}));
    EXPECT_EQ(FillStopsInOrder(ring, false), (std::vector<size_t>{5, 3, 0}));
}

TEST(FillFieldWalk, ASingleStopComesBackToItself)
{
    EXPECT_EQ(NextFillStop({kPlain, kField, kCell, kHidden}, 1, true), std::nullopt);
    EXPECT_EQ(NextFillStop({kField}, 0, false), std::nullopt);
    EXPECT_EQ(NextFillStop({}, 0, true), std::nullopt);
}

TEST(FillNavigation, WithoutFocusAPageWithoutLayersFails)
{
    Document doc;
    EXPECT_EQ(doc->NextFillField(), E_FAIL); // no page at all
    CVlxPageBase* page = doc.AddPage();
    for (CVlxLayerBase* layer : *page->GetLayerList()) delete layer;
    page->GetLayerList()->clear();
    EXPECT_EQ(doc->NextFillField(), E_FAIL);
    EXPECT_EQ(doc->PrevFillField(), E_FAIL);
}

// The only fillable field has its editor open: moving on comes back to it, so the editor
// closes and the document forgets the focus and the edit window.
TEST(FillNavigation, TheOnlyFillableFieldClosesItsEditorAndClearsTheFocus)
{
    for (const bool forward : {true, false}) {
        Document doc;
        CVlxPageBase* page = doc.AddPage();
        CVlxObjectBase* field = nullptr;
        ASSERT_EQ(doc->CreateObject(&field, kKindEdit), S_OK);
        ASSERT_TRUE(field && field->Core());
        page->GetLayerList()->front()->GetObjectList()->push_back(field);
        field->Core()->SetId(31);
        DataBindingBlock binding = *static_cast<const DataBindingBlock*>(field->Core()->GetDataBinding());
        binding.fillIn = 1;
        field->Core()->SetDataBinding(&binding);

        plat::Window editor;
        ASSERT_TRUE(editor.Create("", plat::WS_POPUP, plat::Rect(0, 0, 20, 10), nullptr, 31));
        doc->SetEditWindow(editor.GetSafeHwnd());
        doc->SetFocusField(31, 0);

        EXPECT_EQ(forward ? doc->NextFillField() : doc->PrevFillField(), S_OK);
        EXPECT_EQ(editor.GetSafeHwnd(), nullptr); // WM_CLOSE destroyed it
        LONG focus[2] = {-1, -1};
        doc->GetFocusField(&focus[0], &focus[1]);
        EXPECT_EQ(focus[0], 0);
        EXPECT_EQ(focus[1], 0);
        plat::HWND edit = reinterpret_cast<plat::HWND>(1);
        doc->GetEditWindow(&edit);
        EXPECT_EQ(edit, nullptr);
    }
}

} // namespace
