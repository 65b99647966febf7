// Moving many selected objects with an arrow key, undoing and redoing the move: where the
// objects end, what the record lists, the selection's bounds and what the screen shows.
#include "designer/view/tests/ViewFixture.h"
#include "common/VlxObjBaseExV.h"
#include "common/VlxPageBase.h"
#include "designer/view/undo/CUndoRedoBuffer.h"
#include "objects/api/ILineShape.h"
#include "designer/view/undo/UndoTypes.h"
#include "platform/ui/VirtualKeys.h"

#include <algorithm>
#include <cmath>

class KeyMoveFixture : public ViewFixture {
protected:
    void TearDown() override
    {
        Key(Qt::Key_Control, false);
        ViewFixture::TearDown();
    }
    std::vector<plat::Rect> Positions() const
    {
        std::vector<plat::Rect> now;
        for (CVlxObjectBase* object : m_objects) now.push_back(Position(object));
        return now;
    }
    std::vector<CVlxObjectBase*> Order(CVlxLayerBase* layer) const { return *layer->GetObjectList(); }
    void ExpectScreenAsRendered()
    {
        QApplication::processEvents();
        // Taken before the render, which draws into the same buffer.
        const QImage shown = m_view->BackBuffer().copy();
        EXPECT_EQ(shown, m_view->RenderBackBuffer());
    }
    // The bounds the selection keeps equal those worked out afresh.
    void ExpectBoundsAsWorkedOut()
    {
        const plat::Rect bounds = Sel().Bounds();
        const plat::Rect area = Sel().InvalidBounds();
        Sel().GetBounds();
        EXPECT_EQ(bounds, Sel().Bounds());
        EXPECT_EQ(area, Sel().InvalidBounds());
    }

    // Undoes and redoes the last move twice: the positions before and after it, the
    // selection, its bounds and the screen each time.
    void UndoAndRedoTwice(const std::vector<plat::Rect>& before, const std::vector<plat::Rect>& after,
                          const std::deque<CVlxObjectBase*>& selection)
    {
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            m_view->EditUndo();
            EXPECT_EQ(Positions(), before);
            EXPECT_EQ(Sel().Objects(), selection);
            ExpectBoundsAsWorkedOut();
            ExpectScreenAsRendered();
            m_view->EditRedo();
            EXPECT_EQ(Positions(), after);
            EXPECT_EQ(Sel().Objects(), selection);
            ExpectBoundsAsWorkedOut();
            ExpectScreenAsRendered();
        }
    }

    std::vector<CVlxObjectBase*> m_objects;
};

TEST_F(KeyMoveFixture, ManyObjectsOnTwoLayersMoveByAKeyAndUndoAndRedoPutThemBack)
{
    // More objects than have their marks toggled one by one, on two layers, of four kinds (a
    // flat line among them), one locked; the leftmost ones on a grid line.
    Doc()->SetGridSettings(0.2, 0.2, TRUE, TRUE, 0, FALSE);
    double grid = 0;
    Doc()->GetGridSettings(&grid, nullptr, nullptr, nullptr, nullptr, nullptr);
    const auto g = static_cast<LONG>(grid);
    ASSERT_GT(g, 100);
    m_frame.GetWidget()->show();
    CVlxLayerBase* later = nullptr;
    ASSERT_EQ(Doc()->CreateLayer(&later), S_OK);
    Doc()->GetCurrentPageObject()->GetLayerList()->push_back(later);
    const LONG kinds[] = {kKindRect, kKindStatic, kKindEllipse, kKindLine};
    for (LONG i = 0; i < 121; ++i) {
        const LONG x = g * 4 + (i % 11) * 300;
        const LONG y = 1000 + (i / 11) * 300;
        const LONG kind = kinds[i % 4];
        const plat::Rect r = kind == kKindLine ? plat::Rect(x, y, x + 250, y) : plat::Rect(x, y, x + 250, y + 250);
        m_objects.push_back(Make(kind, r, i % 2 ? later : Layer()));
        ASSERT_NE(m_objects.back(), nullptr);
        if (kind != kKindLine) continue;
        plat::ComPtr<ILineShape> shape;
        ASSERT_EQ(m_objects.back()->Core()->QueryInterface(IID_ILineShape, shape.PutVoid()), S_OK);
        const LONG ends[4] = {r.left, r.top, r.right, r.bottom};
        shape->SetArrow(ends);
        m_objects.back()->GetExtension()->UpdatePosition();
    }
    CVlxObjectBase* locked = m_objects[60];
    locked->Core()->SetLocked(TRUE);
    const std::vector<CVlxObjectBase*> firstOrder = Order(Layer());
    const std::vector<CVlxObjectBase*> laterOrder = Order(later);
    QApplication::processEvents();
    const plat::Point from = Client({g * 4 - 100, 900});
    const plat::Point to = Client({4500, 4500});
    m_view->SelectObjectsInRect(from.x, from.y, to.x, to.y);
    ASSERT_EQ(Sel().GetCount(), 121);
    const std::deque<CVlxObjectBase*> order = Sel().Objects();
    const std::vector<plat::Rect> before = Positions();
    ExpectScreenAsRendered();

    // To the next grid line: far enough that where the objects were and where they are
    // differ by more than the margins of their repaint.
    m_doc.SetModifiedFlag(false);
    Sel().OnKeyDown(plat::VK_RIGHT);
    const LONG step = g;
    std::vector<plat::Rect> after = before;
    for (size_t i = 0; i < after.size(); ++i)
        if (m_objects[i] != locked) after[i].Offset(step, 0);
    EXPECT_EQ(Positions(), after);
    EXPECT_TRUE(m_doc.IsModified());
    // One record of the moved objects in selection order, the locked one left out.
    ASSERT_EQ(ViewDoubles().undo.size(), 1u);
    EXPECT_EQ(ViewDoubles().undo[0].type, kUndoMove);
    std::vector<LONG> movedIds;
    for (CVlxObjectBase* object : order)
        if (object != locked) movedIds.push_back(object->Core()->GetId());
    EXPECT_EQ(ViewDoubles().undo[0].ids, movedIds);
    EXPECT_EQ(ViewDoubles().undo[0].offsets, std::vector<plat::Point>(movedIds.size(), plat::Point(step, 0)));
    EXPECT_EQ(Sel().Objects(), order);
    ExpectBoundsAsWorkedOut();
    ExpectScreenAsRendered();

    UndoAndRedoTwice(before, after, order);
    // The layers keep their objects in their order throughout.
    EXPECT_EQ(Order(Layer()), firstOrder);
    EXPECT_EQ(Order(later), laterOrder);

    // With Control a pixel's worth of units, not snapped to the grid.
    Key(Qt::Key_Control, true);
    Sel().OnKeyDown(plat::VK_LEFT);
    const LONG pixel = std::max<LONG>(1, std::lround(m_view->UnitsPerPixel()));
    for (size_t i = 0; i < after.size(); ++i)
        if (m_objects[i] != locked) after[i].Offset(-pixel, 0);
    EXPECT_EQ(Positions(), after);
    EXPECT_EQ(m_view->UndoBuffer().UndoList().size(), 2u);
    ExpectBoundsAsWorkedOut();
    ExpectScreenAsRendered();
}

