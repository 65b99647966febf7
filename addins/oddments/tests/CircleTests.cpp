// The circle in Shapewell's external object: its frame and outline, handle drags, storage,
// export, drawing and images, and its diameter page.
#include "addins/oddments/tests/LineKindsTestSupport.h"

#include "addins/oddments/CAddInApp.h"
#include "addins/oddments/lines/CircleShape.h"
#include "addins/oddments/pages/CCircleLinePropPage.h"
#include "addins/oddments/pages/DialogLayout.h"
#include "objects/api/IExportObjData.h"
#include "platform/core/DialogHook.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/PropertySheet.h"

#include <QImage>
#include <QLineEdit>

#include <cstring>
#include <tuple>
#include <utility>

namespace {

// Builds an upright ellipse from its centre and one end of each axis: r1 reaches along x and r2
// along y, so a test can choose which semi-axis is the larger.
CircleGeometry CircleAround(plat::Point c, int32_t r1, int32_t r2)
{
    CircleGeometry g;
    SetCircleGeometryFromPoints(g, c, {c.x + r1, c.y}, {c.x, c.y + r2});
    return g;
}

class CircleInForm : public ::testing::Test {
protected:
    LineHost<ICircleLineAddIn> NewCircle(const plat::Rect& area)
    {
        return NewLineHost<ICircleLineAddIn>(document.Get(), IID_ICircleLineAddIn, {area.left, area.top},
                                             {area.right, area.bottom});
    }

    // A circle alone in a 2,000 x 1,000 frame with its outline made (radii 1,000 and 500),
    // the document measuring in centimetres.
    plat::ComPtr<ICircleLineAddIn> NewFramedCircle()
    {
        document->SetUnit(0);
        auto circle = NewAddIn<ICircleLineAddIn>(IID_ICircleLineAddIn);
        circle->SetDocument(document.Get());
        circle->InitNew(0, 0, 2000, 1000, nullptr);
        plat::Rect bounds;
        // The rectangle itself is not used. The call is made for its side effect, the outline,
        // which the page's diameters are read with later.
        circle->GetBoundingRect(&bounds);
        return circle;
    }

    // Declared before the document, so it is set up first and is still there when the document is
    // destroyed.
    OddmentsInAddInFolder folder;
    plat::ComPtr<IFileComponent> document = NewFormDocument();
};

// Asks for the geometry alone; the style and the sub type are optional outputs and are passed as
// null.
CircleGeometry GeometryOf(ICircleLineAddIn* circle)
{
    CircleGeometry g;
    circle->GetCircleAttributes(nullptr, &g, nullptr);
    return g;
}

} // namespace

TEST(CircleShape, TheLargerSemiAxisChoosesTheSegments)
{
    // The steps lie at 1500, 2000 and 2500: 1499 still gets 64 segments and 1500 gets 128. The
    // other semi-axis stays at 300, so it has no part in the choice.
    for (const auto& [radius, segments] : {std::pair{1499, 64}, {1500, 128}, {1999, 128}, {2000, 256}, {2500, 512}}) {
        const CircleGeometry g = CircleAround({5000, 5000}, radius, 300);
        EXPECT_EQ(CircleSegmentCount(g), segments) << radius;
        // One point more than there are segments, because the outline ends by repeating its
        // starting point.
        EXPECT_EQ(CircleOutlineOf(g, kCircleFull).points.size(), static_cast<size_t>(segments) + 1) << radius;
    }
}

