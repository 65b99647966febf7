// The annotation line in Shapewell's external object: creation, its stored record with the
// host's vertices, rounded corners, export, drawing and the drag images, and its page.
#include "addins/oddments/tests/LineKindsTestSupport.h"

#include "addins/oddments/CAddInApp.h"
#include "addins/oddments/lines/AnnotationLineDrawing.h"
#include "addins/oddments/pages/CAnnotationLinePage.h"
#include "addins/oddments/pages/DialogLayout.h"
#include "objects/api/IExportObjData.h"
#include "platform/archive/Exceptions.h"
#include "platform/com/ErrorSource.h"
#include "platform/com/TaskMemory.h"
#include "platform/core/DialogHook.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/ui/PropertySheet.h"

#include <QCheckBox>
#include <QImage>
#include <QLineEdit>

#include <cstring>

namespace {

// Builds the vertex block in the layout that CreateFinish is checked for below: a 32-bit count,
// then an x and y pair for each vertex, so two vertices take 4 + 16 = 20 bytes. The caller frees
// it.
plat::HGLOBAL CreationBlock(const std::vector<plat::Point>& vertices)
{
    plat::HGLOBAL block = plat::GlobalAlloc(plat::GHND, 4 + 8 * vertices.size());
    auto* out = static_cast<int32_t*>(plat::GlobalLock(block));
    out[0] = static_cast<int32_t>(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        out[1 + 2 * i] = vertices[i].x;
        out[2 + 2 * i] = vertices[i].y;
    }
    plat::GlobalUnlock(block);
    return block;
}

class AnnotationLineInForm : public ::testing::Test {
protected:
    LineHost<IAnnotationLineAddIn> NewAnnotation(const std::vector<plat::Point>& vertices)
    {
        plat::HGLOBAL block = CreationBlock(vertices);
        auto host = NewLineHost<IAnnotationLineAddIn>(document.Get(), IID_IAnnotationLineAddIn, {0, 0}, {0, 0}, block);
        plat::GlobalFree(block);
        return host;
    }
    std::vector<plat::Point> VerticesOf(IAnnotationLineAddIn* line)
    {
        std::vector<plat::Point> out;
        const LONG count = line->GetHandleCount();
        for (LONG i = 0; i < count; ++i) {
            LONG id = 0, x = 0, y = 0, reserved = 0;
            line->GetHandle(i, &id, &x, &y, &reserved);
            out.push_back({x, y});
        }
        return out;
    }

    // Declared before the document, so it is constructed first and destroyed last.
    OddmentsInAddInFolder folder;
    plat::ComPtr<IFileComponent> document = NewFormDocument();
};

const std::vector<plat::Point> kThreeVertices{{100, 100}, {1100, 100}, {1100, 900}};

} // namespace

// The second click at the same spot must not become a vertex. With a single vertex left, the
// finish supplies another 1000 units to its right at the same height, so the line still has two
// ends.
TEST_F(AnnotationLineInForm, OneClickGivesTwoVerticesAndARepeatedClickAddsNone)
{
    auto library = NewAddIn<IAddInLibrary>(IID_IAddInLibrary);
    LONG mode = 0;
    ASSERT_EQ(library->BeginCreate(IID_IAnnotationLineAddIn, document.Get(), &mode), S_OK);
    EXPECT_EQ(mode, 1);
    CreationFeedback feedback;
    EXPECT_EQ(library->CreateButtonDown(40, 50, &feedback), 0);
    EXPECT_EQ(feedback.flags & 0xFFFF, 3u);
    EXPECT_EQ(library->CreateButtonDown(40, 50, &feedback), 0);
    plat::HGLOBAL block = library->CreateFinish();
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(plat::GlobalSize(block), 20u);
    int32_t values[5];
    std::memcpy(values, plat::GlobalLock(block), sizeof values);
    plat::GlobalUnlock(block);
    EXPECT_EQ(values[0], 2);
    // The first word is the count, so words 1 and 2 are the first vertex and words 3 and 4 the
    // second.
    EXPECT_EQ(values[3], values[1] + 1000);
    EXPECT_EQ(values[4], values[2]);
    auto host = NewLineHost<IAnnotationLineAddIn>(document.Get(), IID_IAnnotationLineAddIn, {0, 0}, {0, 0}, block);
    EXPECT_EQ(VerticesOf(host.addIn).size(), 2u);
    plat::GlobalFree(block);
    library->EndCreate();
}

