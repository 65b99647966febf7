// A bar code in Shapewell's external rectangle object on a form document: creation,
// conversion, records, field values, drawing and export through the real hosts.
#include "addins/oddments/tests/OddmentsTestSupport.h"

#include "addins/api/IAddInLibrary.h"
#include "addins/oddments/pages/CBarCodePage.h"
#include "common/api/VlxLists.h"
#include "export/api/IExportPDF.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/ITextObject.h"
#include "objects/api/TextFormat.h"
#include "objects/api/testing/RecordingExportSinks.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ByteStream.h"
#include "platform/com/ErrorSource.h"
#include "platform/com/TaskMemory.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/PropertySheet.h"

#include <QImage>
#include <QCoreApplication>
#include <QImageReader>
#include <QProcess>

#include <cstring>
#include <filesystem>

namespace {

// Members are built in the order they are declared and destroyed in reverse, so the add-in folder
// is in place before the document is made and stays until the document is gone. Keep that order
// when adding members.
class BarCodeInForm : public ::testing::Test {
protected:
    OddmentsInAddInFolder folder;
    plat::ComPtr<IFileComponent> document = NewFormDocument();
};

// Sets the data version the host reports as loaded with it.
void SetLoadedVersion(IObjComponent* host, int32_t version)
{
    // The version is the last four of the 68 bytes, at offset 64. The block is read first and
    // written back whole so that the other 64 bytes stay as the host had them.
    uint8_t core[68];
    ASSERT_EQ(host->GetCoreData(core), S_OK);
    std::memcpy(core + 64, &version, 4);
    ASSERT_EQ(host->SetCoreData(core), S_OK);
}

// Gives the add-in's own record without the host's around it; StoreHostRecord is used where the
// host's bytes count too.
std::vector<uint8_t> StoreAddIn(IBarCodeAddIn* barCode)
{
    plat::MemoryStream stream;
    plat::Archive ar(stream, plat::Archive::Mode::Store);
    EXPECT_EQ(barCode->Serialize(&ar), S_OK);
    // The archive is still open when the bytes are taken, so what it may hold back has to be
    // flushed to the stream first.
    ar.Flush();
    return stream.Bytes();
}

// The layout expected in the bytes follows from the version the host reports as loaded, so tests
// call SetLoadedVersion first. A record that ends too soon comes out as a plat::ArchiveException,
// not as a result code.
HRESULT LoadAddIn(IBarCodeAddIn* barCode, const std::vector<uint8_t>& bytes)
{
    plat::MemoryStream stream(bytes);
    plat::Archive ar(stream, plat::Archive::Mode::Load);
    return barCode->Serialize(&ar);
}

// A record as a file holds it: the text format block, the parameters in a block of
// paramsLength bytes, then the two texts.
std::vector<uint8_t> RecordBytes(const BarCodeParams& params, uint32_t paramsLength, const char* data, const char* text)
{
    plat::MemoryStream stream;
    plat::Archive ar(stream, plat::Archive::Mode::Store);
    TextFormat format;
    ar << static_cast<uint32_t>(sizeof(format));
    ar.Write(&format, sizeof(format));
    // Bytes beyond the parameters stay 0xEE, so a loader that failed to skip them would take them
    // for the length of the first text. The copy below is cut to the shorter of the two sizes and
    // cannot run past the block.
    std::vector<uint8_t> block(paramsLength, 0xEE);
    std::memcpy(block.data(), &params, std::min<size_t>(sizeof(params), paramsLength));
    ar << paramsLength;
    ar.Write(block.data(), block.size());
    ar.WriteString(data);
    ar.WriteString(text);
    ar.Flush();
    return stream.Bytes();
}

// Passes null for the text format, which GetBarCodeParams accepts when only the parameters are
// wanted.
BarCodeParams ParamsOf(IBarCodeAddIn* barCode)
{
    BarCodeParams params;
    EXPECT_EQ(barCode->GetBarCodeParams(&params, nullptr), S_OK);
    return params;
}

// Draws through the host's IDrawObject, so the host's part of the drawing is included, unlike in
// tests that call Draw on the add-in itself.
QImage Paint(IObjComponent* host, const plat::Rect& area)
{
    QImage canvas(area.Width(), area.Height(), QImage::Format_RGB32);
    canvas.fill(Qt::white);
    auto dc = plat::DeviceContext::ForImage(&canvas);
    // Puts the area's top-left corner on pixel 0,0, so an object that lies elsewhere on the page
    // still falls on the canvas.
    dc->SetWindowOrg(area.left, area.top);
    plat::ComPtr<IDrawObject> drawObject;
    host->QueryInterface(IID_IDrawObject, drawObject.PutVoid());
    drawObject->Draw(dc.get(), nullptr, 0, 0);
    return canvas;
}

} // namespace

