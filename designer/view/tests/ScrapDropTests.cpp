// Scraps dragged onto a form view and inserted by the scrapbook bar: the drag data names its
// objects by a token of the current drag, the view prepares copies, follows the mouse with
// outlines and the rulers, and a drop or an insertion is one undo step.

#include "designer/view/scrap/ScrapDragData.h"
#include "designer/view/tests/EditTestFixture.h"

#include <QMimeData>

#include <algorithm>
#include <functional>
#include <memory>

namespace {
// The first rectangle replaces the empty start value instead of being merged with it, so the start
// value's own coordinates never enter the result. {1000, 1000, 2000, 1500} and {1500, 2500, 2500,
// 3000} give {1000, 1000, 2500, 3000}; an empty list gives the default rectangle.
plat::Rect UnionOfObjects(const VlxObjectList& objects, const std::function<plat::Rect(CVlxObjectBase*)>& at)
{
    plat::Rect all;
    for (CVlxObjectBase* object : objects) {
        const plat::Rect r = at(object);
        all = all.IsEmpty() ? r
                            : plat::Rect(std::min(all.left, r.left), std::min(all.top, r.top),
                                         std::max(all.right, r.right), std::max(all.bottom, r.bottom));
    }
    return all;
}
} // namespace

class ScrapDropFixture : public EditFixture {
protected:
    void SetUp() override
    {
        EditFixture::SetUp();
        // The positions expected below are plain arithmetic on the points passed in, which
        // snapping would shift.
        SnapOff();
    }
    void TearDown() override
    {
        // The drag was started from m_scrap, so it ends before the objects in that list are
        // deleted.
        EndScrapDrag();
        for (CVlxObjectBase* object : m_scrap) delete object;
        EditFixture::TearDown();
    }

    // An object of the scrap (on no page), document units.
    CVlxObjectBase* ScrapObject(LONG kind, plat::Rect r, bool locked = false)
    {
        CVlxObjectBase* object = Make(kind, r);
        // Make leaves the new object last on the fixture's layer. Taking it off the list and
        // clearing its layer makes it a scrap object that belongs to m_scrap alone, which TearDown
        // deletes.
        Layer()->GetObjectList()->pop_back();
        object->Core()->SetLayer(nullptr);
        if (locked) object->Core()->SetLocked(TRUE);
        m_scrap.push_back(object);
        return object;
    }
    plat::Rect ScrapBounds() const
    {
        return UnionOfObjects(m_scrap, [this](CVlxObjectBase* o) { return Position(o); });
    }
    std::unique_ptr<QMimeData> StartDrag()
    {
        // Creating the data makes this the current drag, and InsertScrapbookItem then has the view
        // prepare its copies. The caller holds the returned data for as long as it passes it to
        // the drag handlers.
        std::unique_ptr<QMimeData> data(NewScrapMimeData(&m_scrap, ScrapBounds()));
        m_view->InsertScrapbookItem(data.get());
        return data;
    }
    const RecordingFrame::Message* LastExtent() const
    {
        // Searched from the back, so the newest extent wins. The result points into
        // m_frame.messages and must be fetched again after that list is cleared or grows.
        for (auto it = m_frame.messages.rbegin(); it != m_frame.messages.rend(); ++it)
            if (it->message == RBM_SHOWEXTENT) return &*it;
        return nullptr;
    }
    // The bounding rectangle of the selected objects.
    plat::Rect SelectionUnion() const
    {
        return UnionOfObjects(VlxObjectList(Sel().Objects().begin(), Sel().Objects().end()),
                              [this](CVlxObjectBase* o) { return Position(o); });
    }

    VlxObjectList m_scrap;
};