TEST_F(AnnotationLineInForm, TheRubberBandRunsThroughTheClicksToTheMouseAndGoesAtTheFinish)
{
    LentView view(document.Get());
    auto library = NewAddIn<IAddInLibrary>(IID_IAddInLibrary);
    LONG mode = 1;
    ASSERT_EQ(library->BeginCreate(IID_IAnnotationLineAddIn, document.Get(), &mode), S_OK);
    CreationFeedback feedback;
    library->CreateButtonDown(40, 50, &feedback);
    EXPECT_EQ(view.picture, view.blank) << "one vertex shows nothing yet";
    library->CreateMouseMove(300, 60, &feedback);
    const QImage oneSegment = view.picture;
    EXPECT_GT(DarkPixels(oneSegment, oneSegment.rect()), 0);
    library->CreateButtonDown(300, 60, &feedback);
    // The mouse was already at this point, so turning the moving end into a fixed vertex leaves
    // the picture as it was.
    EXPECT_EQ(view.picture, oneSegment) << "a click at the mouse keeps the same band";
    library->CreateMouseMove(320, 300, &feedback);
    EXPECT_GT(DarkPixels(view.picture, view.picture.rect()), DarkPixels(oneSegment, oneSegment.rect()))
        << "the second segment follows the mouse";
    plat::HGLOBAL block = library->CreateFinish();
    EXPECT_EQ(view.picture, view.blank);
    ASSERT_NE(block, nullptr);
    // Two clicks give two vertices; the last mouse position at (320, 300) was only the band's
    // loose end and is not stored.
    EXPECT_EQ(*static_cast<int32_t*>(plat::GlobalLock(block)), 2);
    plat::GlobalUnlock(block);
    plat::GlobalFree(block);
    library->EndCreate();
}

TEST_F(AnnotationLineInForm, StoresItsRecordThenTheHostsVerticesAndFrame)
{
    auto host = NewAnnotation(kThreeVertices);
    const std::vector<uint8_t> bytes = StoredBytes(host.addIn);
    ASSERT_EQ(bytes.size(), 100u); // 4 + 36 + 4 + 24 + 32
    // The count follows the first two parts, 4 + 36 = 40 bytes. Three vertices then take 24 bytes
    // from offset 44, which puts the frame at 68.
    int32_t count = 0;
    std::memcpy(&count, bytes.data() + 40, 4);
    EXPECT_EQ(count, 3);
    int32_t frame[8];
    std::memcpy(frame, bytes.data() + 68, sizeof frame);
    // The frame is the rectangle round the three vertices, written as four corners from (100, 100)
    // by way of (1100, 100).
    EXPECT_EQ(std::vector<int32_t>(frame, frame + 8), (std::vector<int32_t>{100, 100, 1100, 100, 1100, 900, 100, 900}));

    // Starts with two other vertices, so the comparisons below pass only if the load replaced
    // them.
    auto loaded = NewAnnotation({{0, 0}, {5, 5}});
    ASSERT_EQ(LoadBytes(loaded.addIn, bytes), S_OK);
    EXPECT_EQ(VerticesOf(loaded.addIn), kThreeVertices);
    EXPECT_EQ(StoredBytes(loaded.addIn), bytes);
}

