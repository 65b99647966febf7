// A date in Shapewell's external rectangle object on a form document: creation, its stored
// record, geometry, drawing and export through the real hosts.
#include "addins/oddments/tests/DateTestSupport.h"
#include "addins/oddments/tests/KeptPictures.h"

#include "objects/api/ITextObject.h"
#include "objects/api/ObjectBlocks.h"
#include "objects/api/RectBlocks.h"
#include "objects/api/TextFormat.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ByteStream.h"
#include "platform/com/ErrorSource.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/tests/RunTool.h"

#include <QImage>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Tests a date add-in living in a host object on a form document. The tests create the host, bind
// it to a date column where a value is needed, switch the document to working mode 1 and set the
// field's value; the date then shows that value through its picture. The results are read as
// displayed text, stored bytes, export records, pixels or a printed PDF. Working mode 0 is design
// mode, in which no value is drawn or exported, so the mode has to be set before anything that
// depends on the value. Dates created without a host show which calls fail.
class DateInForm : public ::testing::Test {
protected:
    OddmentsInAddInFolder folder;
    plat::ComPtr<IFileComponent> document = NewFormDocument();
};

// The archive is still open when the bytes are taken, so the flush has to hand over whatever it
// still buffers. The result check is an EXPECT because gtest's ASSERT macros cannot be used in a
// function that returns a value.
std::vector<uint8_t> StoreDate(IDateAddIn* date)
{
    plat::MemoryStream stream;
    plat::Archive ar(stream, plat::Archive::Mode::Store);
    EXPECT_EQ(date->Serialize(&ar), S_OK);
    ar.Flush();
    return stream.Bytes();
}

// Passes null for the first block, as only the text format is wanted. Callers change a field of
// the returned copy and set the whole format again, which keeps the other fields as they were.
TextFormat DateTextFormat(IDateAddIn* date)
{
    TextFormat format;
    date->GetDateAttributes(nullptr, reinterpret_cast<uint8_t*>(&format));
    return format;
}

} // namespace

TEST_F(DateInForm, ANewDateIsAFillInFieldOnABottomLine)
{
    DateHost host = NewDateHost(document.Get(), {100, 100, 1100, 400});
    ASSERT_NE(host.date, nullptr);
    DataBindingBlock binding;
    // The binding is copied into a local block, so its fields are read from a properly typed and
    // aligned object.
    std::memcpy(&binding, host.object->GetDataBinding(), sizeof binding);
    EXPECT_EQ(binding.fillIn, 1);
    EXPECT_EQ(DateTextFormat(host.date).vAlign, kTextAlignBottom);
    plat::ComPtr<IRectStyle> rectStyle;
    host.object->QueryAddInInterface(IID_IRectStyle, rectStyle.PutVoid());
    ASSERT_TRUE(rectStyle);
    RectData data;
    rectStyle->GetRectData(&data);
    EXPECT_EQ(data.rect.sides, 8u);
    EXPECT_EQ(host.date->IsFillInField(), TRUE);
    EXPECT_EQ(host.date->IsCommandSupported(11), TRUE);
    EXPECT_EQ(host.date->IsCommandSupported(10), FALSE);
}

TEST_F(DateInForm, ANewDateShowsItsValueInTheLocalesShortDate)
{
    const struct {
        uint32_t lcid;
        const char* shown;
    } cases[] = {{1033, "12/24/26"}, {1031, "24.12.26"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lcid);
        // The locale must be in force before the date is created, since a new date takes its
        // picture from it. That is why each case makes its own form here and leaves the fixture's
        // document aside.
        const vlxtest::ScopedLocale locale(c.lcid);
        plat::ComPtr<IFileComponent> form = NewFormDocument();
        DateHost host = NewDateHost(form.Get(), {0, 0, 3000, 600});
        GiveDateColumn(form.Get(), host.object.Get());
        form->SetWorkingMode(1);
        ASSERT_TRUE(host.object->SetFieldValue("20261224"));
        EXPECT_EQ(host.Kind()->DisplayedText(), c.shown);
    }
}

