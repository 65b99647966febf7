// Form info objects in Shapewell's external text object on a form document: the running
// numbers, the stored record, drawing and export in both working modes, and the slots that
// answer from the host's rectangle.
#include "addins/oddments/tests/FormInfoTestSupport.h"

#include "addins/oddments/forminfo/FormInfoNumber.h"
#include "document/api/DCState.h"
#include "platform/tests/ScrollingView.h"
#include "objects/api/IExportObjData.h"
#include "objects/api/IRectStyle.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ByteStream.h"
#include "platform/archive/Exceptions.h"
#include "platform/com/Dispatch.h"
#include "platform/com/ErrorSource.h"
#include "platform/com/TaskMemory.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/tests/RunTool.h"

#include <QImage>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>

#include <cstring>
#include <utility>
#include <vector>

namespace {

// An export data object that keeps every put in order.
class FormInfoExportRecorder : public plat::com::ObjectBase, public IDispatch {
public:
    std::vector<std::pair<DISPID, plat::Variant>> puts;

    HRESULT QueryInterface(REFIID iid, void** out) override { return QueryInterfaceImpl(iid, out); }
    ULONG AddRef() override { return AddRefImpl(); }
    ULONG Release() override { return ReleaseImpl(); }
    VLX_IDISPATCH_WITHOUT_NAMES
    HRESULT Invoke(DISPID id, REFIID, LCID, uint16_t, DispParams* params, plat::Variant*, ExcepInfo*, UINT*) override
    {
        // With the single argument of a plain property put, back() is the value itself. A call
        // without arguments is answered with S_OK too but leaves no entry, so the size of puts
        // counts the calls that carried a value.
        if (params && !params->args.empty()) puts.emplace_back(id, params->args.back());
        return S_OK;
    }
    std::vector<DISPID> Order() const
    {
        std::vector<DISPID> ids;
        for (const auto& put : puts) ids.push_back(put.first);
        return ids;
    }

protected:
    void* FindInterface(REFIID iid) override
    {
        // Both ids get the same IDispatch pointer, so a client that compares IUnknown pointers
        // sees one object.
        return iid == IID_IUnknown || iid == IID_IDispatch ? static_cast<IDispatch*>(this) : nullptr;
    }
};

// Runs the object's own Serialize in store mode on a memory stream and returns the bytes. Flush
// comes before Bytes, so that whatever the archive still buffers is in the result.
std::vector<uint8_t> StoreFormInfo(IFormInfoAddIn* info)
{
    plat::MemoryStream stream;
    plat::Archive ar(stream, plat::Archive::Mode::Store);
    EXPECT_EQ(info->Serialize(&ar), S_OK);
    ar.Flush();
    return stream.Bytes();
}

// A stored record: the 472-byte format block, then count and the bytes given, then a marker.
std::vector<uint8_t> FormInfoRecordBytes(const TextFormat& format, uint32_t count, const std::vector<int32_t>& words,
                                         int32_t marker)
{
    // Writes by hand what Serialize reads, so that a test can present a record the object would
    // not store itself. The count is not checked against words: 12 with three words agrees, 4000
    // with two words promises more than follows.
    plat::MemoryStream stream;
    plat::Archive ar(stream, plat::Archive::Mode::Store);
    ar << static_cast<uint32_t>(sizeof format);
    // The block is the raw memory of TextFormat, so its size and member order are part of the
    // stored form. After 4 bytes of length and 472 of format, count lies at byte 476 and the words
    // begin at 480.
    ar.Write(&format, sizeof format);
    ar << count;
    for (int32_t word : words) ar << word;
    ar << marker;
    ar.Flush();
    return stream.Bytes();
}

// The words of a PDF, each run of white space made one space.
std::string FormInfoPdfWords(const QString& pdf)
{
    int exitCode = 0;
    // The dash as output name makes pdftotext write to standard output, where the text can be
    // collected.
    const QByteArray text = vlxtest::ToolOutput(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}, &exitCode);
    // The failure text matches neither result the printing test expects, so a tool that did not
    // run cannot pass for a page without words.
    if (exitCode != 0) return "(pdftotext failed)";
    return QString::fromUtf8(text).simplified().toStdString();
}

class FormInfoInForm : public ::testing::Test {
protected:
    // Members are destroyed in reverse order of declaration: records goes first, then document,
    // and this folder last. Keep it in front when adding members that hold objects of the library.
    OddmentsInAddInFolder folder;
    plat::ComPtr<IFileComponent> document = NewFormDocument();