TEST_F(BarCodeInForm, NewBarCodesFitTheirBarsIntoTheArea)
{
    // The bars do not simply scale with the area: twice the height, 2000 instead of 1000, gives
    // 1250 and not 1300.
    for (const auto& [height, barHeight] : {std::pair{1000, 650}, {2000, 1250}}) {
        BarCodeHost host = NewBarCodeHost(document.Get(), {100, 100, 3100, 100 + height});
        ASSERT_NE(host.barCode, nullptr);
        EXPECT_EQ(ParamsOf(host.barCode).barHeight, barHeight);
        EXPECT_STREQ(host.barCode->GetBarCodeData(), "123456");
        EXPECT_STREQ(host.barCode->GetHumanReadableText(), "123456");
        // A new object already reports the version of the newest layout, without anything having
        // been loaded.
        EXPECT_EQ(host.object->GetDataVersion(), 0x10001);
        // The host's border is switched off.
        RectBlock block;
        host.object.As<IRectStyle>(IID_IRectStyle)->GetRectBlock(&block);
        EXPECT_EQ(block.sides, 0u);
    }
}

TEST_F(BarCodeInForm, ConvertedObjectsGiveTheirHeightToTheBars)
{
    BarCodeHost host = NewBarCodeHost(document.Get(), {0, 0, 3000, 2000});
    // The bar height does not rise steadily with the source's height: 250 gives 250, yet 500 gives
    // only 200. The same host takes all three in turn, so each conversion must replace the height
    // the one before it left.
    for (const auto& [height, barHeight] : {std::pair{350, 150}, {250, 250}, {500, 200}}) {
        plat::ComPtr<IObjComponent> source;
        ASSERT_EQ(plat::com::CreateInstanceByProgId(ProgId_VlxRectObjCo, IID_IObjComponent, source.PutVoid()), S_OK);
        const plat::Rect area{0, 0, 1000, height};
        source.As<IRectStyle>(IID_IRectStyle)->SetRect(&area);
        EXPECT_EQ(host.barCode->InitFromObject(source.Get()), S_OK);
        EXPECT_EQ(ParamsOf(host.barCode).barHeight, barHeight) << height;
    }
}

TEST_F(BarCodeInForm, RecordsStoreTheNewestLayoutAndLoadEveryLayout)
{
    BarCodeHost host = NewBarCodeHost(document.Get(), {0, 0, 3000, 1000});
    BarCodeParams params = ParamsOf(host.barCode);
    // Values other than the defaults, so that a copy which ignored the record could not store the
    // same bytes.
    params.symbology = 16;
    params.pdfSecurity = 3;
    host.barCode->SetBarCodeParams(&params);
    const std::vector<uint8_t> stored = StoreAddIn(host.barCode);
    // A four-byte length and the 472-byte text format, a four-byte length and 40 bytes of
    // parameters, then each text as one length byte and its six characters: 534 bytes.
    ASSERT_EQ(stored.size(), 4 + 472 + 4 + 40 + 1 + 6 + 1 + 6u);

    BarCodeHost copy = NewBarCodeHost(document.Get(), {0, 0, 3000, 1000});
    // Tells the add-in which layout to expect; 0x10001 is the newest, and the old record further
    // down is loaded under 0x10000.
    SetLoadedVersion(copy.object.Get(), 0x10001);
    ASSERT_EQ(LoadAddIn(copy.barCode, stored), S_OK);
    // Storing again must give the same bytes, which covers fields that have no check of their own
    // here.
    EXPECT_EQ(StoreAddIn(copy.barCode), stored);

    // A longer parameter block: 40 bytes are taken, the rest skipped.
    params.symbology = 12;
    // If the last 8 of the 48 bytes were not skipped, the texts would be read from the filler and
    // the checks on them would fail.
    ASSERT_EQ(LoadAddIn(copy.barCode, RecordBytes(params, 48, "data", "text")), S_OK);
    EXPECT_EQ(ParamsOf(copy.barCode).symbology, 12);
    EXPECT_STREQ(copy.barCode->GetBarCodeData(), "data");
    EXPECT_STREQ(copy.barCode->GetHumanReadableText(), "text");

    // An old record: 84 bytes mapped, saved again in the new layout.
    BarCodeHost old = NewBarCodeHost(document.Get(), {0, 0, 3000, 1000});
    SetLoadedVersion(old.object.Get(), 0x10000);
    // The old layout is 21 four-byte integers, so index 16 lies at offset 64 and index 20 at
    // offset 80.
    int32_t record[21] = {};
    record[0] = 9;   // symbology
    record[3] = 30;  // bar width
    record[4] = 900; // bar height
    record[16] = 5;  // offset 64: supplement
    record[20] = 1;  // offset 80: fill-in field
    plat::MemoryStream oldStream;
    {
        plat::Archive ar(oldStream, plat::Archive::Mode::Store);
        // Written bare: the old layout has neither a length before the parameters nor a text
        // format block in front of them.
        ar.Write(record, sizeof(record));
        ar.WriteString("A1B");
        ar.WriteString("hr");
        ar.Flush();
    }
    ASSERT_EQ(LoadAddIn(old.barCode, oldStream.Bytes()), S_OK);
    const BarCodeParams mapped = ParamsOf(old.barCode);
    EXPECT_EQ(mapped.symbology, 9);
    EXPECT_EQ(mapped.barWidth, 30);
    EXPECT_EQ(mapped.barHeight, 900);
    EXPECT_EQ(mapped.supplement, 5);
    EXPECT_EQ(mapped.fillInField, 1);
    // The old record is saved with the text format and the 40-byte block it never had, followed by
    // texts of three and two characters.
    EXPECT_EQ(StoreAddIn(old.barCode).size(), 4 + 472 + 4 + 40 + 1 + 3 + 1 + 2u);
}