TEST(CircleShape, ArcsPiesAndChordsFollowTheirEnds)
{
    CircleGeometry g = CircleAround({1000, 1000}, 500, 300);
    // Start and end on the same ray: the whole ellipse, starting on that ray.
    SetCirclePoint(g, 8, {2000, 1000});
    // Points 8 and 9 are the start and the end of the arc, and just their direction from the
    // centre counts. Both lie to the right of (1000, 1000), at distances 1000 and 800, yet the
    // outline starts at x = 1500, on the ellipse.
    SetCirclePoint(g, 9, {1800, 1000});
    const CircleOutline arc = CircleOutlineOf(g, kCircleArc);
    // Stops the test here if the size is wrong, since front() and back() must not be called on an
    // empty outline.
    ASSERT_EQ(arc.points.size(), 65u);
    EXPECT_EQ(arc.points.front(), (plat::Point{1500, 1000}));
    EXPECT_EQ(arc.points.back(), (plat::Point{1500, 1000}));
    EXPECT_EQ(arc.radius1, 500);
    EXPECT_EQ(arc.radius2, 300);
    // A quarter, counterclockwise on the page from the first axis to the upward ray.
    SetCirclePoint(g, 9, {1000, 0});
    const CircleOutline pie = CircleOutlineOf(g, kCirclePie);
    EXPECT_EQ(pie.points.size(), 18u); // 16 steps, and the centre
    // A quarter of 64 segments is 16 steps, so index 16 is the arc's end: 300, the second
    // semi-axis, above the centre. Y grows downwards, hence 1000 - 300 = 700.
    EXPECT_EQ(pie.points[16], (plat::Point{1000, 700}));
    EXPECT_EQ(pie.points.back(), (plat::Point{1000, 1000}));
    // The same 17 arc points as the pie, without the centre.
    EXPECT_EQ(CircleOutlineOf(g, kCircleChord).points.size(), 17u);
    // An arc end at the centre: no outline at all.
    SetCirclePoint(g, 9, {1000, 1000});
    EXPECT_TRUE(CircleOutlineOf(g, kCircleArc).points.empty());
    // The full ellipse comes out empty too, so an end without a direction matters whatever the sub
    // type.
    EXPECT_TRUE(CircleOutlineOf(g, kCircleFull).points.empty());
}

TEST(CircleShape, CornerDragsScaleAboutTheOppositeCornerAndKeepTheMinimum)
{
    CircleGeometry g;
    SetCircleGeometryFromRect(g, 0, 0, 2000, 1000); // P0 (2000, 1000), P3 (0, 0)
    // Point 3 is opposite point 0 and stays at (0, 0). Going from (2000, 1000) to (1000, 500)
    // halves both sides, and points 1 and 2, the other two corners, follow.
    DragCircleCorner(g, {1000, 500}, 0);
    EXPECT_EQ(CirclePoint(g, 0), (plat::Point{1000, 500}));
    EXPECT_EQ(CirclePoint(g, 1), (plat::Point{0, 500}));
    EXPECT_EQ(CirclePoint(g, 2), (plat::Point{1000, 0}));
    // Past the opposite corner the frame flips through it.
    DragCircleCorner(g, {-1000, -500}, 0);
    EXPECT_EQ(CirclePoint(g, 0), (plat::Point{-1000, -500}));
    EXPECT_EQ(CirclePoint(g, 2), (plat::Point{-1000, 0}));
    // Nearly onto the opposite corner: the short side gets 70, the long one keeps the proportion.
    DragCircleCorner(g, {-10, -5}, 0);
    // The drag asks for sides of 10 and 5. Raising the 5 to 70 is a factor of 14, which makes the
    // other side 140; both stay negative because the frame is still flipped.
    EXPECT_EQ(CirclePoint(g, 1), (plat::Point{0, -70}));
    EXPECT_EQ(CirclePoint(g, 2), (plat::Point{-140, 0}));
}