TEST_F(ScrapDropFixture, DropMakesOneStepKeepsSpacingOfLockedObjectsAndSelectsTheCopies)
{
    ScrapObject(kKindRect, {1000, 1000, 2000, 1500});
    ScrapObject(kKindEllipse, {3000, 2000, 3500, 2600}, /*locked=*/true);
    ScrapObject(kKindRect, {1500, 2500, 2500, 3000});
    // The tool and the modified flag are set to the opposite of what the drop should leave, so the
    // checks at the end cannot pass by themselves.
    m_view->SetCurrentTool(kToolRect);
    m_doc.SetModifiedFlag(false);
    const auto data = StartDrag();
    ASSERT_EQ(m_view->PendingDragObjects().size(), 3u);
    EXPECT_TRUE(Layer()->GetObjectList()->empty()) << "prepared copies are not on the page yet";

    const plat::Point target = Client({4000, 5000});
    EXPECT_EQ(m_view->OnDragEnter(data.get(), 1, target), DropEffect::Copy);
    // Read from the view instead of assuming (4000, 5000), because the target has gone through
    // client pixels. It is where the top-left of the scrap's bounds, (1000, 1000), will land,
    // hence the offset below.
    const plat::Point dropAt = m_view->DragPoint();
    EXPECT_TRUE(m_view->OnDrop(data.get(), DropEffect::Copy, target));

    ASSERT_EQ(Layer()->GetObjectList()->size(), 3u);
    ASSERT_EQ(Sel().GetCount(), 3);
    EXPECT_TRUE(m_view->PendingDragObjects().empty());
    // Every copy moved by the same offset, the locked one too, which stays locked.
    const plat::Point offset(dropAt.x - 1000, dropAt.y - 1000);
    const VlxObjectList& copies = *Layer()->GetObjectList();
    for (size_t i = 0; i < copies.size(); ++i) {
        // Copies are on the page in the order of the scrap, so the index pairs each with its
        // source. With a drop at exactly (4000, 5000) the offset would be (3000, 4000) and the
        // ellipse would go from {3000, 2000, 3500, 2600} to {6000, 6000, 6500, 6600}.
        plat::Rect expected = Position(m_scrap[i]);
        expected.Offset(offset.x, offset.y);
        EXPECT_EQ(Position(copies[i]), expected) << "object " << i;
        EXPECT_EQ(copies[i]->Core()->GetLayer(), Layer());
    }
    EXPECT_TRUE(copies[1]->Core()->GetLocked());
    EXPECT_NE(Id(copies[0]), Id(copies[1]));
    EXPECT_NE(Id(copies[1]), Id(copies[2]));
    EXPECT_EQ(CVellumixView::CurrentToolId(), kToolSelect);
    EXPECT_TRUE(m_doc.IsModified());
    EXPECT_EQ(m_frame.Count(OBM_ADDITEM), 3u);
    EXPECT_EQ(m_frame.Count(OBM_SELECTITEM), 3u);
    const auto records = Records(kUndoCopyFromScrapbook);
    // One record naming all three copies is what lets the single EditUndo below empty the page.
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].ids.size(), 3u);

    m_view->EditUndo();
    EXPECT_TRUE(Layer()->GetObjectList()->empty());
    // The scrap itself never changes through a drag.
    EXPECT_EQ(Position(m_scrap[1]), plat::Rect(3000, 2000, 3500, 2600));
}