TEST_F(BarCodeInForm, TruncatedRecordsChangeNothing)
{
    BarCodeHost host = NewBarCodeHost(document.Get(), {0, 0, 3000, 1000});
    SetLoadedVersion(host.object.Get(), 0x10001);
    BarCodeParams params;
    params.symbology = 3;
    std::vector<uint8_t> bytes = RecordBytes(params, 40, "data", "text");
    // Cuts into the last text, so the format, the parameters and the first text can still be read
    // in full. A loader that stored each part as it read it would leave the object half changed.
    bytes.resize(bytes.size() - 3);
    EXPECT_THROW(LoadAddIn(host.barCode, bytes), plat::ArchiveException);
    // Still the default symbology 5 and not the record's 3.
    EXPECT_EQ(ParamsOf(host.barCode).symbology, 5);
    EXPECT_STREQ(host.barCode->GetBarCodeData(), "123456");
    // The object says why, and where.
    plat::ComPtr<IErrorSource> errors;
    ASSERT_EQ(host.barCode->QueryInterface(IID_IErrorSource, errors.PutVoid()), S_OK);
    char* message = nullptr;
    int64_t offset = 0;
    ASSERT_EQ(errors->GetLastErrorInfo(&message, &offset), S_OK);
    // rfind with position 0 looks only at the start, so this tests that the message begins with
    // the prefix.
    EXPECT_EQ(std::string(message).rfind("Bar code record: ", 0), 0u) << message;
    // The failure lies past the text format block and its length, which end at byte 476.
    EXPECT_GT(offset, 4 + 472);
    // The message is handed over to the caller, who frees it; this holds for the empty message at
    // the end as well.
    plat::TaskMemFree(message);
    // A good record clears it.
    ASSERT_EQ(LoadAddIn(host.barCode, RecordBytes(params, 40, "data", "text")), S_OK);
    ASSERT_EQ(errors->GetLastErrorInfo(&message, &offset), S_OK);
    EXPECT_STREQ(message, "");
    // An offset of -1 together with an empty message means there is no error to report.
    EXPECT_EQ(offset, -1);
    plat::TaskMemFree(message);
}