TEST_F(DateInForm, TheRecordIsTheTextFormatThenTheDateRecordAndRoundTrips)
{
    DateHost host = NewDateHost(document.Get(), {0, 0, 1000, 300});
    SetDatePictureOf(host.date, "dd.MM.yyyy");
    const std::vector<uint8_t> bytes = StoreDate(host.date);
    // The record is two parts, each led by a 4-byte count: 472 bytes of text format, then 101
    // bytes of date record, 581 in all. The second count therefore sits at 4 + 472 = 476 and the
    // picture's text at 480.
    ASSERT_EQ(bytes.size(), 4u + 472 + 4 + 101);
    uint32_t count = 0;
    std::memcpy(&count, bytes.data() + 476, 4);
    EXPECT_EQ(count, 101u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()) + 480), "dd.MM.yyyy");

    DateHost copy = NewDateHost(document.Get(), {0, 0, 500, 200});
    {
        // The archive lives in a block of its own, so loading is finished and closed before the
        // copy is stored again.
        plat::MemoryStream stream(bytes);
        plat::Archive ar(stream, plat::Archive::Mode::Load);
        ASSERT_EQ(copy.date->Serialize(&ar), S_OK);
    }
    EXPECT_EQ(StoreDate(copy.date), bytes);

    // A longer record of another writer: its first 101 bytes, and the stream stays in step.
    std::vector<uint8_t> longer(bytes.begin(), bytes.begin() + 476);
    const uint32_t stored = 120;
    longer.insert(longer.end(), reinterpret_cast<const uint8_t*>(&stored),
                  reinterpret_cast<const uint8_t*>(&stored) + 4);
    std::vector<uint8_t> tail(120, 0);
    std::memcpy(tail.data(), "yyyy", 4);
    // Byte 100 is the last of the 101 that are known and must arrive as the reserved value. Byte
    // 110 lies in the surplus and must be skipped. The zero bytes after "yyyy" end the picture.
    tail[100] = 9;
    tail[110] = 'X';
    longer.insert(longer.end(), tail.begin(), tail.end());
    const int32_t next = 4242;
    longer.insert(longer.end(), reinterpret_cast<const uint8_t*>(&next), reinterpret_cast<const uint8_t*>(&next) + 4);
    plat::MemoryStream stream(longer);
    plat::Archive ar(stream, plat::Archive::Mode::Load);
    ASSERT_EQ(copy.date->Serialize(&ar), S_OK);
    // The marker is read correctly only if loading consumed all 120 bytes; stopping after 101
    // would leave 19 bytes in front of it.
    EXPECT_EQ(ar.ReadInt32(), next);
    EXPECT_EQ(DatePictureOf(copy.Kind()->Record()), "yyyy");
    EXPECT_EQ(copy.Kind()->Record().reserved, 9);
}

TEST_F(DateInForm, ADamagedRecordSaysWhyAndKeepsThePicture)
{
    DateHost host = NewDateHost(document.Get(), {0, 0, 1000, 300});
    SetDatePictureOf(host.date, "d");
    std::vector<uint8_t> bytes = StoreDate(host.date);
    ASSERT_GT(bytes.size(), 20u);
    // The text format stays whole, but the date record now has 81 bytes while its count still says
    // 101, so the read runs out inside the second part.
    bytes.erase(bytes.end() - 20, bytes.end());
    plat::MemoryStream stream(bytes);
    plat::Archive ar(stream, plat::Archive::Mode::Load);
    EXPECT_THROW(host.date->Serialize(&ar), plat::ArchiveException);
    EXPECT_EQ(DatePictureOf(host.Kind()->Record()), "d");
    auto errors = plat::ComPtr<IUnknown>(host.date).As<IErrorSource>(IID_IErrorSource);
    ASSERT_TRUE(errors);
    char* message = nullptr;
    int64_t offset = -1;
    ASSERT_EQ(errors->GetLastErrorInfo(&message, &offset), S_OK);
    EXPECT_NE(std::string(message ? message : "").find("Date record"), std::string::npos) << message;
    // The message was allocated for the caller, who has to release it with the task allocator.
    plat::TaskMemFree(message);
    // Without a host nothing is read or written.
    auto lone = NewAddIn<IDateAddIn>(IID_IDateAddIn);
    plat::MemoryStream empty;
    plat::Archive store(empty, plat::Archive::Mode::Store);
    EXPECT_EQ(lone->Serialize(&store), E_FAIL);
}

