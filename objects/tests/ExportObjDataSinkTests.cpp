// The recording export sinks: the filter interfaces' slots as objects call them, and what
// the double records.

#include "objects/ExportObjData.h"
#include "objects/tests/ObjectTestSupport.h"
#include "objects/api/testing/RecordingExportSinks.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

using exporttest::ExportSink;
using exporttest::RecordingExportSinks;

// The vtable slot of a virtual member function (Itanium C++ ABI).
template <class F>
size_t SlotOf(F member)
{
    // For a virtual function the first word of the member pointer is the byte offset in the vtable
    // plus 1. With 8-byte pointers slot 7 is stored as 57, and (57 - 1) / 8 gives 7. A non-virtual
    // member holds an address there, so the result would mean nothing.
    ptrdiff_t raw;
    static_assert(sizeof member >= sizeof raw);
    std::memcpy(&raw, &member, sizeof raw);
    return static_cast<size_t>(raw - 1) / sizeof(void*);
}

TEST(ExportFilterInterfaces, MembersSitInTheirSlots)
{
    // Slot 7 is the first after the three methods of IUnknown and the four of IDispatch. Callers
    // built against these interfaces call by position, so inserting or moving a method would send
    // them to the wrong one.
    EXPECT_EQ(SlotOf(&IExportHTML::StartExportDoc), 7u);
    EXPECT_EQ(SlotOf(&IExportHTML::ExportObject), 13u);
    EXPECT_EQ(SlotOf(&IExportHTML::GetImageFileName), 14u);
    EXPECT_EQ(SlotOf(&IExportHTML::SetBackgroundColor), 15u);
    EXPECT_EQ(SlotOf(&IExportRTF::StartExportDoc), 7u);
    EXPECT_EQ(SlotOf(&IExportRTF::ExportObject), 12u);
    EXPECT_EQ(SlotOf(&IExportRTF::SetMarginTop), 22u);
    EXPECT_EQ(SlotOf(&IExportRTF::GetImageFileName), 23u);
    EXPECT_EQ(SlotOf(&IExportPDF::StartExportDoc), 7u);
    EXPECT_EQ(SlotOf(&IExportPDF::ExportObject), 9u);
    EXPECT_EQ(SlotOf(&IExportPDF::GetImageFileName), 19u);
}

TEST(RecordingExportSinks, AnswersOnlyTheChosenInterfacesAsOneObject)
{
    auto sinks = RecordingExportSinks::Create({.html = false, .rtf = true, .pdf = true});
    plat::ComPtr<IUnknown> html;
    EXPECT_EQ(sinks->QueryInterface(IID_IExportHTML, html.PutVoid()), E_NOINTERFACE);
    plat::ComPtr<IExportPDF> pdf;
    ASSERT_EQ(sinks->QueryInterface(IID_IExportPDF, pdf.PutVoid()), S_OK);
    plat::ComPtr<IExportRTF> rtf;
    // Asking the PDF pointer rather than the sinks object checks that one interface leads to the
    // others.
    ASSERT_EQ(pdf->QueryInterface(IID_IExportRTF, rtf.PutVoid()), S_OK);
    plat::ComPtr<IUnknown> identity;
    ASSERT_EQ(rtf->QueryInterface(IID_IUnknown, identity.PutVoid()), S_OK);
    EXPECT_EQ(identity.Get(), static_cast<IUnknown*>(sinks.Get()));
}