TEST_F(BarCodeInForm, OutOfRangeValuesDrawNothingAndStayAsLoaded)
{
    BarCodeHost host = NewBarCodeHost(document.Get(), {0, 0, 3000, 1000});
    const plat::Rect area{0, 0, 600, 200};
    // The plus turns each lambda into a plain function pointer; without it the three would have
    // different types and could not share one list. 28 and 4 are the first values above the ranges
    // 1 to 27 and 0 to 3.
    for (auto change : {+[](BarCodeParams& p) { p.symbology = 28; }, +[](BarCodeParams& p) { p.rotation = 4; },
                        +[](BarCodeParams& p) { p.barWidth = 0; }}) {
        BarCodeParams params;
        change(params);
        SetLoadedVersion(host.object.Get(), 0x10001);
        // Loading succeeds with the bad value and only drawing refuses it, so opening and saving
        // such a document does not alter it.
        ASSERT_EQ(LoadAddIn(host.barCode, RecordBytes(params, 40, "123", "123")), S_OK);
        QImage canvas(600, 200, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        auto dc = plat::DeviceContext::ForImage(&canvas);
        EXPECT_EQ(host.barCode->Draw(dc.get(), &area, 0, 0), E_FAIL);
        const BarCodeParams kept = ParamsOf(host.barCode);
        // Compares the whole structure, so a value that was clamped or reset on loading would
        // show.
        EXPECT_EQ(std::memcmp(&kept, &params, sizeof(params)), 0);
    }
}

TEST_F(BarCodeInForm, DrawsItsBarsInTheRectangleAndGreyedInFillOutMode)
{
    const plat::Rect area{0, 0, 3000, 1000};
    BarCodeHost host = NewBarCodeHost(document.Get(), area);
    const QImage design = Paint(host.object.Get(), area);
    // Counts black pixels along row 500, halfway down the area, where a horizontal line crosses
    // the bars.
    int black = 0;
    for (int x = 0; x < design.width(); ++x)
        if ((design.pixel(x, 500) & 0xFFFFFF) == 0) ++black;
    EXPECT_GT(black, 100);

    // The greyed drawing is tested with both the working mode and the fill-out mode switched on.
    document->SetWorkingMode(1);
    document->SetFillOutMode(TRUE);
    const QImage fillOut = Paint(host.object.Get(), area);
    int grey = 0;
    for (int x = 0; x < fillOut.width(); ++x) {
        const QRgb pixel = fillOut.pixel(x, 500) & 0xFFFFFF;
        EXPECT_NE(pixel, 0u);
        if (pixel == 0xC0C0C0) ++grey;
    }
    // As many grey pixels as there were black ones: only the colour changes, while the bars keep
    // their places and widths.
    EXPECT_EQ(grey, black);
}

TEST_F(BarCodeInForm, ExportWritesAPictureTheFilterCanEmbed)
{
    // At 1270 units to the inch the area is 4 by 1.5 inches, which at 600 dpi makes the 2400 by
    // 900 pixels expected below.
    BarCodeHost host = NewBarCodeHost(document.Get(), {0, 0, 5080, 1905});
    auto sinks = exporttest::RecordingExportSinks::Create({false, false, true});
    // Names the extra properties the sink should note with each call; the checks below read them
    // with at(), which throws when one is absent.
    sinks->AlsoRead({DISPID_EOD_ADDINSOBJECTID, DISPID_EOD_IMAGEWIDTH, DISPID_EOD_IMAGEHEIGHT, DISPID_EOD_IMAGESTYLE});
    plat::ComPtr<IDrawObject> drawObject = host.object.As<IDrawObject>(IID_IDrawObject);
    ASSERT_EQ(drawObject->Export(sinks.Get(), 0, 0, 0), S_OK);
    const auto calls = sinks->CallsTo(exporttest::ExportSink::Pdf);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].properties.at(DISPID_EOD_ADDINSOBJECTID).AsI4(), 1);
    EXPECT_EQ(calls[0].properties.at(DISPID_EOD_IMAGEWIDTH).AsI4(), 5080);
    EXPECT_EQ(calls[0].properties.at(DISPID_EOD_IMAGEHEIGHT).AsI4(), 1905);
    ASSERT_EQ(sinks->ImageFileNames().size(), 1u);
    const QString file = QString::fromStdString(sinks->ImageFileNames()[0].path);
    QImageReader reader(file);
    EXPECT_EQ(reader.format(), "bmp");
    const QImage picture = reader.read();
    // At 600 dpi, in the bars' colour on white.
    EXPECT_EQ(picture.size(), QSize(2400, 900));
    EXPECT_EQ(picture.colorTable(), QList<QRgb>({qRgb(255, 255, 255), qRgb(0, 0, 0)}));
    // The file is read raw as well, because the bit depth of the loaded image is the reader's
    // affair while the filter works on the file. In a BMP the bits per pixel stand at offset 28,
    // 14 bytes into the header that follows the 14-byte file header.
    QFile raw(file);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    ASSERT_GT(bytes.size(), 30);
    EXPECT_EQ(bytes.left(2), "BM");
    EXPECT_EQ(static_cast<uint8_t>(bytes[28]), 1); // bits per pixel

    TextFormat blue;
    // The colour has blue in its high byte, so 0xC00000 is a blue of 192 and comes back as qRgb(0,
    // 0, 192).
    blue.textColour = 0xC00000;
    plat::ComPtr<ITextObject> text;
    // Asks the host for an interface of the add-in it holds, since the text format belongs to the
    // bar code and not to the rectangle.
    host.object->QueryAddInInterface(IID_ITextObject, text.PutVoid());
    ASSERT_TRUE(text);
    text->SetTextFormat(&blue);
    ASSERT_EQ(drawObject->Export(sinks.Get(), 0, 0, 0), S_OK);
    // The sink keeps the names from both exports, so the second picture is at index 1.
    ASSERT_EQ(sinks->ImageFileNames().size(), 2u);
    const QImage bluePicture(QString::fromStdString(sinks->ImageFileNames()[1].path));
    EXPECT_EQ(bluePicture.colorTable(), QList<QRgb>({qRgb(255, 255, 255), qRgb(0, 0, 192)}));
}

TEST_F(BarCodeInForm, ExportWithoutASymbolLeavesNothingForThePdfFilter)
{
    BarCodeHost host = NewBarCodeHost(document.Get(), {0, 0, 5080, 1905});
    BarCodeParams params = ParamsOf(host.barCode);
    params.symbology = 3; // EAN-13 cannot take the letters below
    host.barCode->SetBarCodeParams(&params);
    SetLoadedVersion(host.object.Get(), 0x10001);
    // The letters come in through a record, which loads although the symbology cannot encode them.
    ASSERT_EQ(LoadAddIn(host.barCode, RecordBytes(params, 40, "ABCDEFGHIJKL", "x")), S_OK);
    auto sinks = exporttest::RecordingExportSinks::Create({false, false, true});
    plat::ComPtr<IDrawObject> drawObject = host.object.As<IDrawObject>(IID_IDrawObject);
    // Export still reports success, so one bar code that cannot be drawn does not fail the export;
    // the filter is simply not called.
    ASSERT_EQ(drawObject->Export(sinks.Get(), 0, 0, 0), S_OK);
    EXPECT_TRUE(sinks->CallsTo(exporttest::ExportSink::Pdf).empty());
}