TEST_F(ScrapDropFixture, DragFollowsThePageAndShowsTheExtentOnTheRulers)
{
    // Together the two objects span {2000, 2000, 4000, 3000}, so the group is 2000 wide and 1000
    // high; the extents and the clamped positions below come from these two numbers.
    ScrapObject(kKindRect, {2000, 2000, 3000, 2400});
    ScrapObject(kKindRect, {3500, 2600, 4000, 3000});
    const auto data = StartDrag();
    LONG pageWidth = 0;
    LONG pageHeight = 0;
    ASSERT_TRUE(SUCCEEDED(Doc()->GetPageSize(&pageWidth, &pageHeight)));

    // Entering left of and above the page puts the group at the page's top-left corner.
    const plat::Point corner = Client({0, 0});
    ASSERT_EQ(m_view->OnDragEnter(data.get(), 1, {corner.x - 30, corner.y - 20}), DropEffect::Copy);
    EXPECT_EQ(m_view->DragPoint(), plat::Point(0, 0));
    const RecordingFrame::Message* shown = LastExtent();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->wParam, 0xF0001u);
    EXPECT_EQ(shown->extent.cx, 2000);
    EXPECT_EQ(shown->extent.cy, 1000);

    // Past the page's bottom-right corner the group stays inside the page.
    m_frame.messages.clear();
    const plat::Point far = Client({pageWidth, pageHeight});
    ASSERT_EQ(m_view->OnDragOver(data.get(), 1, {far.x + 40, far.y + 40}), DropEffect::Copy);
    EXPECT_EQ(m_view->DragPoint(), plat::Point(pageWidth - 2000, pageHeight - 1000));
    // Clearing the messages left the earlier pointer dangling, so it is fetched anew; what it
    // finds can only come from the OnDragOver above.
    shown = LastExtent();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->wParam, 0xF0001u);
    EXPECT_EQ(shown->extent.x, pageWidth - 2000);
    EXPECT_EQ(shown->extent.cx, 2000);

    m_frame.messages.clear();
    m_view->OnDragLeave();
    shown = LastExtent();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->wParam, 0u) << "leaving hides the extent";
    EXPECT_TRUE(Layer()->GetObjectList()->empty());
}

TEST_F(ScrapDropFixture, OutlinesFollowTheMouseAndLeaveNoTrace)
{
    ScrapObject(kKindRect, {1000, 1000, 2000, 1800});
    ScrapObject(kKindEllipse, {2500, 1500, 3500, 2500});
    const auto data = StartDrag();
    // copy() detaches the picture from the back buffer, which the view goes on drawing into.
    const QImage before = m_view->RenderBackBuffer().copy();

    ASSERT_EQ(m_view->OnDragEnter(data.get(), 1, Client({3000, 3000})), DropEffect::Copy);
    const QImage entered = m_view->BackBuffer().copy();
    EXPECT_NE(entered, before) << "the outlines are drawn";
    // A move within the same snapped position draws nothing new.
    m_view->OnDragOver(data.get(), 1, Client({3000, 3000}));
    EXPECT_EQ(m_view->BackBuffer(), entered);
    m_view->OnDragOver(data.get(), 1, Client({4000, 3500}));
    EXPECT_NE(m_view->BackBuffer(), entered);
    m_view->OnDragLeave();
    EXPECT_EQ(m_view->BackBuffer(), before) << "leaving erases the outlines";
}