TEST_F(AnnotationLineInForm, ImpossibleVertexCountsFailTheLoadAtTheirOffset)
{
    auto host = NewAnnotation(kThreeVertices);
    std::vector<uint8_t> bytes = StoredBytes(host.addIn);
    // The stored data holds three vertices. A count of 4 would leave 24 bytes for the 32-byte
    // frame, and 0x10000000 vertices of 8 bytes come to 2^31, one more than a signed 32-bit size
    // can hold.
    for (int32_t count : {-1, 4, 0x10000000}) {
        SCOPED_TRACE(count);
        std::memcpy(bytes.data() + 40, &count, 4);
        try {
            LoadBytes(host.addIn, bytes);
            // Reached only when no exception was thrown, so a load that quietly succeeds fails the
            // test.
            ADD_FAILURE() << "loaded";
        } catch (const plat::ArchiveException& error) {
            // The offset is that of the count itself, not of the place where the data would have
            // run out.
            EXPECT_EQ(error.Offset(), 40u);
        }
        auto errors = plat::ComPtr<IUnknown>(host.addIn).As<IErrorSource>(IID_IErrorSource);
        char* message = nullptr;
        int64_t offset = -1;
        ASSERT_EQ(errors->GetLastErrorInfo(&message, &offset), S_OK);
        EXPECT_NE(std::string(message).find("Vertex count"), std::string::npos) << message;
        // The message is handed over to the caller, who frees it after the last use.
        plat::TaskMemFree(message);
        // The host keeps its vertices.
        EXPECT_EQ(VerticesOf(host.addIn), kThreeVertices);
    }
}