    void TearDown() override
    {
        // Runs before the members are destroyed, so the document is cleared while the fixture
        // still holds its record sets and the add-in folder.
        if (document) document->ClearDocument();
    }
    // Four pages, the first and third repeated, three record sets of four repeated pages.
    void LayOutFourPageForm()
    {
        // With four repetitions each for the first and third page, the form prints 4 + 1 + 4 + 1 =
        // 10 pages, the total that the counting, printing and export tests expect.
        AddFormPages(document.Get(), {true, false, true, false});
        records = AddRecordSets(document.Get(), 3, 4);
        ASSERT_TRUE(records);
    }
    void Choose(IFormInfoAddIn* info, int32_t which, int32_t offset = 0)
    {
        const FormInfoKind kind{which, offset};
        ASSERT_EQ(info->SetFormInfoKind(&kind), S_OK);
    }

    plat::ComPtr<IDBRecordSet> records;
};

TEST_F(FormInfoInForm, EachChoiceCountsPagesRepeatsAndRecordSets)
{
    LayOutFourPageForm();
    // Page and repeat indexes start at 0 while the numbers shown start at 1: index 2 gives form
    // page 3, and repeat index 1 gives repeated page 2.
    document->SetCurrentPage(2);
    document->SetCurrentRepeat(1);
    // The second repetition of the third page: 4 + 1 + 1 (repeat index) + 1.
    const struct {
        int32_t which;
        int32_t offset;
        // Wider than the offset, because the sum may pass the 32-bit range: record set 1 plus an
        // offset of INT32_MAX must come out as 2147483648 and not wrap to a negative number.
        int64_t expected;
    } cases[] = {
        {kFormInfoCurrentFormPage, 0, 3},
        {kFormInfoTotalFormPages, 0, 4},
        {kFormInfoCurrentRepeatedPage, 0, 2},
        {kFormInfoTotalRepeatedPages, 0, 4},
        {kFormInfoCurrentPrintingPage, 0, 7},
        {kFormInfoTotalPrintingPages, 0, 10},
        {kFormInfoCurrentRecordSet, 100, 101},
        {kFormInfoTotalRecordSets, 0, 3},
        {kFormInfoCurrentRecordSet, INT32_MAX, int64_t{INT32_MAX} + 1},
        {42, 0, 0},
    };
    // The last row, 42, is none of the known choices and must give 0 rather than an error. The row
    // with offset 100 gives 101, since the first record set counts as 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "choice " << c.which << ", offset " << c.offset);
        EXPECT_EQ(FormInfoNumber(document.Get(), {c.which, c.offset}), c.expected);
    }
    // Index 2 is the third record set, so an offset of -1 gives 3 - 1 = 2: offsets may also lower
    // the number.
    records->SetCurrentRecordSet(2);
    EXPECT_EQ(FormInfoNumber(document.Get(), {kFormInfoCurrentRecordSet, -1}), 2);
}

TEST_F(FormInfoInForm, WithoutADatabaseRecordSetsCountNoneAndRepeatedPagesNoRepeats)
{
    // No database is created here, so the repeating first page counts for no printed pages and the
    // two plain ones make the total 0 + 1 + 1 = 2.
    AddFormPages(document.Get(), {true, false, false});
    document->SetCurrentPage(1);
    // The current record set still counts as 1 without a database, and the offset is added to it:
    // 1 + 5 = 6. The total in the next check is 0.
    EXPECT_EQ(FormInfoNumber(document.Get(), {kFormInfoCurrentRecordSet, 5}), 6);
    EXPECT_EQ(FormInfoNumber(document.Get(), {kFormInfoTotalRecordSets, 0}), 0);
    EXPECT_EQ(FormInfoNumber(document.Get(), {kFormInfoTotalRepeatedPages, 0}), 0);
    EXPECT_EQ(FormInfoNumber(document.Get(), {kFormInfoTotalPrintingPages, 0}), 2);
    // Page index 1 is the first page that prints, as the repeating page before it adds nothing: 0
    // + 1 = 1.
    EXPECT_EQ(FormInfoNumber(document.Get(), {kFormInfoCurrentPrintingPage, 0}), 1);
}