TEST_F(ScrapDropFixture, DataThatNamesNoCurrentDragShowsAndDropsNothing)
{
    ScrapObject(kKindRect, {1000, 1000, 2000, 2000});
    // Built from the same objects and bounds as the current drag. StartDrag below begins a newer
    // drag, and that alone makes this data outdated.
    const std::unique_ptr<QMimeData> stale(NewScrapMimeData(&m_scrap, ScrapBounds()));
    const auto current = StartDrag();

    // Another program offering the format with bytes of its own.
    QMimeData foreign;
    QByteArray bytes(32, '\0');
    bytes[0] = 1;
    bytes[20] = 0x55;
    foreign.setData(ScrapMimeType(), bytes);
    QMimeData shortBlock;
    // The first 20 bytes of the genuine block, so it can be refused only for its length. This
    // counts on the real block being longer than 20 bytes, since left() would otherwise return it
    // whole.
    shortBlock.setData(ScrapMimeType(), current->data(ScrapMimeType()).left(20));
    QMimeData text;
    text.setText("objects");

    const struct {
        const char* what;
        const QMimeData* data;
    } refused[] = {
        {"foreign token", &foreign}, {"earlier drag", stale.get()}, {"short block", &shortBlock},
        {"other format", &text},     {"no data", nullptr},
    };
    const QImage before = m_view->RenderBackBuffer().copy();
    // Drop is tried even after enter and over were refused, so OnDrop has to check the data
    // itself. The picture and the messages are compared once after the loop and cover all the
    // cases.
    for (const auto& c : refused) {
        EXPECT_EQ(m_view->OnDragEnter(c.data, 1, Client({3000, 3000})), DropEffect::None) << c.what;
        EXPECT_EQ(m_view->OnDragOver(c.data, 1, Client({3500, 3000})), DropEffect::None) << c.what;
        EXPECT_FALSE(m_view->OnDrop(c.data, DropEffect::Copy, Client({3500, 3000}))) << c.what;
    }
    EXPECT_EQ(m_view->BackBuffer(), before);
    EXPECT_EQ(m_frame.Count(RBM_SHOWEXTENT), 0u);
    EXPECT_TRUE(Layer()->GetObjectList()->empty());
    EXPECT_TRUE(Records(kUndoCopyFromScrapbook).empty());

    // Once the drag is over its data names nothing either.
    EndScrapDrag();
    // The same data object was current until the line above, so only the end of the drag can make
    // it refused. TearDown calls EndScrapDrag once more, which must therefore work with no drag
    // running.
    EXPECT_EQ(m_view->OnDragEnter(current.get(), 1, Client({3000, 3000})), DropEffect::None);
    EXPECT_FALSE(m_view->OnDrop(current.get(), DropEffect::Copy, Client({3000, 3000})));
    EXPECT_TRUE(Layer()->GetObjectList()->empty());
}

TEST_F(ScrapDropFixture, InsertionAtAPointKeepsTheScrapOnThePageAsOneStep)
{
    // The scrap spans {5000, 5000, 7000, 6000}, again 2000 by 1000. The point given is where its
    // top-left goes, and each axis is clamped separately: (-500, 700) lands at (0, 700), and the
    // page's far corner moves back by the full size.
    ScrapObject(kKindRect, {5000, 5000, 6000, 5500});
    ScrapObject(kKindOle, {6500, 5200, 7000, 6000}, /*locked=*/true);
    Make(kKindRect, {100, 100, 200, 200});
    LONG pageWidth = 0;
    LONG pageHeight = 0;
    ASSERT_TRUE(SUCCEEDED(Doc()->GetPageSize(&pageWidth, &pageHeight)));

    const struct {
        plat::Point at;
        plat::Point landed;
    } cases[] = {
        {{0, 0}, {0, 0}},
        {{-500, 700}, {0, 700}},
        {{pageWidth, pageHeight}, {pageWidth - 2000, pageHeight - 1000}},
    };
    // Starts at one for the object already on the page; each insertion adds two, giving 3, 5 and
    // 7.
    size_t expectedCount = 1;
    for (const auto& c : cases) {
        // Insertion takes the objects and their bounds directly, without drag data or a running
        // drag.
        m_view->DropScrapbookItem(m_scrap, c.at.x, c.at.y, ScrapBounds());
        expectedCount += 2;
        ASSERT_EQ(Layer()->GetObjectList()->size(), expectedCount);
        ASSERT_EQ(Sel().GetCount(), 2);
        EXPECT_EQ(SelectionUnion(), plat::Rect(c.landed.x, c.landed.y, c.landed.x + 2000, c.landed.y + 1000))
            << c.at.x << "," << c.at.y;
    }
    // Every identifier on the form is distinct, the OLE copies' too.
    std::vector<LONG> ids = Ids(*Layer()->GetObjectList());
    // Sorting puts equal identifiers side by side, the only place adjacent_find looks for them.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end());
    EXPECT_EQ(Records(kUndoCopyFromScrapbook).size(), 3u);
    m_view->EditUndo();
    // Undo takes back the last insertion only: 7 objects less 2.
    EXPECT_EQ(Layer()->GetObjectList()->size(), 5u);
}