TEST_F(AnnotationLineInForm, ItAndTheCurveFailTheirLoadOnAHostWithoutAPointList)
{
    // The temporary host lives until the end of this statement, which is long enough as only its
    // bytes are kept.
    const std::vector<uint8_t> annotation = StoredBytes(NewAnnotation(kThreeVertices).addIn);
    auto curveHost = NewLineHost<IArchLineAddIn>(document.Get(), IID_IArchLineAddIn, {0, 0}, {1000, 500});
    const std::vector<uint8_t> curve = StoredBytes(curveHost.addIn);
    const struct {
        const IID* kind;
        const std::vector<uint8_t>* bytes;
        const char* message;
    } cases[] = {
        {&IID_IAnnotationLineAddIn, &annotation, "Annotation line record: the host lends no point list"},
        {&IID_IArchLineAddIn, &curve, "Curve record: the host lends no point list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // A plain rectangle answers as a host core but lends no point list.
        plat::ComPtr<IObjComponent> rectangle;
        ASSERT_EQ(plat::com::CreateInstanceByProgId(ProgId_VlxRectObjCo, IID_IObjComponent, rectangle.PutVoid()), S_OK);
        auto line = NewAddIn<IAddInObject>(*c.kind);
        line->SetHostObject(rectangle.Get());
        plat::MemoryStream stream(*c.bytes);
        plat::Archive ar(stream, plat::Archive::Mode::Load);
        // The records are valid, so the failure comes from the host alone. It is reported as a
        // result code, with the reason left in the error information.
        EXPECT_EQ(line->Serialize(&ar), E_FAIL);
        // Nothing may have been read from the archive when the load gives up, which the reported
        // offset of 0 matches.
        EXPECT_EQ(ar.Position(), 0u);
        auto errors = plat::ComPtr<IUnknown>(line.Get()).As<IErrorSource>(IID_IErrorSource);
        char* message = nullptr;
        int64_t offset = -1;
        ASSERT_EQ(errors->GetLastErrorInfo(&message, &offset), S_OK);
        EXPECT_STREQ(message, c.message);
        EXPECT_EQ(offset, 0);
        plat::TaskMemFree(message);
    }
}

TEST(AnnotationLineGeometry, RoundedCornersCutHalfAShortSegmentAndTheSizeOfALongOne)
{
    const auto [a, b] = RoundedCornerEnds({0, 0}, {100, 0}, {100, 1000}, 250);
    // The first segment is 100 long, so the cut stops at half of it, 50 before the corner. Half of
    // the 1000-long second segment is more than the size of 250, so there the full size applies.
    EXPECT_EQ(a, (plat::Point{50, 0}));
    EXPECT_EQ(b, (plat::Point{100, 250}));
    // A last segment shorter than the head: the head spans it and the line stops at its base.
    AnnotationLineRecord r;
    const AnnotationLineEnd end = AnnotationLineEndOf(r, {{0, 0}, {100, 0}, {100, 80}});
    EXPECT_EQ(end.lineEnd, (plat::Point{100, 0}));
    EXPECT_EQ(end.head.tip, (plat::Point{100, 80}));
    // A last segment of no length: a degenerate head at the vertex.
    const AnnotationLineEnd none = AnnotationLineEndOf(r, {{0, 0}, {100, 0}, {100, 0}});
    EXPECT_EQ(none.lineEnd, (plat::Point{100, 0}));
}

TEST_F(AnnotationLineInForm, ExportPutsTheVerticesAndNoDirection)
{
    auto host = NewAnnotation(kThreeVertices);
    // Attach takes over the reference that the new object starts with, so no extra release is
    // needed.
    auto data = plat::ComPtr<RecordingExportData>::Attach(new RecordingExportData);
    ASSERT_EQ(host.addIn->FillExportData(data.Get(), 5, 5, 0), S_OK);
    EXPECT_EQ(data->order.front(), DISPID_EOD_ADDINSOBJECTID);
    EXPECT_EQ(data->values[DISPID_EOD_ADDINSOBJECTID], 4);
    EXPECT_EQ(data->values[DISPID_EOD_POLYPOINTCOUNT], 3);
    // Uses count, because indexing the map would insert the missing key and hide whether it had
    // been exported.
    EXPECT_EQ(data->values.count(DISPID_EOD_ARROWDIRECTION), 0u);
    EXPECT_EQ(data->values[DISPID_EOD_RECTROUNDED], 1);
    // The size a new line starts with; the property page test below finds the same 250 on its
    // untouched line.
    EXPECT_EQ(data->values[DISPID_EOD_RECTROUNDHEIGHT], 250);
    for (size_t i = 0; i < kThreeVertices.size(); ++i) {
        EXPECT_EQ((data->indexed[{DISPID_EOD_POLYPOINTX, static_cast<int32_t>(i)}]), kThreeVertices[i].x);
        EXPECT_EQ((data->indexed[{DISPID_EOD_POLYPOINTY, static_cast<int32_t>(i)}]), kThreeVertices[i].y);
    }
}

// Drag images are drawn by inversion, so drawing the same image twice at the same place must bring
// the canvas back to the finished line pixel for pixel.
TEST_F(AnnotationLineInForm, DrawsUnlessItsLineIsNoneAndItsImagesUndoThemselves)
{
    auto host = NewAnnotation({{20, 20}, {300, 40}, {200, 250}});
    QImage canvas(400, 300, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    const QImage blank = canvas;
    auto dc = plat::DeviceContext::ForImage(&canvas);
    ASSERT_EQ(host.addIn->Draw(dc.get(), nullptr, 0, 0), S_OK);
    EXPECT_NE(canvas, blank);
    const QImage drawn = canvas;
    ASSERT_EQ(host.addIn->DrawMoveImage(dc.get(), 7, 9, TRUE, nullptr, nullptr, nullptr), S_OK);
    EXPECT_NE(canvas, drawn);
    // The second, identical call removes the first image; the comparison after the loop checks
    // this together with the other images.
    host.addIn->DrawMoveImage(dc.get(), 7, 9, TRUE, nullptr, nullptr, nullptr);
    // The raster operation is set here for the track and rotate images, whereas the move image
    // above was drawn without the test choosing one.
    dc->SetROP2(plat::R2_XORPEN);
    // Both images are drawn in each of two passes, so they overlap before they cancel, and the
    // order of drawing must not matter.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(host.addIn->DrawTrackImage(dc.get(), 2, 350, 90, nullptr, nullptr, nullptr), S_OK);
        EXPECT_EQ(host.addIn->DrawRotateImage(dc.get(), 3, 10, 290, nullptr), S_OK);
    }
    EXPECT_EQ(canvas, drawn);
    // The line has three vertices, so a handle number of 4 is refused.
    EXPECT_EQ(host.addIn->DrawTrackImage(dc.get(), 4, 0, 0, nullptr, nullptr, nullptr), E_FAIL);

    // The current record is read first, so the line style is the only field that changes before
    // drawing is refused.
    AnnotationLineRecord r;
    host.addIn->GetAnnotationLine(&r);
    r.lineStyle = 5;
    host.addIn->SetAnnotationLine(&r);
    EXPECT_EQ(host.addIn->Draw(dc.get(), nullptr, 0, 0), E_FAIL);
}

TEST_F(AnnotationLineInForm, TheCornerSizeIsLimitedAndMixedRoundingIsKept)
{
    // The unit is fixed first because the limit of 10 and the sizes typed below are in the
    // document's unit.
    document->SetUnit(0);
    auto page = static_cast<CAnnotationLinePage*>(CAddInApp::Instance().Page(AddInKind::AnnotationLine));
    auto library = NewAddIn<IAddInLibrary>(IID_IAddInLibrary);
    auto rounded = NewAddIn<IAnnotationLineAddIn>(IID_IAnnotationLineAddIn);
    auto sharp = NewAddIn<IAnnotationLineAddIn>(IID_IAnnotationLineAddIn);
    rounded->SetDocument(document.Get());
    sharp->SetDocument(document.Get());
    AnnotationLineRecord r;
    // Only the rounding and the size differ from the untouched line, so the page must show those
    // two as mixed while the length stays common to both.
    r.roundCorners = 0;
    r.cornerSize = 400;
    sharp->SetAnnotationLine(&r);
    VlxPtrList selection{rounded.Get(), sharp.Get()};
    plat::CPropertySheet sheet;
    ASSERT_EQ(library->AddPropertyPages(6, &sheet, &selection), S_OK);
    // The value 2 stands for the mixed state, shown by the check box as partially checked.
    EXPECT_EQ(page->m_roundCorners, 2);
    EXPECT_FALSE(page->m_sizePresent);
    EXPECT_TRUE(page->m_lengthPresent);
    EXPECT_DOUBLE_EQ(page->m_maxSize, 10);

    vlxtest::HookGuard hooks;
    // Empties the list of shown messages, so that the count after each case covers that case
    // alone.
    vlxtest::TakeShownMessages();
    const struct {
        const char* size;
        // The limit itself is allowed, the smallest step above it is refused with one message, and
        // an empty field is accepted because it means no change.
        bool accepted;
    } cases[] = {{"10", true}, {"10.01", false}, {"", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        bool accepted = false;
        // The hook plays the user while DoModal runs. It holds references to this pass's locals,
        // so it is set anew for each case.
        plat::SetModalHook([&](const plat::ModalRequest& request) -> int {
            if (request.kind == "property-sheet") {
                auto* box = ControlById<QCheckBox>(page->GetWidget(), CAnnotationLinePage::kRoundCorner);
                EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
                EXPECT_TRUE(ControlById<QLineEdit>(page->GetWidget(), CAnnotationLinePage::kSize)->isEnabled());
                ControlById<QLineEdit>(page->GetWidget(), CAnnotationLinePage::kSize)->setText(c.size);
                accepted = sheet.PressButton(plat::PSBTN_OK);
                // A refused OK leaves the sheet open, and Cancel is then needed to close it.
                if (!accepted) sheet.PressButton(plat::PSBTN_CANCEL);
            }
            // Other modal requests, such as the message about a size that is too large, are
            // answered with Cancel too.
            return plat::IDCANCEL;
        });
        // Each case starts from the mixed state again, whatever the previous one left in the page.
        page->m_roundCorners = 2;
        sheet.DoModal();
        EXPECT_EQ(accepted, c.accepted);
        EXPECT_EQ(vlxtest::TakeShownMessages().size(), c.accepted ? 0u : 1u);
    }
    // Leaving the size empty and the box mixed keeps each line's own rounding and size.
    ASSERT_EQ(page->m_roundCorners, 2);
    // With nothing chosen on the page there is nothing to apply, and each line reports that as
    // E_FAIL; the checks below confirm that both records are untouched.
    for (IAnnotationLineAddIn* line : {rounded.Get(), sharp.Get()}) EXPECT_EQ(line->ApplyPropertyPages(&sheet), E_FAIL);
    rounded->GetAnnotationLine(&r);
    EXPECT_EQ(r.roundCorners, 1);
    EXPECT_EQ(r.cornerSize, 250);
    sharp->GetAnnotationLine(&r);
    EXPECT_EQ(r.roundCorners, 0);
    EXPECT_EQ(r.cornerSize, 400);
    // The page comes from the application object while the sheet is local, so the page is taken
    // out before the sheet goes away.
    sheet.RemovePage(page);
}