TEST_F(BarCodeInForm, CopiesTakeTheRecordTheTextsAndTheTextFormat)
{
    BarCodeHost source = NewBarCodeHost(document.Get(), {0, 0, 3000, 1000});
    BarCodeParams params;
    params.symbology = 8;
    params.rotation = 2;
    source.barCode->SetBarCodeParams(&params);
    TextFormat format;
    format.textColour = 0x123456;
    plat::ComPtr<ITextObject> sourceText;
    source.object->QueryAddInInterface(IID_ITextObject, sourceText.PutVoid());
    ASSERT_TRUE(sourceText);
    sourceText->SetTextFormat(&format);

    BarCodeHost copy = NewBarCodeHost(document.Get(), {0, 0, 3000, 1000});
    ASSERT_EQ(copy.barCode->CopyFrom(source.barCode), S_OK);
    TextFormat copied;
    BarCodeParams copiedParams;
    // The second argument is a plain byte buffer that receives the text format, so it has to be as
    // large as a TextFormat.
    ASSERT_EQ(copy.barCode->GetBarCodeParams(&copiedParams, reinterpret_cast<uint8_t*>(&copied)), S_OK);
    EXPECT_EQ(copiedParams.symbology, 8);
    EXPECT_EQ(copiedParams.rotation, 2);
    EXPECT_EQ(copied.textColour, 0x123456u);
    // An add-in of another kind is refused with E_FAIL, as null is on the next line.
    auto combOnly = NewAddIn<IComboTextAddIn>(IID_IComboTextAddIn);
    EXPECT_EQ(copy.barCode->CopyFrom(combOnly.Get()), E_FAIL);
    EXPECT_EQ(copy.barCode->CopyFrom(nullptr), E_FAIL);
}

TEST_F(BarCodeInForm, HitsInsideTheHostRectangleOnly)
{
    BarCodeHost host = NewBarCodeHost(document.Get(), {100, 200, 600, 700});
    // Narrower than the new symbol's frame, as a resize leaves it.
    const plat::Rect frame{100, 200, 600, 700};
    host.object.As<IRectStyle>(IID_IRectStyle)->SetRect(&frame);
    EXPECT_TRUE(host.barCode->HitTest(100, 200));
    // The left and top edges belong to the rectangle and the right and bottom ones do not: x = 599
    // hits and x = 600 misses.
    EXPECT_TRUE(host.barCode->HitTest(599, 699));
    EXPECT_FALSE(host.barCode->HitTest(600, 300));
    EXPECT_FALSE(host.barCode->HitTest(99, 300));
    // Without a host there is no rectangle to test or draw in, and the calls must fail before they
    // use the null device context or archive.
    auto unhosted = NewAddIn<IBarCodeAddIn>(IID_IBarCodeAddIn);
    EXPECT_FALSE(unhosted->HitTest(0, 0));
    EXPECT_EQ(unhosted->Draw(nullptr, nullptr, 0, 0), E_FAIL);
    EXPECT_EQ(unhosted->Serialize(nullptr), E_FAIL);
}

TEST_F(BarCodeInForm, FillInFieldsShowTheirAreaInDesignAndTheirValueWhenFilledIn)
{
    const plat::Rect area{0, 0, 3000, 1000};
    BarCodeHost host = NewBarCodeHost(document.Get(), area);
    BarCodeParams params;
    host.barCode->GetBarCodeParams(&params, nullptr);
    params.fillInField = 1;
    host.barCode->SetBarCodeParams(&params);
    document->SetHighlightFillAreas(TRUE);
    // Given with red in the low byte, so 0x00FFFF is yellow and appears as 0xFFFF00 in the image's
    // red-first order.
    document->SetHighlightColor(0x00FFFF);
    QImage canvas(3000, 1000, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        auto dc = plat::DeviceContext::ForImage(&canvas);
        // S_FALSE says that no symbol was drawn, which is neither success nor the E_FAIL of values
        // out of range.
        EXPECT_EQ(host.barCode->Draw(dc.get(), &area, 0, 0), S_FALSE);
    }
    // Only the highlight: no bar anywhere.
    EXPECT_EQ(canvas.pixel(1500, 500) & 0xFFFFFF, 0xFFFF00u);
    EXPECT_EQ(canvas.pixel(100, 100) & 0xFFFFFF, 0xFFFF00u);
    // Filled in with an empty value: nothing is drawn.
    document->SetWorkingMode(1);
    auto dc = plat::DeviceContext::ForImage(&canvas);
    EXPECT_EQ(host.barCode->Draw(dc.get(), &area, 0, 0), S_FALSE);
    // In this mode the data is the field's value, which is empty, and no longer the 123456 a new
    // bar code starts with.
    EXPECT_STREQ(host.barCode->GetBarCodeData(), "");
}

TEST_F(BarCodeInForm, PrintPathDrawsTheSameSymbol)
{
    const plat::Rect area{0, 0, 3000, 1000};
    BarCodeHost host = NewBarCodeHost(document.Get(), area);
    QImage screen(3000, 1000, QImage::Format_RGB32), print(3000, 1000, QImage::Format_RGB32);
    screen.fill(Qt::white);
    print.fill(Qt::white);
    {
        // The device context lives in a block of its own so that it is finished with the image
        // before the two pictures are compared.
        auto dc = plat::DeviceContext::ForImage(&screen);
        ASSERT_EQ(host.barCode->Draw(dc.get(), nullptr, 0, 0), S_OK);
    }
    {
        auto dc = plat::DeviceContext::ForImage(&print);
        // DrawAt is the path taken for paper; with a null clip it must give the same pixels as
        // Draw does here.
        ASSERT_EQ(host.barCode->DrawAt(dc.get(), nullptr, 0, 0), S_OK);
    }
    EXPECT_EQ(screen, print);
    // Outside the clip: nothing, and no failure.
    const plat::Rect elsewhere{5000, 5000, 6000, 6000};
    auto dc = plat::DeviceContext::ForImage(&print);
    EXPECT_EQ(host.barCode->DrawAt(dc.get(), &elsewhere, 0, 0), S_OK);
}