TEST_F(FormInfoInForm, DrawingRendersTheFormattedNumberOfTheMomentInTheViewInBothModes)
{
    LayOutFourPageForm();
    formtest::ScrollingView view;
    ASSERT_TRUE(view.CreateWithBars(600, 450));
    document->SetViewWindow(&view);
    document->SetZoom(0, 1.0);
    FormInfoHost host = NewFormInfoHost(document.Get(), {200, 200, 3000, 1200});
    ASSERT_NE(host.info, nullptr);
    // The first record set is current, so the number is 1 + 1233 = 1234, large enough for the
    // thousands separator set below to show. With the prefix, the text becomes "No. 1,234".
    Choose(host.info, kFormInfoCurrentRecordSet, 1233);
    TextFormat format;
    ASSERT_EQ(host.Text()->GetTextFormat(&format), S_OK);
    format.font.lfHeight = 48;
    format.hAlign = kTextAlignCentre;
    format.number.numericFlag = 1;
    format.number.thousandsFlag = 1;
    format.number.prefixFlag = 1;
    std::strcpy(format.number.prefix, "No. ");
    host.Text()->SetTextFormat(&format);
    host.Text()->SetText("untouched");

    QImage image(400, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    auto dc = plat::DeviceContext::ForImage(&image);
    DCState saved;
    ASSERT_EQ(document->PrepareViewDC(dc.get(), &saved), S_OK);
    // Lies wholly outside the object's rectangle, which ends at 3000 by 1200. Draw answers such an
    // update area with E_FAIL and must leave the host's text alone.
    const plat::Rect farAway{20000, 20000, 21000, 21000};
    // The designer shows the number as the filled form would, so that the object is no
    // empty box there.
    for (const int16_t mode : {int16_t{0}, int16_t{1}}) {
        SCOPED_TRACE(mode);
        document->SetWorkingMode(mode);
        // Draw leaves its number in the host's text, so text and picture are both reset for each
        // mode. Otherwise the second pass would find the first one's result and prove nothing.
        host.Text()->SetText("untouched");
        image.fill(Qt::white);
        EXPECT_EQ(host.info->Draw(dc.get(), &farAway, 0, 0), E_FAIL);
        EXPECT_EQ(host.PlainText(), "untouched");
        // A null update area sets no limit, so the object is drawn. Draw first puts the formatted
        // number into the host's text, which is why the next check can read it back.
        EXPECT_EQ(host.info->Draw(dc.get(), nullptr, 0, 0), S_OK);
        EXPECT_EQ(host.PlainText(), "No. 1,234");
        // The text stays inside the object's rectangle (about 15-227 by 15-91 view pixels).
        EXPECT_GT(DarkPixels(image, QRect(20, 20, 200, 65)), 50);
        // These two areas lie to the right of the object and below it. They start at 240 and 100,
        // a little beyond its edges at about 227 and 91, so that rounding at the edge does not
        // count as spilled text.
        EXPECT_EQ(DarkPixels(image, QRect(240, 0, 160, 200)), 0);
        EXPECT_EQ(DarkPixels(image, QRect(0, 100, 400, 100)), 0);
    }
    // The context is restored while the view is still set. The view is a local of this test and
    // the document is used again in TearDown, so the document must give up its pointer before the
    // view goes.
    document->RestoreViewDC(dc.get(), &saved);
    document->SetViewWindow(nullptr);
}

TEST_F(FormInfoInForm, PrintingShowsTheNumberUnlessTheFormIsPrintedForFillingOut)
{
    LayOutFourPageForm();
    document->SetWorkingMode(1);
    FormInfoHost host = NewFormInfoHost(document.Get(), {1270, 1270, 5000, 2000});
    // The total of printing pages does not depend on the current page or repetition, so the
    // expected "10" needs neither to be set.
    Choose(host.info, kFormInfoTotalPrintingPages);
    QTemporaryDir dir;
    for (const BOOL fillOut : {FALSE, TRUE}) {
        SCOPED_TRACE(fillOut);
        document->SetFillOutMode(fillOut);
        const QString path = dir.filePath(fillOut ? QStringLiteral("out.pdf") : QStringLiteral("in.pdf"));
        {
            // The inner block ends the lives of the context and then the writer before pdftotext
            // reads the file, so the PDF is complete by then.
            QPdfWriter writer(path);
            writer.setResolution(600);
            auto dc = plat::DeviceContext::ForPrinter(&writer);
            ASSERT_GT(dc->StartDoc("form info"), 0);
            ASSERT_GT(dc->StartPage(), 0);
            dc->SetMapMode(plat::MM_ANISOTROPIC);
            // 1270 logical units map to 600 device pixels, one inch at the writer's 600 dots per
            // inch. The object's corner at 1270, 1270 therefore falls one inch in from the left
            // and the top.
            dc->SetWindowExt(1270, 1270);
            dc->SetViewportExt(600, 600);
            // Succeeds in both passes: leaving the number out on a form printed for filling out is
            // not an error, so only the words of the page tell the two apart.
            EXPECT_EQ(host.info->Draw(dc.get(), nullptr, 0, 0), S_OK);
            dc->EndPage();
            dc->EndDoc();
        }
        EXPECT_EQ(FormInfoPdfWords(path), fillOut ? "" : "10");
    }
}

TEST_F(FormInfoInForm, ExportInDesignModeGivesOnlyTheKindAndInFillInModeTheNumberAsText)
{
    LayOutFourPageForm();
    FormInfoHost host = NewFormInfoHost(document.Get(), {100, 100, 1100, 400});
    Choose(host.info, kFormInfoTotalPrintingPages);
    EXPECT_EQ(host.info->FillExportData(nullptr, 0, 0, 0), E_FAIL);

    auto design = plat::ComPtr<FormInfoExportRecorder>::Attach(new FormInfoExportRecorder);
    document->SetWorkingMode(0);
    ASSERT_EQ(host.info->FillExportData(design.Get(), 0, 0, 0), S_OK);
    // In design mode the object's id is the single put; no text or text format may follow it.
    ASSERT_EQ(design->puts.size(), 1u);
    EXPECT_EQ(design->puts[0].first, DISPID_EOD_ADDINSOBJECTID);
    EXPECT_EQ(design->puts[0].second.AsI4(), 8);

    auto filled = plat::ComPtr<FormInfoExportRecorder>::Attach(new FormInfoExportRecorder);
    document->SetWorkingMode(1);
    ASSERT_EQ(host.info->FillExportData(filled.Get(), 0, 0, 0), S_OK);
    // The sequence is checked as well as the ids. The RTF string comes last, and the lines below
    // rely on that when they take it from the back of puts.
    const std::vector<DISPID> expected{
        DISPID_EOD_ADDINSOBJECTID,  DISPID_EOD_TEXTBULLETS,      DISPID_EOD_TEXTCOLOR,      DISPID_EOD_TEXTHALIGN,
        DISPID_EOD_TEXTLINESPACING, DISPID_EOD_TEXTMARGINBOTTOM, DISPID_EOD_TEXTMARGINLEFT, DISPID_EOD_TEXTMARGINRIGHT,
        DISPID_EOD_TEXTMARGINTOP,   DISPID_EOD_TEXTMULTILINE,    DISPID_EOD_TEXTVALIGN,     DISPID_EOD_TEXTRTFSTRING,
    };
    EXPECT_EQ(filled->Order(), expected);
    // Exporting in fill-in mode also sets the host's text to the current number, as drawing does.
    EXPECT_EQ(host.PlainText(), "10");
    const std::string& rtf = filled->puts.back().second.AsStr();
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // string begins with the RTF signature.
    EXPECT_EQ(rtf.rfind("{\\rtf", 0), 0u);
    EXPECT_NE(rtf.find("10"), std::string::npos);
}

TEST_F(FormInfoInForm, TheRecordStoresTheFormatBlockThenCountAndChoiceAndLoadsBack)
{
    FormInfoHost host = NewFormInfoHost(document.Get(), {0, 0, 1000, 300});
    Choose(host.info, kFormInfoCurrentRecordSet, -7);
    TextFormat format;
    host.Text()->GetTextFormat(&format);
    format.hAlign = kTextAlignRight;
    host.Text()->SetTextFormat(&format);

    const std::vector<uint8_t> bytes = StoreFormInfo(host.info);
    // Length, format block, count and choice: 4 + 472 + 4 + 8 = 488 bytes. The offsets 476 and 480
    // below follow from the same sum, so a change to TextFormat's size breaks them together.
    ASSERT_EQ(bytes.size(), 4 + 472 + 4 + 8u);
    uint32_t length = 0, count = 0;
    int32_t kind[2] = {};
    std::memcpy(&length, bytes.data(), 4);
    std::memcpy(&count, bytes.data() + 476, 4);
    std::memcpy(kind, bytes.data() + 480, 8);
    EXPECT_EQ(length, 472u);
    // Compares every byte of the block, including parts of the format that this test did not set,
    // so the record must hold exactly what GetTextFormat gives.
    EXPECT_EQ(std::memcmp(bytes.data() + 4, &format, sizeof format), 0);
    EXPECT_EQ(count, 8u);
    EXPECT_EQ(kind[0], kFormInfoCurrentRecordSet);
    EXPECT_EQ(kind[1], -7);

    FormInfoHost loaded = NewFormInfoHost(document.Get(), {0, 0, 1000, 300});
    plat::MemoryStream stream(bytes);
    plat::Archive ar(stream, plat::Archive::Mode::Load);
    ASSERT_EQ(loaded.info->Serialize(&ar), S_OK);
    // Storing the loaded object again and comparing the bytes covers format and choice at once,
    // without a check for each field.
    EXPECT_EQ(StoreFormInfo(loaded.info), bytes);
}

TEST_F(FormInfoInForm, ALongerCountIsSkippedAndAnImpossibleOneFailsTheLoad)
{
    FormInfoHost host = NewFormInfoHost(document.Get(), {0, 0, 1000, 300});
    TextFormat format;
    host.Text()->GetTextFormat(&format);
    format.marginLeft = 77;

    // Twelve bytes: the first eight are the choice, the rest is skipped, the marker follows.
    {
        const std::vector<uint8_t> bytes = FormInfoRecordBytes(format, 12, {kFormInfoTotalRecordSets, 3, 99}, 0x5A5A);
        plat::MemoryStream stream(bytes);
        plat::Archive ar(stream, plat::Archive::Mode::Load);
        ASSERT_EQ(host.info->Serialize(&ar), S_OK);
        // The marker can be read only if the load has moved past all twelve counted bytes. Had it
        // stopped after the choice, this would give 99.
        EXPECT_EQ(ar.ReadInt32(), 0x5A5A);
        FormInfoKind kind;
        TextFormat loadedFormat;
        ASSERT_EQ(host.info->GetFormInfoAttributes(&kind, &loadedFormat), S_OK);
        EXPECT_EQ(kind.which, kFormInfoTotalRecordSets);
        EXPECT_EQ(kind.offset, 3);
        EXPECT_EQ(loadedFormat.marginLeft, 77);
    }
    // A count past the end: nothing changes, the error names the count's end.
    {
        // Differs from the 77 loaded in the block above, so a format taken over from the failing
        // record would show. Both blocks use the same host and must stay in this order.
        format.marginLeft = 5;
        const std::vector<uint8_t> bytes = FormInfoRecordBytes(format, 4000, {kFormInfoTotalFormPages, 1}, 0);
        plat::MemoryStream stream(bytes);
        plat::Archive ar(stream, plat::Archive::Mode::Load);
        // The count promises 4000 bytes, but only 12 follow: two words and the marker. The load
        // must throw before it touches the choice or the format.
        EXPECT_THROW(host.info->Serialize(&ar), plat::ArchiveException);
        FormInfoKind kind;
        TextFormat unchanged;
        host.info->GetFormInfoAttributes(&kind, &unchanged);
        EXPECT_EQ(kind.which, kFormInfoTotalRecordSets);
        EXPECT_EQ(unchanged.marginLeft, 77);
        plat::ComPtr<IErrorSource> source;
        ASSERT_EQ(host.info->QueryInterface(IID_IErrorSource, source.PutVoid()), S_OK);
        char* message = nullptr;
        int64_t offset = -1;
        source->GetLastErrorInfo(&message, &offset);
        EXPECT_NE(std::string(message).find("Form info record"), std::string::npos) << message;
        // 4 bytes of length, 472 of format and 4 of count make 480, the position just after the
        // count that cannot be met.
        EXPECT_EQ(offset, 480);
        // The message belongs to the caller and is task memory, so it is freed only after the last
        // check that reads it.
        plat::TaskMemFree(message);
    }
    // Without its host the object neither stores nor loads.
    auto bare = NewAddIn<IFormInfoAddIn>(IID_IFormInfoAddIn);
    plat::MemoryStream stream;
    plat::Archive ar(stream, plat::Archive::Mode::Store);
    EXPECT_EQ(bare->Serialize(&ar), E_FAIL);
    EXPECT_EQ(bare->GetFormInfoKind(nullptr), E_FAIL);
    EXPECT_EQ(stream.Length(), 0u);
}

TEST_F(FormInfoInForm, GeometryAnswersFromTheHostRectangle)
{
    FormInfoHost host = NewFormInfoHost(document.Get(), {100, 200, 1100, 700});
    plat::ComPtr<IRectStyle> rectStyle;
    host.object->QueryAddInInterface(IID_IRectStyle, rectStyle.PutVoid());
    ASSERT_TRUE(rectStyle);
    RectData data;
    // The data is read, changed in one field and written back, so the rest of the rectangle's
    // style stays as it was.
    rectStyle->GetRectData(&data);
    data.line.width = 100;
    rectStyle->SetRectData(&data);

    plat::Rect area;
    document->SetWorkingMode(1);
    ASSERT_EQ(host.info->GetInvalidateRect(&area), S_OK);
    // Half of 100 plus 1 is 51, taken off the left and top and added to the right and bottom: 100
    // - 51 = 49 and 1100 + 51 = 1151.
    EXPECT_EQ(area, plat::Rect(49, 149, 1151, 751)); // half the border + 1
    document->SetWorkingMode(0);
    ASSERT_EQ(host.info->GetInvalidateRect(&area), S_OK);
    // The margin of 51 is below the design mode minimum, so 80 applies: 100 - 80 = 20 and 1100 +
    // 80 = 1180.
    EXPECT_EQ(area, plat::Rect(20, 120, 1180, 780)); // at least 80 in design mode

    // The point 1, 101 lies 99 units to the left of the rectangle and 99 above it and still hits;
    // at x = -1 the distance is 101 and it misses.
    EXPECT_TRUE(host.info->HitTest(1, 101));
    EXPECT_FALSE(host.info->HitTest(-1, 101));
    // Here 300 is a width and not a position: the right edge becomes 100 + 300 = 400, while the
    // left edge and the height stay. The refused call after it must not alter that result.
    EXPECT_EQ(host.info->SetHandlePoint(-2000, 300, 0), S_OK);
    EXPECT_EQ(host.info->SetHandlePoint(7, 300, 300), E_FAIL);
    ASSERT_EQ(host.info->GetBoundingRect(&area), S_OK);
    EXPECT_EQ(area, plat::Rect(100, 200, 400, 700));
    EXPECT_EQ(host.info->IsCommandSupported(10), TRUE);
    EXPECT_EQ(host.info->IsCommandSupported(11), FALSE);
    EXPECT_EQ(host.info->InitNew(0, 0, 10, 10, nullptr), E_FAIL);
    EXPECT_EQ(host.info->DrawShadow(nullptr, nullptr, 0, 0), E_FAIL);

    auto bare = NewAddIn<IFormInfoAddIn>(IID_IFormInfoAddIn);
    EXPECT_EQ(bare->GetInvalidateRect(&area), E_FAIL);
    EXPECT_EQ(bare->GetBoundingRect(&area), E_FAIL);
}

TEST_F(FormInfoInForm, CopyTakesTheChoiceAndTextFormatOfAnotherFormInfoOnly)
{
    FormInfoHost source = NewFormInfoHost(document.Get(), {0, 0, 1000, 300});
    FormInfoHost target = NewFormInfoHost(document.Get(), {0, 0, 1000, 300});
    Choose(source.info, kFormInfoCurrentRecordSet, 12);
    TextFormat format;
    source.Text()->GetTextFormat(&format);
    // The alignment is held by the host's text object and the choice by the form info, so changing
    // both shows that CopyFrom carries over the two parts.
    format.vAlign = kTextAlignBottom;
    source.Text()->SetTextFormat(&format);

    EXPECT_EQ(target.info->CopyFrom(source.info), S_OK);
    FormInfoKind kind;
    TextFormat copied;
    target.info->GetFormInfoAttributes(&kind, &copied);
    EXPECT_EQ(kind.which, kFormInfoCurrentRecordSet);
    EXPECT_EQ(kind.offset, 12);
    EXPECT_EQ(copied.vAlign, kTextAlignBottom);

    // A server object without a host has nothing to give: the copy keeps what it had.
    auto bare = NewAddIn<IFormInfoAddIn>(IID_IFormInfoAddIn);
    // The copy reports success although nothing was taken over, so a caller cannot tell from the
    // result whether the source had a host.
    EXPECT_EQ(target.info->CopyFrom(bare.Get()), S_OK);
    target.info->GetFormInfoAttributes(&kind, &copied);
    EXPECT_EQ(kind.offset, 12);
    EXPECT_EQ(copied.vAlign, kTextAlignBottom);
}

} // namespace