// Undoing a move saves, for its redo, the selection of that moment, even when it holds as
// many objects as the move and differs only in which objects or in their order.
TEST_F(KeyMoveFixture, RedoPutsBackTheSelectionTheUndoFound)
{
    SnapOff();
    CVlxObjectBase* a = Make(kKindRect, {1000, 1000, 2000, 2000});
    CVlxObjectBase* b = Make(kKindRect, {3000, 1000, 4000, 2000});
    CVlxObjectBase* c = Make(kKindRect, {1000, 3000, 2000, 4000});
    CVlxObjectBase* d = Make(kKindRect, {3000, 3000, 4000, 4000});
    using List = std::vector<CVlxObjectBase*>;
    const struct {
        const char* name;
        List selectedAtUndo;
    } cases[] = {
        {"other objects", {c, d}},
        {"the same objects in another order", {b, a}},
        {"the moved objects as they were", {a, b}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        Sel().Add(a, TRUE);
        Sel().Add(b, TRUE);
        Sel().OnKeyDown(plat::VK_RIGHT);
        Sel().RemoveAll(TRUE);
        for (CVlxObjectBase* object : test.selectedAtUndo) Sel().Add(object, TRUE);
        const List atUndo(Sel().Objects().begin(), Sel().Objects().end());
        m_view->EditUndo();
        EXPECT_EQ(List(Sel().Objects().begin(), Sel().Objects().end()), (List{b, a}));
        m_view->EditRedo();
        EXPECT_EQ(List(Sel().Objects().begin(), Sel().Objects().end()), atUndo);
        m_view->EditUndo();
        Sel().RemoveAll(TRUE);
        m_view->UndoBuffer().ClearAll();
    }
}

// A move of every selected object is undone and redone over the selection's own objects:
// the same positions, selection, bounds and screen, also with a table among them (it moves
// its fields along) and with a layer hidden between the move and the undo.
TEST_F(KeyMoveFixture, UndoAndRedoOfAMoveOfTheWholeSelection)
{
    SnapOff();
    m_frame.GetWidget()->show();
    const struct {
        const char* name;
        bool table;
        bool hideLater;
    } cases[] = {
        {"rectangles and labels", false, false},
        {"a table among them", true, false},
        {"a layer hidden before the undo", false, true},
    };
    LONG top = 1000;
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        CVlxLayerBase* later = nullptr;
        ASSERT_EQ(Doc()->CreateLayer(&later), S_OK);
        Doc()->GetCurrentPageObject()->GetLayerList()->push_back(later);
        m_objects.clear();
        for (LONG i = 0; i < 110; ++i) {
            const LONG x = 1000 + (i % 11) * 300;
            const LONG y = top + (i / 11) * 300;
            const LONG kind = test.table && i == 56 ? kKindTable : i % 2 ? kKindStatic : kKindRect;
            m_objects.push_back(Make(kind, {x, y, x + 250, y + 250}, i % 2 ? later : Layer()));
            ASSERT_NE(m_objects.back(), nullptr);
        }
        QApplication::processEvents();
        const plat::Point from = Client({900, top - 100});
        const plat::Point to = Client({4500, top + 3100});
        m_view->SelectObjectsInRect(from.x, from.y, to.x, to.y);
        ASSERT_EQ(Sel().GetCount(), 110);
        const std::deque<CVlxObjectBase*> order = Sel().Objects();
        const std::vector<plat::Rect> before = Positions();
        Key(Qt::Key_Control, true);
        Sel().OnKeyDown(plat::VK_RIGHT);
        Key(Qt::Key_Control, false);
        const std::vector<plat::Rect> after = Positions();
        ASSERT_NE(after, before);
        std::deque<CVlxObjectBase*> visible = order;
        if (test.hideLater) {
            later->GetRecord()->visible = 0;
            std::erase_if(visible, [&](CVlxObjectBase* o) { return o->Core()->GetLayer() == later; });
        }
        UndoAndRedoTwice(before, after, visible);
        Sel().RemoveAll(TRUE);
        m_view->UndoBuffer().ClearAll();
        top += 3500;
    }
}