TEST(RecordingExportSinks, RecordsEachCallWithItsInterfaceAndTheDataRectangle)
{
    auto sinks = RecordingExportSinks::Create();
    // Left, top, width and height are recorded without being asked for; these two are extra.
    sinks->AlsoRead({DISPID_EOD_RECTBORDERDRAW, DISPID_EOD_TEXTSTRING});
    plat::ComPtr<IExportHTML> html;
    plat::ComPtr<IExportRTF> rtf;
    plat::ComPtr<IExportPDF> pdf;
    ASSERT_EQ(sinks->QueryInterface(IID_IExportHTML, html.PutVoid()), S_OK);
    ASSERT_EQ(sinks->QueryInterface(IID_IExportRTF, rtf.PutVoid()), S_OK);
    ASSERT_EQ(sinks->QueryInterface(IID_IExportPDF, pdf.PutVoid()), S_OK);

    auto data = NewObject<CExportObjData>();
    // The last two numbers are far edges, so the record shows a width of 100 - 66 = 34 and a
    // height of 500 - 200 = 300.
    data->Rect().rect = RectBlock{66, 200, 100, 500};
    data->Rect().rect.sides = kSideRight;
    data->Text() = "value";
    EXPECT_EQ(html->ExportObject(data.Get(), kKindLine, 0), S_OK);
    // Left now lies beyond the right edge, and the width is recorded as 100 - 300 = -200 without
    // clamping.
    data->Rect().rect.left = 300;
    EXPECT_EQ(rtf->ExportObject(data.Get(), 100, 0), S_OK);
    // A call without data is still recorded, with hasData false.
    EXPECT_EQ(pdf->ExportObject(nullptr, kKindRect, 6), S_OK);

    const auto& calls = sinks->Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].sink, ExportSink::Html);
    EXPECT_EQ(calls[0].kind, kKindLine);
    EXPECT_EQ(calls[0].phase, 0);
    EXPECT_EQ((std::array{calls[0].left, calls[0].top, calls[0].width, calls[0].height}),
              (std::array<LONG, 4>{66, 200, 34, 300}));
    EXPECT_EQ(calls[0].properties.at(DISPID_EOD_RECTBORDERDRAW).AsI4(), 2);
    EXPECT_EQ(calls[0].properties.at(DISPID_EOD_TEXTSTRING).AsStr(), "value");
    // A snapshot, not a view: the later change does not reach the first record.
    EXPECT_EQ(calls[1].sink, ExportSink::Rtf);
    EXPECT_EQ((std::array{calls[1].left, calls[1].width}), (std::array<LONG, 2>{300, -200}));
    EXPECT_EQ(calls[2].sink, ExportSink::Pdf);
    EXPECT_FALSE(calls[2].hasData);
    EXPECT_EQ(calls[2].phase, 6);
    EXPECT_EQ(sinks->CallsTo(ExportSink::Rtf).size(), 1u);
}

TEST(RecordingExportSinks, ImageFileNamesAreFreshPathsInTheChosenFolder)
{
    auto sinks = RecordingExportSinks::Create();
    sinks->SetImageFolder("/tmp/pictures");
    plat::ComPtr<IExportHTML> html;
    plat::ComPtr<IExportPDF> pdf;
    ASSERT_EQ(sinks->QueryInterface(IID_IExportHTML, html.PutVoid()), S_OK);
    ASSERT_EQ(sinks->QueryInterface(IID_IExportPDF, pdf.PutVoid()), S_OK);

    char* first = nullptr;
    char* second = nullptr;
    ASSERT_EQ(html->GetImageFileName(&first), S_OK);
    ASSERT_EQ(pdf->GetImageFileName(&second), S_OK);
    // The caller owns the returned buffers, so the names are copied before the buffers are freed.
    const std::string jpeg = first;
    const std::string bmp = second;
    plat::TaskMemFree(first);
    plat::TaskMemFree(second);

    // Searching backwards from position 0 can match at the very start alone, so this is a prefix
    // test.
    EXPECT_EQ(jpeg.rfind("/tmp/pictures/", 0), 0u);
    EXPECT_TRUE(jpeg.ends_with(".jpg"));
    EXPECT_TRUE(bmp.ends_with(".bmp"));
    // Cutting off the four characters of the extension shows that the stems differ, not just .jpg
    // and .bmp.
    EXPECT_NE(jpeg.substr(0, jpeg.size() - 4), bmp.substr(0, bmp.size() - 4));
    ASSERT_EQ(sinks->ImageFileNames().size(), 2u);
    EXPECT_EQ(sinks->ImageFileNames()[0].sink, ExportSink::Html);
    EXPECT_EQ(sinks->ImageFileNames()[1].path, bmp);
}

} // namespace