TEST_F(DateInForm, GeometryFollowsTheHostRectangle)
{
    DateHost host = NewDateHost(document.Get(), {100, 100, 1100, 400});
    plat::Rect r;
    ASSERT_EQ(host.date->GetInvalidateRect(&r), S_OK);
    // Each side is moved out by 80: 100 - 80 = 20, and 1100 + 80 = 1180.
    EXPECT_EQ(r, plat::Rect(20, 20, 1180, 480)); // design mode: at least 80
    document->SetWorkingMode(1);
    ASSERT_EQ(host.date->GetInvalidateRect(&r), S_OK);
    // Half of 13 in whole numbers is 6, plus 1 makes 7: 100 - 7 = 93, and 1100 + 7 = 1107.
    EXPECT_EQ(r, plat::Rect(93, 93, 1107, 407)); // half the 13-unit line, plus 1
    // The left edge is at 100, so 61 is 39 units outside and still hits, while 59 is 41 units
    // outside and misses. The hit area is thus wider than the rectangle to be redrawn in this
    // mode.
    EXPECT_TRUE(host.date->HitTest(61, 250));
    EXPECT_FALSE(host.date->HitTest(59, 250));
    // With this handle number the values are a size and not a position. The width becomes 500, so
    // the right edge moves to 100 + 500 = 600, and -1 leaves the height at 300.
    ASSERT_EQ(host.date->SetHandlePoint(-2000, 500, -1), S_OK);
    ASSERT_EQ(host.date->GetBoundingRect(&r), S_OK);
    EXPECT_EQ(r, plat::Rect(100, 100, 600, 400));
    EXPECT_EQ(host.date->SetHandlePoint(1, 500, 500), E_FAIL);
    auto lone = NewAddIn<IDateAddIn>(IID_IDateAddIn);
    EXPECT_EQ(lone->GetInvalidateRect(&r), E_FAIL);
    EXPECT_EQ(lone->GetDateAttributes(nullptr, nullptr), E_FAIL);
    EXPECT_EQ(lone->SetDateFormat(nullptr), E_FAIL);
}

TEST_F(DateInForm, ACopyTakesThePictureAndTheTextFormat)
{
    DateHost source = NewDateHost(document.Get(), {0, 0, 1000, 300});
    SetDatePictureOf(source.date, "MMMM yyyy");
    TextFormat format = DateTextFormat(source.date);
    // The alignment is changed from what a new date has, and the picture too, so the target can
    // only get both through the copy.
    format.hAlign = kTextAlignRight;
    source.date->SetDateAttributes(nullptr, reinterpret_cast<const uint8_t*>(&format));
    DateHost target = NewDateHost(document.Get(), {0, 0, 500, 300});
    EXPECT_EQ(target.date->CopyFrom(source.date), S_OK);
    EXPECT_EQ(DatePictureOf(target.Kind()->Record()), "MMMM yyyy");
    EXPECT_EQ(DateTextFormat(target.date).hAlign, kTextAlignRight);
}

