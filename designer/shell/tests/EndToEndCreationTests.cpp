// Drawing add-in shapes with the mouse in the running designer: circles, arcs, pies and
// chords click by click, curves up to a double click, and the comb and the rotated text by a
// drag; each shows its rubber band on the view while the mouse moves.
#include "addins/annexlib/api/IAnnexlib.h"
#include "addins/oddments/api/AddInKindInterfaces.h"
#include "addins/oddments/api/LineKindRecords.h"
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "designer/model/ObjectInterface.h"
#include "designer/shell/CImportObjectBar.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/view/CVellumixView.h"
#include "designer/view/DesignTool.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IExternalObject.h"
#include "platform/com/TaskMemory.h"
#include "resources/panelry/api/CommandIds.h"

#include <QBackingStore>
#include <QScopeGuard>
#include <QStatusBar>
#include <QImage>
#include <QEvent>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace creation_end_to_end {

class EndToEndCreation : public DesignerAppFixture {
protected:
    void SetUp() override
    {
        vlxtest::InstallDefaultAnswers();
        DesignerAppFixture::SetUp();
        Unguided();
    }
    // Neither grid snapping nor measure lines: what changes on the view is the shape's band.
    void Unguided()
    {
        Doc()->SetGridSettings(50, 50, FALSE, FALSE, 0, FALSE);
        Doc()->SetMeasureLine(FALSE);
        Settle();
    }
    void NewForm()
    {
        s_app->OnFileNew();
        Settle();
        m_child = Main()->ActiveChildFrame();
        ASSERT_NE(m_child, nullptr);
        Unguided();
    }

    void Click(plat::Point at)
    {
        Mouse(QEvent::MouseButtonPress, at);
        Mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
    }
    void DoubleClick(plat::Point at)
    {
        Click(at);
        Mouse(QEvent::MouseButtonDblClick, at);
        Mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
    }

    // The add-in bar's button of the kind named so (-1 when the bar offers none).
    int TypeIndex(const std::string& name) const
    {
        CExternalObjWnd& types = Main()->ImportObjectBar()->TypeWindow();
        for (int i = 0; i < types.TypeCount(); ++i) {
            GUID kind{};
            char* text = nullptr;
            if (FAILED(s_app->AddInLibrary()->GetObjectTypeId(types.Library(), i, &kind)) ||
                FAILED(s_app->AddInLibrary()->GetObjectTypeName(types.Library(), kind, &text)) || !text)
                continue;
            const bool found = name == text;
            plat::TaskMemFree(text);
            if (found) return i;
        }
        return -1;
    }
    // Picks the kind's button, with the variant chosen from its drop-down menu when given.
    void Pick(const std::string& name, int variant = -1)
    {
        const int index = TypeIndex(name);
        ASSERT_GE(index, 0) << "the add-in bar offers no " << name;
        CExternalObjWnd& types = Main()->ImportObjectBar()->TypeWindow();
        if (variant >= 0) types.ChooseVariant(index, variant);
        else types.PickType(index);
        // A chosen variant posts the pick, and the pick posts the view its tool.
        Settle();
        Settle();
    }

    // Where a view point lands in the form, as the creation takes it.
    plat::Point DocPoint(plat::Point at) const
    {
        LONG x = at.x, y = at.y;
        Doc()->ClientToDoc(&x, &y);
        Doc()->SnapPoint(&x, &y);
        return {x, y};
    }
    std::vector<CVlxObjectBase*> Objects() const
    {
        std::vector<CVlxObjectBase*> all;
        VlxLayerList* layers = nullptr;
        if (FAILED(Doc()->GetLayerList(&layers, -1)) || !layers) return all;
        for (CVlxLayerBase* layer : *layers)
            for (CVlxObjectBase* object : *layer->GetObjectList()) all.push_back(object);
        return all;
    }
    // The add-in an object carries, asked for iid.
    template <class Kind>
    plat::ComPtr<Kind> AddInOf(CVlxObjectBase* object, const IID& iid) const
    {
        plat::ComPtr<Kind> kind;
        auto external = QueryObjectInterface<IExternalObject>(object, IID_IExternalObject);
        IUnknown* addIn = nullptr;
        if (external && SUCCEEDED(external->GetAddIn(&addIn)) && addIn) addIn->QueryInterface(iid, kind.PutVoid());
        return kind;
    }
    // A circle's outline points and its sub-type; nothing for any other object.
    std::optional<std::pair<CircleGeometry, LONG>> CircleOf(CVlxObjectBase* object) const
    {
        auto circle = AddInOf<ICircleLineAddIn>(object, IID_ICircleLineAddIn);
        CircleGeometry geometry;
        LONG subType = -1;
        if (!circle || circle->GetCircleAttributes(nullptr, &geometry, &subType) != S_OK) return std::nullopt;
        return std::pair(geometry, subType);
    }