TEST_F(CircleInForm, ACircleFromARectangleMovesASideAlongYAndNeverNearerThan70)
{
    auto host = NewCircle({100, 200, 1100, 900});
    ASSERT_NE(host.addIn, nullptr);
    CircleGeometry g = GeometryOf(host.addIn);
    // Starts at a value that is not the expected one, so the check below fails if the call leaves
    // the sub type unwritten.
    LONG subType = -1;
    host.addIn->GetCircleAttributes(nullptr, nullptr, &subType);
    EXPECT_EQ(subType, kCircleFull);
    EXPECT_EQ(CirclePoint(g, 0), (plat::Point{1100, 900}));
    // Point 4 is the middle of the side that holds corner 0, here y = 900: x is (100 + 1100) / 2 =
    // 600.
    EXPECT_EQ(CirclePoint(g, 4), (plat::Point{600, 900}));
    // The four corners and the four side middles; the arc ends, points 8 and 9, are not counted
    // for a full ellipse.
    EXPECT_EQ(host.addIn->GetHandleCount(), 8);

    // Handle numbers are the point numbers plus 100. A side handle moves along one axis, so the
    // 700 is ignored and x stays at 600.
    ASSERT_EQ(host.addIn->SetHandlePoint(104, 700, 1300), S_OK);
    g = GeometryOf(host.addIn);
    EXPECT_EQ(CirclePoint(g, 4), (plat::Point{600, 1300}));
    EXPECT_EQ(CirclePoint(g, 3), (plat::Point{100, 200}));
    // Closer than 70 to the opposite side: 71 from it.
    ASSERT_EQ(host.addIn->SetHandlePoint(104, 600, 230), S_OK);
    g = GeometryOf(host.addIn);
    // The drag to y = 230 would leave 30 between the sides, so the moved side is put at 200 + 71 =
    // 271 while the opposite middle, point 7, stays at 200.
    EXPECT_EQ(CirclePoint(g, 4).y, 271);
    EXPECT_EQ(CirclePoint(g, 7).y, 200);
}

