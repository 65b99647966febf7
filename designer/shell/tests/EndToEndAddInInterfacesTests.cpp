// The interfaces the designer finds on objects drawn with each tool: a built-in kind answers
// for itself; an add-in host gives the property interfaces it lends its add-in, as far as
// the kind declares them, and answers anything else itself. Combs and circle texts, whose
// plain hosts keep their rectangle only for their add-in, move by it.
#include "addins/oddments/api/AddInKindInterfaces.h"
#include "addins/oddments/api/OddmentsClasses.h"
#include "common/ArchiveBlocks.h"
#include "designer/model/ObjectInterface.h"
#include "designer/shell/tests/EndToEndSweepKinds.h"
#include "designer/view/CSelection.h"
#include "designer/view/CVellumixView.h"
#include "objects/api/IExternalObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ITextObject.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/com/ComPtr.h"
#include "platform/gdi/Geometry.h"
#include "resources/panelry/api/CommandIds.h"

#include <string>
#include <vector>

namespace {

using EndToEndAddInInterfaces = sweep::KindFixture;

bool Finds(CVlxObjectBase* object, const IID& iid)
{
    return static_cast<bool>(QueryObjectInterface<IUnknown>(object, iid));
}

struct Lookup {
    const char* name;
    const IID* iid;
    bool found;
};

TEST_F(EndToEndAddInInterfaces, AnAddInHostGivesWhatItsKindDeclaresAndAnswersTheRestItself)
{
    struct Case {
        const char* kind;
        std::vector<Lookup> lookups;
    };
    const Case cases[] = {
        {"Rectangle", {{"IRectStyle", &IID_IRectStyle, true}, {"IPointList", &IID_IPointList, false}}},
        {"Polygon", {{"IPointList", &IID_IPointList, true}, {"IRectStyle", &IID_IRectStyle, false}}},
        // A plain host that declares text, line and fill but no rectangle.
        {"RotateText",
         {{"ITextObject", &IID_ITextObject, true},
          {"ILineFill", &IID_ILineFill, true},
          {"IRectStyle", &IID_IRectStyle, false},
          {"IExternalObject", &IID_IExternalObject, true}}},
        // A plain host has no rectangle of its own: the comb's is the one it lends.
        {"Comb", {{"IRectStyle", &IID_IRectStyle, true}, {"IPointList", &IID_IPointList, false}}},
        // The arrow line declares only a line style, which the designer asks of the host.
        {"ArrowLine",
         {{"ILineStyle", &IID_ILineStyle, false},
          {"ILineFill", &IID_ILineFill, false},
          {"ITextEditing", &IID_ITextEditing, true}}},
        {"Curve", {{"IPointList", &IID_IPointList, true}, {"ILineShape", &IID_ILineShape, false}}},
        // A rectangle host whose kind declares no point list.
        {"BarCode",
         {{"IRectStyle", &IID_IRectStyle, true},
          {"ITextObject", &IID_ITextObject, true},
          {"IPointList", &IID_IPointList, false}}},
    };
    const QPoint origin(120, 120);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::vector<CVlxObjectBase*> made = Draw(sweep::KindNamed(c.kind), origin);
        ASSERT_EQ(made.size(), 1u);
        for (const Lookup& lookup : c.lookups) EXPECT_EQ(Finds(made.front(), *lookup.iid), lookup.found) << lookup.name;
        if (std::string(c.kind) == "ArrowLine") {
            // The add-ins themselves still take the line style the host lends.
            IObjComponent* core = made.front()->Core();
            plat::ComPtr<IUnknown> style;
            EXPECT_EQ(QueryComponentInterface(&core, IID_ILineStyle, style.PutVoid()), S_OK);
        }
        Main()->RouteCommand(ID_EDIT_UNDO);
        Settle();
        ASSERT_TRUE(PageObjects().empty());
    }
}

TEST_F(EndToEndAddInInterfaces, AHostWithoutItsAddInLendsNothingThoughItCarriesTheInterface)
{
    CVlxLayerBase* layer = nullptr;
    Doc()->GetCurrentLayer(&layer, -1);
    CVlxObjectBase* object = nullptr;
    ASSERT_EQ(Doc()->CreateObjectWithId(&object, kKindExternalText), S_OK);
    layer->GetObjectList()->push_back(object);
    plat::ComPtr<ITextObject> own;
    ASSERT_EQ(object->Core()->QueryInterface(IID_ITextObject, own.PutVoid()), S_OK);

    EXPECT_FALSE(Finds(object, IID_ITextObject));
    EXPECT_FALSE(Finds(object, IID_IRectStyle));
    EXPECT_TRUE(Finds(object, IID_IExternalObject));

    // With an add-in whose kind declares them, the same host lends both.
    const auto external = QueryObjectInterface<IExternalObject>(object, IID_IExternalObject);
    AddInIdentityBlock identity;
    identity.server = CLSID_ZavuAddIns;
    identity.kind = IID_IDBTextAddIn;
    external->SetAddInIdentity(&identity);
    ASSERT_EQ(external->CreateAddIn(), S_OK);
    EXPECT_TRUE(Finds(object, IID_ITextObject));
    EXPECT_TRUE(Finds(object, IID_IRectStyle));
}

TEST_F(EndToEndAddInInterfaces, ACombAndACircleTextMoveByAnArrowKeyAndBackByUndo)
{
    for (const char* name : {"Comb", "CircleText"}) {
        SCOPED_TRACE(name);
        const std::vector<CVlxObjectBase*> made = Draw(sweep::KindNamed(name), {120, 120});
        ASSERT_EQ(made.size(), 1u);
        CVlxObjectBase* object = made.front();
        const auto lentRect = [&] {
            plat::Rect r;
            IObjComponent* core = object->Core();
            plat::ComPtr<IRectStyle> style;
            if (SUCCEEDED(QueryComponentInterface(&core, IID_IRectStyle, style.PutVoid())) && style) style->GetRect(&r);
            return r;
        };
        const auto position = [&] {
            plat::Rect r;
            object->Core()->GetPosition(&r.left, &r.top, &r.right, &r.bottom);
            return r;
        };
        const plat::Rect rect = lentRect();
        const plat::Rect placed = position();
        ASSERT_FALSE(rect.IsEmpty());

        View()->ClearSelection();
        View()->Selection().Add(object, TRUE);
        View()->SetFocus();
        Settle();
        Key(Qt::Key_Right);
        const LONG dx = lentRect().left - rect.left;
        EXPECT_GT(dx, 0) << "the object stayed where it was";
        EXPECT_EQ(lentRect(), rect.Offsetted(dx, 0));
        EXPECT_EQ(position(), placed.Offsetted(dx, 0));

        Main()->RouteCommand(ID_EDIT_UNDO);
        Settle();
        ASSERT_EQ(PageObjects().size(), 1u);
        object = PageObjects().front();
        EXPECT_EQ(lentRect(), rect);
        EXPECT_EQ(position(), placed);

        Main()->RouteCommand(ID_EDIT_UNDO);
        Settle();
        ASSERT_TRUE(PageObjects().empty());
    }
}

} // namespace