namespace {
// Carries the record file's path to the second process. Its presence is also what makes the
// loading test run instead of being skipped.
constexpr const char* kRecordFileVariable = "VLX_BARCODE_HOST_RECORD";
} // namespace

TEST_F(BarCodeInForm, AHostRecordLoadsIntoANewHostAndSavesEveryByteAgain)
{
    BarCodeHost host = NewBarCodeHost(document.Get(), {100, 100, 3100, 1100});
    BarCodeParams params;
    host.barCode->GetBarCodeParams(&params, nullptr);
    // Values a new bar code does not have, so that a host which dropped the add-in's record could
    // not pass.
    params.symbology = 22;
    params.textPosition = 6;
    host.barCode->SetBarCodeParams(&params);
    const std::vector<uint8_t> saved = StoreHostRecord(host.object.Get());
    const plat::ComPtr<IObjComponent> loaded = LoadHostRecord(document.Get(), ProgId_VlxExternalRectObjCo, saved);
    ASSERT_TRUE(loaded);
    IUnknown* addIn = nullptr;
    loaded.As<IExternalObject>(IID_IExternalObject)->GetAddIn(&addIn);
    ASSERT_NE(addIn, nullptr);
    BarCodeParams reloaded;
    // The pointer is cast without QueryInterface, so it must be the IUnknown that IBarCodeAddIn
    // itself derives from.
    static_cast<IBarCodeAddIn*>(addIn)->GetBarCodeParams(&reloaded, nullptr);
    EXPECT_EQ(reloaded.symbology, 22);
    EXPECT_EQ(reloaded.textPosition, 6);
    // Takes in the host's bytes and the add-in's together, so a field lost or reordered by either
    // one shows here.
    EXPECT_EQ(StoreHostRecord(loaded.Get()), saved);
}

TEST_F(BarCodeInForm, PicturesGoOnlyToAnAbsolutePathInAnExistingFolder)
{
    BarCodeHost host = NewBarCodeHost(document.Get(), {0, 0, 5080, 1905});
    plat::ComPtr<IDrawObject> drawObject = host.object.As<IDrawObject>(IID_IDrawObject);
    // One relative folder and one absolute folder that was never made; both must be turned down.
    for (const std::filesystem::path& folder :
         {std::filesystem::path("."), std::filesystem::path(vlxtest::MakeTempDir()) / "missing"}) {
        auto sinks = exporttest::RecordingExportSinks::Create({false, false, true});
        sinks->SetImageFolder(folder);
        ASSERT_EQ(drawObject->Export(sinks.Get(), 0, 0, 0), S_OK);
        EXPECT_TRUE(sinks->CallsTo(exporttest::ExportSink::Pdf).empty()) << folder;
        // The name was asked for once, so the export got as far as having a path and then wrote no
        // file to it.
        ASSERT_EQ(sinks->ImageFileNames().size(), 1u);
        EXPECT_FALSE(std::filesystem::exists(sinks->ImageFileNames()[0].path));
    }
}

// Run by the test below in a second process: loads the record it was given into a new host
// and writes what that host saves next to it.
TEST_F(BarCodeInForm, LoadsARecordOfAnotherProcess)
{
    const char* path = std::getenv(kRecordFileVariable);
    // In an ordinary run there is no record to load, so the test is skipped and does not count as
    // failed.
    if (!path) GTEST_SKIP() << "run by AHostRecordKeepsEveryByteInASecondProcess";
    const plat::ComPtr<IObjComponent> loaded = LoadHostRecord(document.Get(), ProgId_VlxExternalRectObjCo, vlxtest::ReadFileBytes(path));
    ASSERT_TRUE(loaded);
    // The parent looks for exactly this name, so the suffix has to agree in both tests.
    vlxtest::WriteFileBytes(std::string(path) + ".again", StoreHostRecord(loaded.Get()));
}