    // The view's part of what the window shows: its backing store as the last paints left it.
    QImage Shown() const
    {
        QWidget* widget = View()->GetWidget();
        QBackingStore* store = widget->window()->backingStore();
        auto* picture = store ? dynamic_cast<QImage*>(store->paintDevice()) : nullptr;
        if (!picture) return {};
        const QPoint at = widget->mapTo(widget->window(), QPoint(0, 0)) * picture->devicePixelRatio();
        return picture->copy(QRect(at, widget->size() * picture->devicePixelRatio()));
    }
    static int Changed(const QImage& before, const QImage& after)
    {
        int changed = 0;
        if (before.size() != after.size()) return -1;
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x) changed += before.pixel(x, y) != after.pixel(x, y);
        return changed;
    }
};

TEST_F(EndToEndCreation, CirclesArcsPiesAndChordsAreDrawnClickByClickWithTheirBandFollowingTheMouse)
{
    // Centre, first axis, second axis, then an arc's start and end.
    const plat::Point clicks[] = {{220, 180}, {320, 180}, {220, 240}, {320, 130}, {140, 230}};
    struct Case {
        int32_t subType;
        int clicks;
    };
    for (const Case& c : {Case{kCircleFull, 3}, Case{kCircleArc, 5}, Case{kCirclePie, 5}, Case{kCircleChord, 5}}) {
        SCOPED_TRACE(c.subType);
        NewForm();
        Pick("Circle", c.subType);
        const QImage blank = Shown();
        for (int i = 0; i < c.clicks; ++i) {
            Click(clicks[i]);
            if (i + 1 == c.clicks) break;
            ASSERT_TRUE(Objects().empty()) << "made after click " << i + 1;
            Mouse(QEvent::MouseMove, {clicks[i + 1].x - 9, clicks[i + 1].y + 6}, Qt::NoButton);
            EXPECT_GT(Changed(blank, Shown()), 30) << "no rubber band after click " << i + 1;
        }
        const std::vector<CVlxObjectBase*> made = Objects();
        ASSERT_EQ(made.size(), 1u);
        const auto circle = CircleOf(made.front());
        ASSERT_TRUE(circle);
        const CircleGeometry& g = circle->first;
        EXPECT_EQ(circle->second, c.subType);
        const plat::Point centre = DocPoint(clicks[0]);
        EXPECT_EQ(plat::Point((g.p[0].x + g.p[3].x) / 2, (g.p[0].y + g.p[3].y) / 2), centre);
        EXPECT_EQ(plat::Point(g.p[4].x, g.p[4].y), DocPoint(clicks[1])) << "the first axis ends at the second click";
        const int32_t secondAxis = DocPoint(clicks[2]).y - centre.y;
        EXPECT_EQ(std::abs(g.p[5].y - centre.y), secondAxis);
        if (c.subType != kCircleFull) {
            // The start lies on the outline, on the ray from the centre through the fourth click.
            const plat::Point towards = DocPoint(clicks[3]);
            const double drawn = std::atan2(g.p[8].y - centre.y, g.p[8].x - centre.x);
            const double clicked = std::atan2(towards.y - centre.y, towards.x - centre.x);
            EXPECT_NEAR(drawn, clicked, 0.01) << "the arc does not start towards the fourth click";
        }
    }
}

// The prompt says how many clicks the chosen variant takes and how many it has, and the
// shape is made at exactly that click; a click the shape does not take is not counted.
TEST_F(EndToEndCreation, TheCreationPromptCountsTheClicksOfEachVariant)
{
    const plat::Point clicks[] = {{220, 180}, {320, 180}, {220, 240}, {320, 130}, {140, 230}};
    const struct {
        int32_t subType;
        const char* name;
        int clicks;
    } cases[] = {
        {kCircleFull, "Circle", 3}, {kCircleArc, "Arc", 5}, {kCirclePie, "Pie", 5}, {kCircleChord, "Chord", 5}};
    const auto status = [] { return Main()->statusBar()->currentMessage().toStdString(); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NewForm();
        Pick("Circle", c.subType);
        for (int i = 0; i < c.clicks; ++i) {
            Click(clicks[i]);
            if (i + 1 == c.clicks) break;
            const std::string counted = std::string(c.name) + ": " + std::to_string(i + 1) + " of " +
                                        std::to_string(c.clicks) + " points placed";
            EXPECT_EQ(status().rfind(counted, 0), 0u) << status();
            // The same point again adds nothing to the shape, nor to the count.
            Click(clicks[i]);
            EXPECT_EQ(status().rfind(counted, 0), 0u) << status();
            ASSERT_TRUE(Objects().empty()) << "made after click " << i + 1;
            ASSERT_TRUE(CVellumixView::CurrentDesignTool()->IsDragging());
        }
        EXPECT_EQ(Objects().size(), 1u) << "not made at click " << c.clicks;
        EXPECT_FALSE(CVellumixView::CurrentDesignTool()->IsDragging());
        EXPECT_EQ(status().find(" points placed"), std::string::npos) << status();
    }
}