TEST_F(CircleInForm, StoresA132ByteRecordAndRestoresEverything)
{
    auto host = NewCircle({0, 0, 3000, 2000});
    CircleStyle style;
    CircleGeometry g = GeometryOf(host.addIn);
    // Filled from the circle before some fields are changed, so the fields not set below hold the
    // circle's own values when the whole structure is compared with memcmp.
    host.addIn->GetCircleAttributes(&style, nullptr, nullptr);
    style.lineColour = 0x00FF00;
    style.fillBackground = 0x0000FF;
    style.pattern = 0;
    style.radius1 = 1500;
    style.radius2 = 1000;
    // The centre is (1500, 1000), so the pie runs from the ray to the right to the upward ray, a
    // quarter. The larger semi-axis of 1500 gives 128 segments, so the outline has 33 arc points
    // and the centre.
    SetCirclePoint(g, 8, {3000, 1000});
    SetCirclePoint(g, 9, {1500, 0});
    host.addIn->SetCircleAttributes(&style, &g, kCirclePie);
    const std::vector<uint8_t> bytes = StoredBytes(host.addIn);
    ASSERT_EQ(bytes.size(), 132u);
    // Together with the total size these bytes pin positions inside the record, so a field that is
    // added or moved shows up here even if storing and loading still agree with each other.
    EXPECT_EQ(bytes[84], 16);
    EXPECT_EQ(bytes[104], 12);
    EXPECT_EQ(bytes[120], 8);

    // Begins with a different frame, so whatever matches afterwards must have come from the loaded
    // bytes.
    auto loaded = NewCircle({0, 0, 10, 10});
    ASSERT_EQ(LoadBytes(loaded.addIn, bytes), S_OK);
    CircleStyle restored;
    CircleGeometry geometry;
    LONG subType = 0;
    loaded.addIn->GetCircleAttributes(&restored, &geometry, &subType);
    EXPECT_EQ(subType, kCirclePie);
    EXPECT_EQ(std::memcmp(&geometry, &g, sizeof g), 0);
    EXPECT_EQ(std::memcmp(&restored, &style, sizeof style), 0);
    // Storing the loaded circle again must give the same bytes, so a document that is opened and
    // saved does not change.
    EXPECT_EQ(StoredBytes(loaded.addIn), bytes);

    // Exported as drawn: the pie's outline, closed and filled, moved by the page offset.
    auto data = plat::ComPtr<RecordingExportData>::Attach(new RecordingExportData);
    EXPECT_EQ(loaded.addIn->FillExportData(data.Get(), 10, 20000, 0), S_OK);
    EXPECT_EQ(data->values[DISPID_EOD_ADDINSOBJECTID], 9);
    const std::vector<plat::Point> outline = CircleOutlineOf(g, kCirclePie).points;
    // At least as many points, not exactly as many, because closing the pie can add its first
    // point once more at the end.
    ASSERT_GE(data->values[DISPID_EOD_POLYPOINTCOUNT], static_cast<int32_t>(outline.size()));
    const int32_t last = data->values[DISPID_EOD_POLYPOINTCOUNT] - 1;
    // The first and the last exported point must both be the outline's first point plus the
    // offset; that is what closes the figure.
    for (const int32_t i : {0, last}) {
        EXPECT_EQ((data->indexed[{DISPID_EOD_POLYPOINTX, i}]), outline.front().x + 10);
        EXPECT_EQ((data->indexed[{DISPID_EOD_POLYPOINTY, i}]), outline.front().y + 20000);
    }
    EXPECT_EQ(data->values[DISPID_EOD_RECTBACKGROUNDCOLOR], 0x0000FF);
    EXPECT_EQ(data->values[DISPID_EOD_RECTBORDERCOLOR], 0x00FF00);
    EXPECT_EQ(data->values[DISPID_EOD_RECTBORDERWIDTH], style.lineWidth);

    // An arc stays open and is never filled.
    loaded.addIn->SetCircleAttributes(nullptr, nullptr, kCircleArc);
    auto arc = plat::ComPtr<RecordingExportData>::Attach(new RecordingExportData);
    EXPECT_EQ(loaded.addIn->FillExportData(arc.Get(), 0, 0, 0), S_OK);
    const std::vector<plat::Point> arcOutline = CircleOutlineOf(g, kCircleArc).points;
    // Here the count is exact: an open arc gets no closing point. The background of -2 below
    // stands for no fill, in place of the 0x0000FF the pie had.
    ASSERT_EQ(arc->values[DISPID_EOD_POLYPOINTCOUNT], static_cast<int32_t>(arcOutline.size()));
    EXPECT_EQ((arc->indexed[{DISPID_EOD_POLYPOINTX, 0}]), arcOutline.front().x);
    EXPECT_EQ(arc->values[DISPID_EOD_RECTBACKGROUNDCOLOR], -2);
}

TEST_F(CircleInForm, DrawsHitsAndUndoesItsImages)
{
    auto host = NewCircle({40, 30, 360, 270});
    QImage canvas(400, 300, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    const QImage blank = canvas;
    auto dc = plat::DeviceContext::ForImage(&canvas);
    ASSERT_EQ(host.addIn->Draw(dc.get(), nullptr, 0, 0), S_OK);
    EXPECT_NE(canvas, blank);
    // The ellipse has its centre at (200, 150) and semi-axes 160 and 120, so (360, 150) is its
    // rightmost point and lies on the line.
    EXPECT_EQ(canvas.pixel(360, 150) & 0xFFFFFF, 0u);
    EXPECT_TRUE(host.addIn->HitTest(200, 150));
    // Inside the frame but outside the ellipse: (155/160)^2 + (115/120)^2 is about 1.86, and a
    // point inside stays below 1.
    EXPECT_FALSE(host.addIn->HitTest(45, 35));
    const QImage drawn = canvas;
    // The image is drawn by inverting, so the second call with the same offset of 11 and 7 takes
    // it away again. A changed offset between the two would leave traces.
    host.addIn->DrawMoveImage(dc.get(), 11, 7, TRUE, nullptr, nullptr, nullptr);
    EXPECT_NE(canvas, drawn);
    host.addIn->DrawMoveImage(dc.get(), 11, 7, TRUE, nullptr, nullptr, nullptr);
    // For the track and rotate images the caller sets the XOR mode. The two passes draw the same
    // images twice, so they cancel and the canvas must end as drawn.
    dc->SetROP2(plat::R2_XORPEN);
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(host.addIn->DrawTrackImage(dc.get(), 100, 300, 250, nullptr, nullptr, nullptr), S_OK);
        EXPECT_EQ(host.addIn->DrawRotateImage(dc.get(), 101, 10, 290, nullptr), S_OK);
    }
    EXPECT_EQ(canvas, drawn);
}

