// Moving an add-in object in the running designer, with its add-in missing (a form saved
// with an add-in nobody installed, opened again) and present (objects drawn with the add-in
// bar): an arrow key and a mouse drag move its position and the rectangle or points it keeps
// exactly once, by the amount the key or the mouse asked for; undo puts everything back, redo
// moves it again, and a saved and reopened form shows the object where it was left, also
// when the add-in that was missing is there at the next opening.
#include "addins/oddments/api/AddInKindInterfaces.h"
#include "addins/oddments/api/OddmentsClasses.h"
#include "designer/model/ObjectInterface.h"
#include "designer/model/VertexBlock.h"
#include "designer/shell/tests/EndToEndSweepKinds.h"
#include "designer/view/CSelection.h"
#include "designer/view/CVellumixView.h"
#include "objects/api/IExternalObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IPointList.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/com/ComPtr.h"
#include "platform/gdi/Geometry.h"
#include "resources/panelry/api/CommandIds.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Where an add-in object is, as everything that draws or stores it sees it: its position,
// the rectangle its host keeps (the host's own, lent or not), the points its add-in lends
// and the moves its host keeps for an add-in that is missing.
struct Placement {
    plat::Rect position;
    std::optional<plat::Rect> rect;
    std::vector<plat::Point> points;
    plat::Point pending;

    Placement Moved(plat::Point by, bool pendingFollows) const
    {
        Placement moved = *this;
        moved.position.Offset(by);
        if (moved.rect) moved.rect->Offset(by);
        for (plat::Point& point : moved.points) point = point + by;
        if (pendingFollows) moved.pending = moved.pending + by;
        return moved;
    }
    friend bool operator==(const Placement&, const Placement&) = default;
};