// Made click by click (the drag mode option), the kinds a drag makes take two clicks.
TEST_F(EndToEndCreation, InClickModeTheCreationPromptCountsTwoClicks)
{
    const auto status = [] { return Main()->statusBar()->currentMessage().toStdString(); };
    s_app->m_dragMode = 1;
    const auto dragModeBack = qScopeGuard([] { s_app->m_dragMode = 0; });
    for (const char* kind : {"Arrow Line", "Comb", "Rotate Text"}) {
        SCOPED_TRACE(kind);
        NewForm();
        Pick(kind);
        Click({120, 120});
        EXPECT_EQ(status().rfind(std::string(kind) + ": 1 of 2 points placed", 0), 0u) << status();
        ASSERT_TRUE(Objects().empty());
        Click({360, 220});
        EXPECT_EQ(Objects().size(), 1u) << "not made at the second click";
        EXPECT_FALSE(CVellumixView::CurrentDesignTool()->IsDragging());
    }
}

TEST_F(EndToEndCreation, ACurveTakesClicksUntilADoubleClickAndShowsItselfOnTheWay)
{
    const plat::Point clicks[] = {{100, 250}, {200, 120}, {300, 250}, {400, 150}};
    Pick("Curve");
    const QImage blank = Shown();
    for (int i = 0; i < 3; ++i) {
        Click(clicks[i]);
        Mouse(QEvent::MouseMove, {clicks[i + 1].x - 9, clicks[i + 1].y + 6}, Qt::NoButton);
        EXPECT_GT(Changed(blank, Shown()), 30) << "no rubber band after click " << i + 1;
    }
    ASSERT_TRUE(Objects().empty());
    DoubleClick(clicks[3]);
    const std::vector<CVlxObjectBase*> made = Objects();
    ASSERT_EQ(made.size(), 1u);
    auto curve = AddInOf<IArchLineAddIn>(made.front(), IID_IArchLineAddIn);
    ASSERT_TRUE(curve);
    ASSERT_EQ(curve->GetHandleCount(), 4);
    for (LONG i = 0; i < 4; ++i) {
        LONG id = 0, x = 0, y = 0, reserved = 0;
        curve->GetHandle(i, &id, &x, &y, &reserved);
        EXPECT_EQ(plat::Point(x, y), DocPoint(clicks[i])) << i;
    }
}

TEST_F(EndToEndCreation, TheCombAndTheRotatedTextShowTheirRubberBandWhileDragged)
{
    for (const char* kind : {"Comb", "Rotate Text"}) {
        SCOPED_TRACE(kind);
        NewForm();
        Pick(kind);
        const QImage blank = Shown();
        Mouse(QEvent::MouseButtonPress, {120, 120});
        Mouse(QEvent::MouseMove, {220, 160});
        const int halfway = Changed(blank, Shown());
        EXPECT_GT(halfway, 100) << "no rubber band halfway";
        Mouse(QEvent::MouseMove, {360, 220});
        EXPECT_GT(Changed(blank, Shown()), halfway) << "the band does not grow with the drag";
        Mouse(QEvent::MouseButtonRelease, {360, 220}, Qt::NoButton);
        EXPECT_EQ(Objects().size(), 1u);
    }
}

// An arc's outline covers only part of its frame, and the frame is what the form stores:
// pasted at the page's top-left, the whole of it must lie on the page.
TEST_F(EndToEndCreation, APastedArcLandsWithItsWholeFrameOnThePage)
{
    const plat::Point clicks[] = {{220, 180}, {320, 180}, {220, 240}, {140, 230}, {320, 130}};
    NewForm();
    Pick("Circle", kCircleArc);
    for (const plat::Point& at : clicks) Click(at);
    ASSERT_EQ(Objects().size(), 1u);
    Main()->RouteCommand(ID_EDIT_COPY);
    Main()->RouteCommand(ID_EDIT_PASTE);
    Settle();
    const std::vector<CVlxObjectBase*> made = Objects();
    ASSERT_EQ(made.size(), 2u);
    const auto circle = CircleOf(made.back());
    ASSERT_TRUE(circle);
    const CircleGeometry& g = circle->first;
    plat::Rect shown;
    made.back()->Core()->GetPosition(&shown.left, &shown.top, &shown.right, &shown.bottom);
    LONG left = shown.left, top = shown.top;
    for (int i = 0; i < 4; ++i) {
        left = std::min<LONG>(left, g.p[i].x);
        top = std::min<LONG>(top, g.p[i].y);
    }
    EXPECT_EQ(plat::Point(left, top), plat::Point(0, 0)) << "frame and outline start at the page's corner";
}

} // namespace creation_end_to_end