TEST_F(CircleInForm, ArcEndsAreMarkedWithDiscsThatASecondDrawingTakesAway)
{
    auto host = NewCircle({40, 30, 360, 270});
    QImage canvas(400, 300, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    const QImage blank = canvas;
    auto dc = plat::DeviceContext::ForImage(&canvas);
    EXPECT_EQ(host.addIn->DrawHandles(dc.get(), 0), FALSE);
    EXPECT_EQ(canvas, blank) << "a full ellipse has no arc ends";

    CircleGeometry g = GeometryOf(host.addIn);
    // The ends are the rightmost point of the ellipse and its top point, so the marks are centred
    // on the outline at (360, 150) and (200, 30).
    SetCirclePoint(g, 8, {360, 150});
    SetCirclePoint(g, 9, {200, 30});
    for (int32_t subType : {kCircleArc, kCirclePie, kCircleChord}) {
        ASSERT_EQ(host.addIn->SetCircleAttributes(nullptr, &g, subType), S_OK);
        EXPECT_EQ(host.addIn->DrawHandles(dc.get(), 0), FALSE);
        // White XOR the blue brush; the mark spans 40 units each way.
        EXPECT_EQ(canvas.pixel(360, 150) & 0xFFFFFF, 0xFFFF00u) << subType;
        // 20 below the top end and so inside its mark; (200, 80) is 50 below and must stay white.
        EXPECT_EQ(canvas.pixel(200, 50) & 0xFFFFFF, 0xFFFF00u) << subType;
        EXPECT_EQ(canvas.pixel(200, 80) & 0xFFFFFF, 0xFFFFFFu) << subType;
        EXPECT_EQ(dc->GetROP2(), plat::R2_COPYPEN) << "the context is left as it was";
        // A second drawing inverts the same pixels back. The next sub type relies on this, as it
        // starts from the same canvas.
        host.addIn->DrawHandles(dc.get(), 0);
        EXPECT_EQ(canvas, blank) << subType;
    }
}

TEST_F(CircleInForm, ThePageTakesDiametersUpTo64AndKeepsTheCentre)
{
    // The page comes from the application and is shared, so a sheet that was given it must hand it
    // back with RemovePage before the sheet goes out of scope.
    auto page = static_cast<CCircleLinePropPage*>(CAddInApp::Instance().Page(AddInKind::Circle));
    auto library = NewAddIn<IAddInLibrary>(IID_IAddInLibrary);
    auto circle = NewFramedCircle();
    VlxPtrList selection{circle.Get()};
    plat::CPropertySheet sheet;
    ASSERT_EQ(library->AddPropertyPages(7, &sheet, &selection), S_OK);
    // The first axis runs from the centre to the middle of the side y = 1000.
    EXPECT_DOUBLE_EQ(page->m_diameter1, 2);
    EXPECT_DOUBLE_EQ(page->m_diameter2, 4);

    vlxtest::HookGuard hooks;
    // Empties the list of messages shown so far, since the loop counts those that its own input
    // causes.
    vlxtest::TakeShownMessages();
    for (const auto& [typed, accepted] : {std::pair{"64.001", false}, {"64", true}}) {
        // A plain copy for the lambda: before C++20 a structured binding cannot be captured.
        const char* const text = typed;
        bool result = false;
        // Plays the user while DoModal runs: types into the sheet and presses its buttons. Other
        // modal requests, such as the message about the range, are just answered with cancel.
        plat::SetModalHook([&](const plat::ModalRequest& request) -> int {
            if (request.kind == "property-sheet") {
                EXPECT_EQ(ControlById<QLineEdit>(page->GetWidget(), CCircleLinePropPage::kDiameter1)->text(), "2");
                ControlById<QLineEdit>(page->GetWidget(), CCircleLinePropPage::kDiameter1)->setText(text);
                result = sheet.PressButton(plat::PSBTN_OK);
                // A refused value keeps the sheet open, so it has to be cancelled for DoModal to
                // return.
                if (!result) sheet.PressButton(plat::PSBTN_CANCEL);
            }
            return plat::IDCANCEL;
        });
        sheet.DoModal();
        EXPECT_EQ(result, accepted) << text;
        const auto shown = vlxtest::TakeShownMessages();
        ASSERT_EQ(shown.size(), accepted ? 0u : 1u);
        if (!accepted) {
            EXPECT_EQ(shown[0].text, "Please enter a number between 0.000cm and 64.000cm.");
        }
        // Puts back the value that the next pass expects to find in the edit field.
        page->m_diameter1 = 2;
    }
    // A new first diameter of 4 cm: the first semi-axis becomes 1000 units about the same centre.
    page->m_diameter1 = 4;
    ASSERT_EQ(circle->ApplyPropertyPages(&sheet), S_OK);
    const CircleGeometry g = GeometryOf(circle.Get());
    EXPECT_EQ(CircleCentre(g), (plat::Point{1000, 500}));
    // 4 cm are 2000 units across, so the semi-axis is 1000 and the side's middle moves from y =
    // 1000 to 500 + 1000 = 1500.
    EXPECT_EQ(CirclePoint(g, 4), (plat::Point{1000, 1500}));
    sheet.RemovePage(page);
}

// A typed diameter is the one shown again: after OK, after the record is stored and loaded
// into another circle, and after that one is moved and turned, in centimetres and inches,
// for a circle whose axes lie askew, so its frame's corners are truncated to whole units.
TEST_F(CircleInForm, ATypedDiameterIsShownAgainAfterStoringLoadingMovingAndTurning)
{
    auto page = static_cast<CCircleLinePropPage*>(CAddInApp::Instance().Page(AddInKind::Circle));
    auto library = NewAddIn<IAddInLibrary>(IID_IAddInLibrary);
    const auto newCircle = [&] {
        auto circle = NewAddIn<ICircleLineAddIn>(IID_ICircleLineAddIn);
        circle->SetDocument(document.Get());
        return circle;
    };
    // The page's two diameters for circle, as its sheet shows them.
    const auto shown = [&](ICircleLineAddIn* circle) {
        plat::Rect bounds;
        circle->GetBoundingRect(&bounds); // drawn: the outline is made
        VlxPtrList selection{circle};
        plat::CPropertySheet sheet;
        EXPECT_EQ(library->AddPropertyPages(7, &sheet, &selection), S_OK);
        sheet.RemovePage(page);
        return std::pair{page->m_diameter1, page->m_diameter2};
    };
    for (const auto& [unit, typed1, typed2] : {std::tuple{0, 3.0, 1.5}, {1, 3.0, 1.25}}) {
        SCOPED_TRACE(unit);
        document->SetUnit(unit);
        // The height is width / 2 + 13 in whole numbers, 118 for 211, so the frames differ in
        // proportion as well as in size.
        for (const int width : {211, 1000, 2503}) {
            SCOPED_TRACE(width);
            auto circle = newCircle();
            circle->InitNew(0, 0, width, width / 2 + 13, nullptr);
            // Turning by corner handle 100 towards a far point sets the axes askew, which is where
            // rounding the corners to whole units would show in the diameters.
            circle->Rotate(100, 5000, 3000);
            // Called to have the outline made before the page is filled and applied; the diameters
            // it returns are not needed.
            shown(circle.Get());
            VlxPtrList selection{circle.Get()};
            plat::CPropertySheet sheet;
            ASSERT_EQ(library->AddPropertyPages(7, &sheet, &selection), S_OK);
            page->m_diameter1 = typed1;
            page->m_diameter2 = typed2;
            ASSERT_EQ(circle->ApplyPropertyPages(&sheet), S_OK);
            sheet.RemovePage(page);
            // Compares the doubles exactly: the typed number must come back itself, not one that
            // is merely close to it after the frame was rounded.
            EXPECT_EQ(shown(circle.Get()), std::pair(typed1, typed2)) << "after OK";

            auto reopened = newCircle();
            ASSERT_EQ(LoadBytes(reopened.Get(), StoredBytes(circle.Get())), S_OK);
            EXPECT_EQ(shown(reopened.Get()), std::pair(typed1, typed2)) << "reopened";
            reopened->MoveBy(-7001, 333);
            ASSERT_EQ(reopened->Rotate(101, -9000, 100), S_OK);
            EXPECT_EQ(shown(reopened.Get()), std::pair(typed1, typed2)) << "moved and turned";

            // A dragged frame gives its own radii again.
            const CircleGeometry before = GeometryOf(reopened.Get());
            const plat::Point corner = CirclePoint(before, 0);
            const plat::Point opposite = CirclePoint(before, 3);
            // Dragging corner 0 to the middle between it and corner 3 halves both diameters. The
            // limit of 0.6 leaves room for rounding, yet still fails if the typed values are shown
            // again.
            ASSERT_EQ(reopened->SetHandlePoint(100, (corner.x + opposite.x) / 2, (corner.y + opposite.y) / 2), S_OK);
            const auto dragged = shown(reopened.Get());
            EXPECT_LT(dragged.first, typed1 * 0.6);
            EXPECT_LT(dragged.second, typed2 * 0.6);
        }
    }
}

// A record whose radii do not fit its frame (written before the frame was drawn, or by
// other software) shows the frame's own.
TEST_F(CircleInForm, LoadedRadiiThatDoNotFitTheFrameGiveWayToIt)
{
    auto page = static_cast<CCircleLinePropPage*>(CAddInApp::Instance().Page(AddInKind::Circle));
    auto library = NewAddIn<IAddInLibrary>(IID_IAddInLibrary);
    auto circle = NewFramedCircle();
    // The frame's first semi-axis is 500. A stored 496 is near enough to be kept and shows 496 /
    // 250 = 1.984 as 1.98, while 509 and 0 are too far off and give the frame's 2.0.
    for (const auto& [stored, expected] : {std::pair{496, 1.98}, {509, 2.0}, {0, 2.0}}) {
        CircleStyle style;
        circle->GetCircleAttributes(&style, nullptr, nullptr);
        style.radius1 = stored;
        circle->SetCircleAttributes(&style, nullptr, -1);
        // Loaded into a new circle on every pass, because the first one already has its outline
        // made.
        auto loaded = NewAddIn<ICircleLineAddIn>(IID_ICircleLineAddIn);
        loaded->SetDocument(document.Get());
        ASSERT_EQ(LoadBytes(loaded.Get(), StoredBytes(circle.Get())), S_OK);
        plat::Rect bounds;
        loaded->GetBoundingRect(&bounds); // the outline is made
        VlxPtrList selection{loaded.Get()};
        plat::CPropertySheet sheet;
        ASSERT_EQ(library->AddPropertyPages(7, &sheet, &selection), S_OK);
        sheet.RemovePage(page);
        EXPECT_DOUBLE_EQ(page->m_diameter1, expected) << stored;
    }
}