TEST_F(BarCodeInForm, AHostRecordKeepsEveryByteInASecondProcess)
{
    BarCodeHost host = NewBarCodeHost(document.Get(), {100, 100, 3100, 1100});
    BarCodeParams params;
    host.barCode->GetBarCodeParams(&params, nullptr);
    // The highest symbology and the highest rotation, neither of them a default.
    params.symbology = 27;
    params.rotation = 3;
    host.barCode->SetBarCodeParams(&params);
    const std::vector<uint8_t> saved = StoreHostRecord(host.object.Get());
    const std::string path = vlxtest::MakeTempDir() + "/barcode-host.rec";
    vlxtest::WriteFileBytes(path, saved);
    QProcess child;
    // Starts from this process's own environment, so the child keeps whatever settings the tests
    // already run under.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(kRecordFileVariable, QString::fromStdString(path));
    child.setProcessEnvironment(environment);
    // Runs this same executable with a filter for one test. The name is plain text here: if the
    // test is renamed, the filter matches nothing and no file is written.
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=BarCodeInForm.LoadsARecordOfAnotherProcess")});
    ASSERT_TRUE(child.waitForFinished(120000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
    // The exit code alone is not enough, since a skipped test also ends with 0; the bytes prove
    // that the record was really loaded and saved.
    EXPECT_EQ(vlxtest::ReadFileBytes(path + ".again"), saved);
}

TEST_F(BarCodeInForm, ThePdfFilterEmbedsTheExportedPicture)
{
    // Off the page's corner but again 5080 by 1905 units in size, so the picture is the same 2400
    // by 900 pixels.
    BarCodeHost host = NewBarCodeHost(document.Get(), {500, 500, 5580, 2405});
    plat::ComPtr<IExportPDF> pdf;
    ASSERT_EQ(plat::com::CreateInstanceByProgId(kExportPDFVersionIndependentProgId, IID_IExportPDF, pdf.PutVoid()),
              S_OK);
    const std::string path = vlxtest::MakeTempDir() + "/barcode.pdf";
    LONG result = 0;
    pdf->SetFileName(path.c_str());
    ASSERT_EQ(pdf->StartExportDoc(&result), S_OK);
    // At 1270 units to the inch the page is 11 inches high and 8.5 wide. The size and the page
    // number are set before the page is started.
    pdf->SetPageHeight(13970);
    pdf->SetPageWidth(10795);
    pdf->SetTotalPages(1);
    pdf->SetCurrentPage(1);
    ASSERT_EQ(pdf->StartExportPage(&result), S_OK);
    plat::ComPtr<IDrawObject> drawObject = host.object.As<IDrawObject>(IID_IDrawObject);
    ASSERT_EQ(drawObject->Export(pdf.Get(), 0, 0, 0), S_OK);
    ASSERT_EQ(pdf->EndExportPage(&result), S_OK);
    ASSERT_EQ(pdf->EndExportDoc(&result), S_OK);
    const std::vector<uint8_t> bytes = vlxtest::ReadFileBytes(path);
    // The PDF is searched as plain bytes, which works because the image's dictionary stands in the
    // file as readable text.
    const std::string text(bytes.begin(), bytes.end());
    EXPECT_NE(text.find("/Subtype /Image"), std::string::npos);
    EXPECT_NE(text.find("/Width 2400"), std::string::npos);
    EXPECT_NE(text.find("/Height 900"), std::string::npos);
    // The line end belongs to the pattern, so that a 1 followed by further digits does not match.
    EXPECT_NE(text.find("/BitsPerComponent 1\r\n"), std::string::npos) << "the picture's bits were widened";
}

namespace {

// Counts pure red pixels, the colour of the mark put on a symbol that is cut off. The bars must
// therefore be in another colour for the count to mean anything.
int CutOffMarks(const QImage& image)
{
    int marks = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) marks += (image.pixel(x, y) & 0xFFFFFF) == 0xFF0000u;
    return marks;
}

// Has the external program zbarimg read the picture from a PNG file. If the program cannot be
// started the result is an empty string, so the comparison in the test fails instead of passing
// unnoticed.
std::string Decoded(const QImage& picture)
{
    const QString file = QString::fromStdString(vlxtest::MakeTempDir()) + "/printed.png";
    picture.save(file);
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), file});
    zbar.waitForFinished(30000);
    return zbar.readAllStandardOutput().trimmed().toStdString();
}

} // namespace

// The default Code 39 is about 2 inches wide: a frame resized to 1.4 inches cuts it off.
TEST_F(BarCodeInForm, ASymbolCutOffByItsFrameIsMarkedInTheDesignerButNotOnPaper)
{
    // 1.4 inches at 1270 units to the inch is 1778.
    const plat::Rect narrow{0, 0, 1778, 1000};
    BarCodeHost cut = NewBarCodeHost(document.Get(), narrow);
    EXPECT_FALSE(cut.barCode->IsSymbolCutOff()) << "made new in a frame it does not fit";
    // Making the bar code widened its frame to fit; setting the rectangle directly puts the narrow
    // one back, with no fitting afterwards.
    cut.object.As<IRectStyle>(IID_IRectStyle)->SetRect(&narrow);
    EXPECT_TRUE(cut.barCode->IsSymbolCutOff());
    EXPECT_GT(CutOffMarks(Paint(cut.object.Get(), narrow)), 100);
    QImage paper(narrow.Width(), narrow.Height(), QImage::Format_RGB32);
    paper.fill(Qt::white);
    {
        auto dc = plat::DeviceContext::ForImage(&paper);
        // Printing goes through DrawAt and the designer through Draw, and only the designer may
        // show the marks.
        ASSERT_EQ(cut.barCode->DrawAt(dc.get(), nullptr, 0, 0), S_OK);
    }
    EXPECT_EQ(CutOffMarks(paper), 0);

    const plat::Rect wide{0, 0, 4400, 1000};
    BarCodeHost whole = NewBarCodeHost(document.Get(), wide);
    EXPECT_EQ(CutOffMarks(Paint(whole.object.Get(), wide)), 0);
    EXPECT_FALSE(whole.barCode->IsSymbolCutOff());
    // Turned a quarter, the same symbol stands in a frame as tall as the wide one is wide.
    const plat::Rect tall{0, 0, 1778, 4400};
    // As narrow as the frame that cut the symbol off, but 4400 high: after a quarter turn the
    // symbol's length runs along the height.
    BarCodeHost turned = NewBarCodeHost(document.Get(), tall);
    BarCodeParams params = ParamsOf(turned.barCode);
    params.rotation = 1;
    turned.barCode->SetBarCodeParams(&params);
    EXPECT_EQ(CutOffMarks(Paint(turned.object.Get(), tall)), 0);
}

