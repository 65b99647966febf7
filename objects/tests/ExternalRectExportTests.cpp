// The export of the external rectangle and text objects: HTML always, with the rectangle
// offset and normalised and filled in further by the add-in; PDF only for a rectangle
// whose add-in names what it drew; RTF only its kind, which the filter names among what the
// file leaves out.
#include "objects/tests/ExternalRectTestSupport.h"
#include "objects/api/testing/RecordingExportSinks.h"

#include <gtest/gtest.h>

using exporttest::ExportSink;
using exporttest::RecordingExportSinks;

namespace {

// Each test exports one host into recording sinks and then checks which sinks were called, in what
// order and with which values. The host comes from NewFrameHost, and a TestAddInFolder in scope
// beforehand decides whether it has an add-in or is a placeholder. The id set with SetExportId
// plays a double part: it is passed on as a property, and for a rectangle it also decides whether
// PDF gets a call. Properties outside the recorder's usual set have to be named with AlsoRead
// before the export.
constexpr LONG kRectKind = static_cast<LONG>(0x80000001u);
// The high bit is set, so the literal is unsigned and needs the cast. In a 32-bit LONG both kinds
// are negative, so they should be compared for equality and not by sign or size.
constexpr LONG kTextKind = static_cast<LONG>(0x80000002u);

} // namespace

TEST(ExternalRectExport, HtmlAlwaysAndPdfOnlyWhenTheAddInNamesWhatItDrew)
{
    const TestAddInFolder folder;
    auto document = plat::ComPtr<ExternalRectDocument>::Attach(new ExternalRectDocument);
    auto host = NewFrameHost<CVlxExternalRectObjCo>(IID_ITestFrameAddIn, document.Get());
    ASSERT_NE(host->AddIn(), nullptr);
    const plat::Rect r{300, 500, 100, 200}; // stored unnormalised
    host->SetRect(&r);
    host->SetTitle("Code");
    auto sinks = RecordingExportSinks::Create();
    // Has to come before Export, since the values are read while the sinks are being called.
    sinks->AlsoRead({DISPID_EOD_ADDINSOBJECTID, DISPID_EOD_OBJECTTITLE, DISPID_EOD_IMAGEFILENAME});
    IDrawObject* draw = static_cast<IDrawObject*>(host.Get());

    ASSERT_EQ(draw->Export(sinks.Get(), 10, 1000, 0), S_OK);
    ASSERT_EQ(sinks->Calls().size(), 2u);
    const exporttest::ExportCall& html = sinks->Calls()[0];
    EXPECT_EQ(sinks->Calls()[1].sink, ExportSink::Rtf);
    EXPECT_EQ(sinks->Calls()[1].kind, kRectKind);
    EXPECT_EQ(html.sink, ExportSink::Html);
    EXPECT_EQ(html.kind, kRectKind);
    EXPECT_EQ(html.phase, 0);
    // The rectangle (300, 500, 100, 200) is put in order as (100, 200, 300, 500) and then shifted
    // by (10, 1000). Left and top plus width and height give back its far corner, (310, 1500).
    EXPECT_EQ((plat::Rect{html.left, html.top, html.left + html.width, html.top + html.height}),
              (plat::Rect{110, 1200, 310, 1500}));
    EXPECT_EQ(html.properties.at(DISPID_EOD_OBJECTTITLE).AsStr(), "Code");
    // PDF asked for a picture file name, then sent nothing: the add-in left its id at 0.
    ASSERT_EQ(sinks->ImageFileNames().size(), 1u);
    EXPECT_EQ(sinks->ImageFileNames()[0].sink, ExportSink::Pdf);

    // Empties the recorded calls and file names, so the counts and the first entries below belong
    // to the second export alone.
    sinks->Clear();
    FrameOf(host.Get())->SetExportId(6);
    draw->Export(sinks.Get(), 0, 0, 6);
    const auto pdf = sinks->CallsTo(ExportSink::Pdf);
    ASSERT_EQ(pdf.size(), 1u);
    EXPECT_EQ(pdf[0].kind, kRectKind);
    // The two sixes are separate values: this one is the phase given as the last argument of
    // Export, the next is the id set on the add-in.
    EXPECT_EQ(pdf[0].phase, 6);
    EXPECT_EQ(pdf[0].properties.at(DISPID_EOD_ADDINSOBJECTID).AsI4(), 6);
    // The picture's path in the call must be the one handed out during this same export, so that
    // the PDF refers to the file the add-in was told to draw into.
    EXPECT_EQ(pdf[0].properties.at(DISPID_EOD_IMAGEFILENAME).AsStr(), sinks->ImageFileNames()[0].path);
    // RTF never asks for a picture.
    ASSERT_EQ(sinks->CallsTo(ExportSink::Rtf).size(), 1u);
    EXPECT_EQ(sinks->ImageFileNames().size(), 1u);
}