TEST_F(DateInForm, TheValueShowsInThePictureWhenFilledInAndDesignDrawsOnlyTheHighlight)
{
    const vlxtest::ScopedLocale german(1031);
    const plat::Rect area{0, 0, 3000, 600};
    DateHost host = NewDateHost(document.Get(), area);
    GiveDateColumn(document.Get(), host.object.Get());
    document->SetWorkingMode(1);
    ASSERT_TRUE(host.object->SetFieldValue("20011231"));
    SetDatePictureOf(host.date, "dd.MM.yyyy");
    TextFormat format = DateTextFormat(host.date);
    // The prefix needs its flag as well as its text. It is put before the date as the picture
    // writes it: 20011231 becomes "31.12.2001" and then "Am 31.12.2001".
    format.number.prefixFlag = 1;
    std::strcpy(format.number.prefix, "Am ");
    host.date->SetDateAttributes(nullptr, reinterpret_cast<const uint8_t*>(&format));
    EXPECT_EQ(host.Kind()->DisplayedText(), "Am 31.12.2001");

    DateExportRecord filled;
    ASSERT_EQ(host.date->FillExportData(&filled, 0, 0, 0), S_OK);
    // Comparing the whole list checks the order of the properties and also that no others were
    // written.
    EXPECT_EQ(filled.order,
              (std::vector<DISPID>{DISPID_EOD_ADDINSOBJECTID, DISPID_EOD_TEXTBULLETS, DISPID_EOD_TEXTCOLOR,
                                   DISPID_EOD_TEXTHALIGN, DISPID_EOD_TEXTLINESPACING, DISPID_EOD_TEXTMARGINBOTTOM,
                                   DISPID_EOD_TEXTMARGINLEFT, DISPID_EOD_TEXTMARGINRIGHT, DISPID_EOD_TEXTMARGINTOP,
                                   DISPID_EOD_TEXTMULTILINE, DISPID_EOD_TEXTVALIGN, DISPID_EOD_TEXTRTFSTRING}));
    EXPECT_EQ(filled.Long(DISPID_EOD_ADDINSOBJECTID), 7);
    EXPECT_NE(filled.String(DISPID_EOD_TEXTRTFSTRING).find("Am 31.12.2001"), std::string::npos);

    // The canvas has the size of the object's rectangle and no mapping is set, so one document
    // unit is one pixel.
    QImage canvas(3000, 600, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        auto dc = plat::DeviceContext::ForImage(&canvas);
        EXPECT_EQ(host.date->Draw(dc.get(), nullptr, 0, 0), S_OK);
    }
    EXPECT_GT(DarkPixels(canvas, QRect(0, 0, 3000, 600)), 20);
    KeepPicture(canvas, "date_drawn.png");

    // Design mode: the highlight inside the margins and no text; export names the kind only.
    document->SetWorkingMode(0);
    document->SetHighlightFillAreas(TRUE);
    document->SetHighlightColor(0x00FFFF);
    canvas.fill(Qt::white);
    {
        auto dc = plat::DeviceContext::ForImage(&canvas);
        // The failure code goes with design mode even though the highlight is painted, so a caller
        // cannot take it to mean an untouched canvas.
        EXPECT_EQ(host.date->Draw(dc.get(), nullptr, 0, 0), E_FAIL);
    }
    // The document's colour has red in its lowest byte, while QImage has blue there. 0x00FFFF is
    // therefore yellow and reads back as 0xFFFF00.
    EXPECT_EQ(canvas.pixel(1500, 300) & 0xFFFFFF, 0xFFFF00u);
    EXPECT_EQ(canvas.pixel(5, 5) & 0xFFFFFF, 0xFFFFFFu); // the margin stays
    EXPECT_EQ(DarkPixels(canvas, QRect(0, 0, 3000, 600)), 0);
    DateExportRecord design;
    ASSERT_EQ(host.date->FillExportData(&design, 0, 0, 0), S_OK);
    EXPECT_EQ(design.order, std::vector<DISPID>{DISPID_EOD_ADDINSOBJECTID});
    EXPECT_EQ(host.date->FillExportData(nullptr, 0, 0, 0), E_FAIL);
}

TEST_F(DateInForm, WithoutAPictureTheValueGoesThroughTheNumberFormat)
{
    DateHost host = NewDateHost(document.Get(), {0, 0, 3000, 600});
    // An empty picture differs from the initial one: the value is no longer rewritten as a date
    // and its digits show as stored.
    SetDatePictureOf(host.date, "");
    GiveDateColumn(document.Get(), host.object.Get());
    document->SetWorkingMode(1);
    ASSERT_TRUE(host.object->SetFieldValue("20011231"));
    EXPECT_EQ(host.Kind()->DisplayedText(), "20011231");
    // A value that is no date leaves prefix and suffix of a picture's text.
    ASSERT_TRUE(host.object->SetFieldValue("20011331"));
    SetDatePictureOf(host.date, "dd.MM.yyyy");
    TextFormat format = DateTextFormat(host.date);
    format.number.suffixFlag = 1;
    std::strcpy(format.number.suffix, "!");
    host.date->SetDateAttributes(nullptr, reinterpret_cast<const uint8_t*>(&format));
    EXPECT_EQ(host.Kind()->DisplayedText(), "!");
}