std::ostream& operator<<(std::ostream& out, const plat::Rect& r)
{
    return out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

std::ostream& operator<<(std::ostream& out, const Placement& p)
{
    out << "position " << p.position;
    if (p.rect) out << " rect " << *p.rect;
    out << " pending (" << p.pending.x << ", " << p.pending.y << ") points";
    for (const plat::Point& point : p.points) out << " (" << point.x << ", " << point.y << ")";
    return out;
}

Placement PlacementOf(CVlxObjectBase* object)
{
    Placement p;
    IObjComponent* core = object->Core();
    core->GetPosition(&p.position.left, &p.position.top, &p.position.right, &p.position.bottom);
    // A plain host keeps a rectangle only for an add-in that borrows it; the rectangle and
    // text hosts keep theirs, lent or not.
    plat::ComPtr<IRectStyle> style = QueryObjectInterface<IRectStyle>(object, IID_IRectStyle);
    if (!style) core->QueryInterface(IID_IRectStyle, style.PutVoid());
    plat::Rect rect;
    if (style && SUCCEEDED(style->GetRect(&rect))) p.rect = rect;
    if (const auto list = QueryObjectInterface<IPointList>(object, IID_IPointList))
        p.points = VertexBlock(list.Get()).Points();
    if (const auto external = QueryObjectInterface<IExternalObject>(object, IID_IExternalObject))
        external->GetPendingOffset(&p.pending.x, &p.pending.y);
    return p;
}

// A server and kind no add-in library registers.
const CLSID kAbsentServer = {0x5A0B7E11, 0x2C4D, 0x4E6F, {0x90, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE}};
const IID kAbsentKind = {0x5A0B7E12, 0x2C4D, 0x4E6F, {0x90, 0x12, 0x34, 0x56, 0x78, 0x9A, 0xBC, 0xDE}};

bool CarriesItsAddIn(CVlxObjectBase* object)
{
    const auto external = QueryObjectInterface<IExternalObject>(object, IID_IExternalObject);
    IUnknown* addIn = nullptr;
    return external && SUCCEEDED(external->GetAddIn(&addIn)) && addIn;
}

class EndToEndAddInMove : public sweep::KindFixture {
protected:
    // Closes every form and opens the one at path, or a new one for an empty path; a form
    // stays open for the fixture to tear down either way.
    bool OpenAlone(const std::string& path)
    {
        for (QMdiSubWindow* sub : Main()->MdiArea()->subWindowList())
            if (auto* child = dynamic_cast<CChildFrame*>(sub)) child->Document()->SetModifiedFlag(false);
        Main()->MdiArea()->closeAllSubWindows();
        Settle();
        const bool opened = path.empty() || s_app->OpenDocumentFile(path);
        if (!opened || path.empty()) s_app->OnFileNew();
        Settle();
        m_child = Main()->ActiveChildFrame();
        if (m_child) Unguided();
        return opened && m_child;
    }
    // The page's only add-in object, or null.
    CVlxObjectBase* OnlyAddInObject() const
    {
        CVlxObjectBase* found = nullptr;
        for (CVlxObjectBase* object : PageObjects()) {
            if (!object->Core() || !IsAddInKind(object->Core()->GetKind())) continue;
            if (found) return nullptr;
            found = object;
        }
        return found;
    }
    void SelectAlone(CVlxObjectBase* object)
    {
        View()->ClearSelection();
        View()->Selection().Add(object, TRUE);
        View()->SetFocus();
        Settle();
    }
    double UnitsPerPixel() const
    {
        int16_t fit = 0;
        double zoom = 1, unitsPerPixel = 1;
        Doc()->GetZoom(&fit, &zoom, &unitsPerPixel);
        return unitsPerPixel;
    }
    void Command(unsigned id)
    {
        Main()->RouteCommand(id);
        Settle();
    }

    // Puts an object of kind on the page naming the add-in server and kind, without making
    // the add-in, with its rectangle (the plain kind its position) at rect.
    CVlxObjectBase* PlaceObjectOfAddIn(LONG kind, const CLSID& server, const IID& addInKind, plat::Rect rect)
    {
        CVlxLayerBase* layer = nullptr;
        Doc()->GetCurrentLayer(&layer, -1);
        CVlxObjectBase* object = nullptr;
        if (!layer || FAILED(Doc()->CreateObjectWithId(&object, kind)) || !object) return nullptr;
        object->Core()->SetLayer(layer);
        layer->GetObjectList()->push_back(object);
        const auto external = QueryObjectInterface<IExternalObject>(object, IID_IExternalObject);
        AddInIdentityBlock identity;
        identity.server = server;
        identity.kind = addInKind;
        external->SetAddInIdentity(&identity);
        external->SetLibraryName("Absent Objects");
        plat::ComPtr<IRectStyle> style;
        if (SUCCEEDED(object->Core()->QueryInterface(IID_IRectStyle, style.PutVoid())) && style) {
            style->SetRect(&rect);
            external->GetBoundingRect();
        } else {
            object->Core()->SetPosition(rect.left, rect.top, rect.right, rect.bottom);
        }
        return object;
    }

    // Moves the page's only add-in object by the right arrow key and by a drag, undoes and
    // redoes both, saves the form and opens it again, checking where the object is at each
    // step. Its pending moves follow the object only while its add-in is missing.
    void MoveUndoRedoSaveReopen(const std::string& saveAs)
    {
        CVlxObjectBase* object = OnlyAddInObject();
        ASSERT_NE(object, nullptr);
        const bool missing = !CarriesItsAddIn(object);
        const Placement placed = PlacementOf(object);
        SCOPED_TRACE(::testing::Message() << "placed at " << placed);

        // No grid: a key steps one screen pixel.
        SelectAlone(object);
        Key(Qt::Key_Right);
        const plat::Point step(static_cast<LONG>(std::lround(std::max(UnitsPerPixel(), 1.0))), 0);
        const Placement keyed = placed.Moved(step, missing);
        EXPECT_EQ(PlacementOf(object), keyed) << "after the arrow key";

        // A drag moves it by the mouse's way in document units, give or take the pixel the
        // tracker puts the object's corner on.
        const std::optional<QPoint> on = PointOnObject(object);
        ASSERT_TRUE(on.has_value());
        // A press on an object not yet selected moves it; on a selected text it would open
        // the text for typing.
        View()->ClearSelection();
        const QPoint way(40, 24);
        ViewDrag(*on, *on + way);
        const Placement after = PlacementOf(object);
        const plat::Point dragged = after.position.TopLeft() - keyed.position.TopLeft();
        EXPECT_NEAR(dragged.x, way.x() * UnitsPerPixel(), UnitsPerPixel());
        EXPECT_NEAR(dragged.y, way.y() * UnitsPerPixel(), UnitsPerPixel());
        const Placement moved = keyed.Moved(dragged, missing);
        EXPECT_EQ(after, moved) << "after the drag";

        Command(ID_EDIT_UNDO);
        EXPECT_EQ(PlacementOf(object), keyed) << "after undoing the drag";
        Command(ID_EDIT_UNDO);
        EXPECT_EQ(PlacementOf(object), placed) << "after undoing the key";
        Command(ID_EDIT_REDO);
        Command(ID_EDIT_REDO);
        EXPECT_EQ(PlacementOf(object), moved) << "after redoing both";

        ASSERT_TRUE(m_child->Document()->OnSaveDocument(saveAs));
        ASSERT_TRUE(OpenAlone(saveAs));
        CVlxObjectBase* reopened = OnlyAddInObject();
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(CarriesItsAddIn(reopened), !missing);
        EXPECT_EQ(PlacementOf(reopened), moved) << "reopened";
    }
};

TEST_F(EndToEndAddInMove, AnObjectWhoseAddInIsMissingMovesOnceAndIsSavedWhereItWasShown)
{
    const std::string folder = vlxtest::MakeTempDir();
    for (const LONG kind : {kKindExternal, kKindExternalRect, kKindExternalText}) {
        SCOPED_TRACE(::testing::Message() << "kind " << std::hex << kind);
        const std::string path = folder + "/missing" + std::to_string(kind & 0xF) + ".vlx";
        ASSERT_TRUE(OpenAlone(""));
        CVlxObjectBase* object = PlaceObjectOfAddIn(kind, kAbsentServer, kAbsentKind, {1000, 1000, 3000, 2000});
        ASSERT_NE(object, nullptr);
        const auto external = QueryObjectInterface<IExternalObject>(object, IID_IExternalObject);
        ASSERT_NE(external->CreateAddIn(), S_OK);
        ASSERT_TRUE(m_child->Document()->OnSaveDocument(path));
        // Opened again, the form finds no add-in to load and keeps the object as it was.
        ASSERT_TRUE(OpenAlone(path));
        MoveUndoRedoSaveReopen(path);
    }
}

// A host whose add-in is not made yet moves as one whose add-in is missing; the add-in it
// names is installed, so the form opens again with it, as on a machine that has it.
TEST_F(EndToEndAddInMove, WhatMovedWhileItsAddInWasMissingStaysWhereItWasLeftWhenTheAddInReturns)
{
    const std::string path = vlxtest::MakeTempDir() + "/returning.vlx";
    ASSERT_TRUE(OpenAlone(""));
    CVlxObjectBase* object =
        PlaceObjectOfAddIn(kKindExternalRect, CLSID_ZavuAddIns, IID_IDateAddIn, {1000, 1000, 3000, 2000});
    ASSERT_NE(object, nullptr);
    SelectAlone(object);
    Key(Qt::Key_Right);
    const Placement keyed = PlacementOf(object);
    ASSERT_NE(keyed.pending, plat::Point());

    ASSERT_TRUE(m_child->Document()->OnSaveDocument(path));
    ASSERT_TRUE(OpenAlone(path));
    CVlxObjectBase* reopened = OnlyAddInObject();
    ASSERT_NE(reopened, nullptr);
    ASSERT_TRUE(CarriesItsAddIn(reopened));
    Placement caughtUp = keyed;
    caughtUp.pending = {};
    EXPECT_EQ(PlacementOf(reopened), caughtUp);
}

TEST_F(EndToEndAddInMove, AnObjectWithItsAddInMovesOnceAndIsSavedWhereItWasShown)
{
    const std::string folder = vlxtest::MakeTempDir();
    for (const sweep::Kind& kind : sweep::kKinds) {
        const std::string name = kind.name;
        if (name != "Comb" && name != "CircleText" && name != "RotateText" && name != "Curve" && name != "BarCode")
            continue;
        SCOPED_TRACE(name);
        ASSERT_TRUE(OpenAlone(""));
        const std::vector<CVlxObjectBase*> made = Draw(kind, {120, 120});
        ASSERT_EQ(made.size(), 1u);
        ASSERT_TRUE(CarriesItsAddIn(made.front()));
        MoveUndoRedoSaveReopen(folder + "/" + name + ".vlx");
    }
}

} // namespace