TEST(ExternalRectExport, PlaceholderGoesToHtmlAndIsNamedToRtf)
{
    auto document = plat::ComPtr<ExternalRectDocument>::Attach(new ExternalRectDocument);
    auto host = NewFrameHost<CVlxExternalRectObjCo>(IID_ITestFrameAddIn, document.Get());
    // No folder is set in this test, so the host is a placeholder. It has no add-in to give an id,
    // and the two calls expected below leave PDF out.
    ASSERT_EQ(host->AddIn(), nullptr);
    auto sinks = RecordingExportSinks::Create();
    EXPECT_EQ(static_cast<IDrawObject*>(host.Get())->Export(sinks.Get(), 0, 0, 0), S_OK);
    ASSERT_EQ(sinks->Calls().size(), 2u);
    EXPECT_EQ(sinks->Calls()[0].sink, ExportSink::Html);
    EXPECT_EQ(sinks->Calls()[1].sink, ExportSink::Rtf);
    // Without sinks there is nothing to send, and that counts as success.
    EXPECT_EQ(static_cast<IDrawObject*>(host.Get())->Export(nullptr, 0, 0, 0), S_OK);
}

TEST(ExternalTextExport, GoesToHtmlWithItsTextFormatAndIsNamedToRtf)
{
    const TestAddInFolder folder;
    auto document = plat::ComPtr<ExternalRectDocument>::Attach(new ExternalRectDocument);
    auto host = NewFrameHost<CVlxExternalTextObjCo>(IID_ITestCaptionAddIn, document.Get());
    ASSERT_NE(host->AddIn(), nullptr);
    // For a rectangle this id would bring a PDF call. A text object must ignore it there, which
    // the two calls and the empty list of picture names show, while HTML still receives it as a
    // property.
    FrameOf(host.Get())->SetExportId(6);
    const plat::Rect r{10, 20, 110, 220};
    host->SetRect(&r);
    TextFormat format;
    // The format is read first and written back whole, so only the left margin differs from what
    // the host already had.
    host->GetTextFormat(&format);
    format.marginLeft = 44;
    host->SetTextFormat(&format);
    auto sinks = RecordingExportSinks::Create();
    sinks->AlsoRead({DISPID_EOD_TEXTMARGINLEFT, DISPID_EOD_ADDINSOBJECTID});

    ASSERT_EQ(static_cast<IDrawObject*>(host.Get())->Export(sinks.Get(), 5, 5, 0), S_OK);
    ASSERT_EQ(sinks->Calls().size(), 2u);
    const exporttest::ExportCall& html = sinks->Calls()[0];
    EXPECT_EQ(html.sink, ExportSink::Html);
    EXPECT_EQ(html.kind, kTextKind);
    EXPECT_EQ(sinks->Calls()[1].sink, ExportSink::Rtf);
    EXPECT_EQ(sinks->Calls()[1].kind, kTextKind);
    // The rectangle is already in order, so only the offset of (5, 5) applies: (10, 20, 110, 220)
    // becomes (15, 25, 115, 225).
    EXPECT_EQ((plat::Rect{html.left, html.top, html.left + html.width, html.top + html.height}),
              (plat::Rect{15, 25, 115, 225}));
    EXPECT_EQ(html.properties.at(DISPID_EOD_TEXTMARGINLEFT).AsI4(), 44);
    EXPECT_EQ(html.properties.at(DISPID_EOD_ADDINSOBJECTID).AsI4(), 6); // the add-in filled it
    EXPECT_TRUE(sinks->ImageFileNames().empty());
}