TEST_F(DateInForm, PrintingInFillOutModePutsTheDateOnPaper)
{
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    const QString qpdf = QStandardPaths::findExecutable("qpdf");
    if (pdftotext.isEmpty() || qpdf.isEmpty()) GTEST_SKIP() << "qpdf or pdftotext is not installed";
    const vlxtest::ScopedLocale german(1031);
    DateHost host = NewDateHost(document.Get(), {600, 600, 3600, 1200});
    GiveDateColumn(document.Get(), host.object.Get());
    document->SetWorkingMode(1);
    document->SetFillOutMode(TRUE);
    ASSERT_TRUE(host.object->SetFieldValue("20011231"));
    SetDatePictureOf(host.date, "dd.MM.yyyy");
    QTemporaryDir dir;
    const QString path = dir.filePath("date.pdf");
    {
        QPdfWriter writer(path);
        writer.setResolution(600);
        auto dc = plat::DeviceContext::ForPrinter(&writer);
        ASSERT_GT(dc->StartDoc("date"), 0);
        ASSERT_GT(dc->StartPage(), 0);
        // The forms' mapping: 1,270 units per inch.
        dc->SetMapMode(plat::MM_ANISOTROPIC);
        dc->SetWindowExt(1270, 1270);
        dc->SetViewportExt(600, 600);
        EXPECT_EQ(host.date->DrawAt(dc.get(), nullptr, 0, 0), S_OK);
        ASSERT_GT(dc->EndPage(), 0);
        ASSERT_GT(dc->EndDoc(), 0);
    }
    // Starts at -1, so a 0 below can only have been set by the call.
    int exitCode = -1;
    const QByteArray report = vlxtest::ToolOutput(qpdf, {"--check", path}, &exitCode);
    EXPECT_EQ(exitCode, 0) << report.toStdString();
    // The "-" makes pdftotext write to its standard output. Finding the date there shows that it
    // was printed as text and not as a picture.
    EXPECT_TRUE(QString::fromUtf8(vlxtest::ToolOutput(pdftotext, {path, "-"})).contains("31.12.2001"));
}

// The kept date has been drawn before its value and picture change, the fresh one has not. Equal
// images show that nothing of the earlier drawing survives in the kept one.
TEST_F(DateInForm, ADrawingAfterTheValueOrPictureChangedShowsWhatAFreshDateShows)
{
    const vlxtest::ScopedLocale german(1031);
    const plat::Rect area{0, 0, 3000, 600};
    const auto drawn = [](const DateHost& host) {
        QImage canvas(3000, 600, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        auto dc = plat::DeviceContext::ForImage(&canvas);
        EXPECT_EQ(host.date->Draw(dc.get(), nullptr, 0, 0), S_OK);
        return canvas;
    };
    // The fresh date draws in a document of its own, never drawn before.
    plat::ComPtr<IFileComponent> other = NewFormDocument();
    DateHost kept = NewDateHost(document.Get(), area);
    DateHost fresh = NewDateHost(other.Get(), area);
    GiveDateColumn(document.Get(), kept.object.Get());
    GiveDateColumn(other.Get(), fresh.object.Get());
    document->SetWorkingMode(1);
    other->SetWorkingMode(1);
    ASSERT_TRUE(kept.object->SetFieldValue("20011231"));
    const QImage first = drawn(kept);
    EXPECT_EQ(drawn(kept), first) << "drawn again as it was";

    ASSERT_TRUE(kept.object->SetFieldValue("20020115"));
    ASSERT_TRUE(fresh.object->SetFieldValue("20020115"));
    const QImage changedValue = drawn(kept);
    // The image must differ from the first; otherwise the comparison with the fresh date could
    // pass without the value having any visible effect.
    EXPECT_NE(changedValue, first);
    EXPECT_EQ(changedValue, drawn(fresh));

    // Under the German locale a new date shows a two-digit year, 15.01.02. This picture makes it
    // 15.01.2002, so the drawing has to change although the value stays.
    SetDatePictureOf(kept.date, "dd.MM.yyyy");
    SetDatePictureOf(fresh.date, "dd.MM.yyyy");
    const QImage changedPicture = drawn(kept);
    EXPECT_NE(changedPicture, changedValue);
    EXPECT_EQ(changedPicture, drawn(fresh));
}