// A frame that holds the default Code 39 with little room to spare.
TEST_F(BarCodeInForm, APrintedSymbolItsFrameHoldsDecodes)
{
    const plat::Rect area{0, 0, 3200, 1600};
    BarCodeHost host = NewBarCodeHost(document.Get(), area);
    EXPECT_EQ(CutOffMarks(Paint(host.object.Get(), area)), 0);
    plat::ComPtr<IDrawObject> drawObject;
    host.object->QueryInterface(IID_IDrawObject, drawObject.PutVoid());
    // From a coarse screen to a fine printer: each resolution rounds the bar widths differently,
    // and the symbol must stay readable at all of them.
    for (int dpi : {96, 150, 300, 600}) {
        SCOPED_TRACE(dpi);
        // Whole-number division rounds down and the added pixel makes up for it: at 96 dpi, 3200
        // units are 241.9 pixels, which gives 241 + 1 = 242.
        QImage paper(area.Width() * dpi / 1270 + 1, area.Height() * dpi / 1270 + 1, QImage::Format_RGB32);
        paper.fill(Qt::white);
        {
            auto dc = plat::DeviceContext::ForImage(&paper);
            dc->SetMapMode(plat::MM_ANISOTROPIC);
            // 1270 units, one inch, are mapped to dpi pixels, so the object is printed at its real
            // size.
            dc->SetWindowExt(1270, 1270);
            dc->SetViewportExt(dpi, dpi);
            drawObject->Print(dc.get(), nullptr, 0, 0);
        }
        EXPECT_EQ(Decoded(paper), "123456");
    }
}

// Bars made taller, another symbology or longer data taken from the bar code page would be
// cut off by the frame they had: the frame grows to hold them, as a new one's does, from its
// top-left corner. A symbol that still fits leaves its frame as it is.
TEST_F(BarCodeInForm, APageChangeGrowsTheFrameToHoldTheSymbol)
{
    document->SetUnit(0); // centimetres: 500 units each
    struct Change {
        const char* what;
        // In the document's unit, so 1.2 cm is 600 units, the bar height set before the page
        // opens. The rows with 1.2 thus change only the symbology or the data.
        double heightCm;
        int32_t symbology;
        const char* data;
        bool grows;
    };
    const Change changes[] = {
        {"taller bars", 3.0, 21, "123456", true},
        {"Code 39 instead of Code 128", 1.2, 5, "123456", true},
        {"longer data", 1.2, 21, "12345678901234", true},
        {"shorter bars", 1.0, 21, "123456", false},
    };
    // 4 by 2 cm. Bars of 3 cm cannot fit into it, while bars of 1 cm can.
    const plat::Rect frame{500, 500, 2500, 1500};
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        BarCodeHost host = NewBarCodeHost(document.Get(), frame);
        auto style = host.object.As<IRectStyle>(IID_IRectStyle);
        BarCodeParams params = ParamsOf(host.barCode);
        params.symbology = 21;
        params.barHeight = 600;
        host.barCode->SetBarCodeParams(&params);
        // Set last, because making the bar code may have given it a larger frame; each change has
        // to start from the same rectangle.
        style->SetRect(&frame);
        // Without this the test could not tell growth caused by the page from a frame that was too
        // small to begin with.
        ASSERT_FALSE(host.barCode->IsSymbolCutOff());

        // The page the library fills for the sheet, changed as a user would.
        plat::ComPtr<IAddInLibrary> library;
        ASSERT_EQ(host.barCode->QueryInterface(IID_IAddInLibrary, library.PutVoid()), S_OK);
        plat::CPropertySheet sheet;
        VlxPtrList selection{static_cast<IUnknown*>(host.barCode)};
        ASSERT_EQ(library->AddPropertyPages(1, &sheet, &selection), S_OK);
        ASSERT_EQ(sheet.GetPageCount(), 1);
        auto& page = *static_cast<CBarCodePage*>(sheet.GetPage(0));
        page.m_record.symbology = change.symbology;
        page.m_heightDisplay = change.heightCm;
        // The page keeps the encoded data and the readable text apart, so both are changed
        // together.
        page.m_data = page.m_humanReadable = change.data;
        ASSERT_EQ(host.barCode->ApplyPropertyPages(&sheet), S_OK);
        // The page leaves the sheet only after it has been applied, since ApplyPropertyPages takes
        // its values from the sheet's pages.
        sheet.RemovePage(&page);

        plat::Rect now;
        ASSERT_EQ(style->GetRect(&now), S_OK);
        EXPECT_FALSE(host.barCode->IsSymbolCutOff());
        EXPECT_EQ(now.TopLeft(), frame.TopLeft());
        // Neither side may shrink, not even for the shorter bars, where the last check wants the
        // rectangle unchanged.
        EXPECT_GE(now.Width(), frame.Width());
        EXPECT_GE(now.Height(), frame.Height());
        EXPECT_EQ(now != frame, change.grows) << now.Width() << " x " << now.Height();
    }
}
