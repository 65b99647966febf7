// The RTF filter object: header, pages, tables in front of the body, the file's life and
// the protocol's failures.
#include "export/api/IExportRTF.h"
#include "export/rtf/ExportRTF.h"
#include "export/rtf/RtfDispatchObjectData.h"
#include "export/tests/FakeExportData.h"
#include "platform/com/TaskMemory.h"
#include "platform/core/Locale.h"
#include "platform/tests/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <csignal>
#include <fstream>

namespace {

// Holds the one reference that a new filter starts with and gives it back at the end of the test.
// The pointer is open to the tests, and one of them swaps in a fresh filter after releasing the
// old one, so that this destructor still has an object to release.
struct Filter {
    Filter() : filter(new richlet::ExportRTF) {}
    ~Filter() { filter->Release(); }

    // Opens the document under the given path. The result starts at -1, so a filter that returned
    // S_OK without filling it in would not pass for opened. The same filter can be started again
    // once its document has ended.
    bool Start(const std::string& path)
    {
        filter->SetFileName(path.c_str());
        LONG result = -1;
        return filter->StartExportDoc(&result) == S_OK && result == 1;
    }
    // Number and size are put first because StartExportPage takes no page data of its own. The
    // defaults are the sizes that PagesAreSectionsWithTheirPageSetup expects in twips.
    void Page(LONG number, LONG width = 12700, LONG height = 14850)
    {
        filter->SetCurrentPage(number);
        filter->SetPageWidth(width);
        filter->SetPageHeight(height);
        filter->StartExportPage(nullptr);
    }
    richlet::ExportRTF* filter;
};

TEST(RtfDocument, TheHeaderNamesOneCodePageInEveryLocale)
{
    const std::string dir = vlxtest::MakeTempDir();
    for (const uint32_t locale : {2052u, 1033u}) {
        // Declared before the filter, so the filter is created, used and destroyed while this
        // locale is in scope.
        vlxtest::ScopedLocale scoped(locale);
        Filter f;
        // Each locale gets its own file, so the second pass cannot read back what the first one
        // wrote.
        const std::string path = dir + "/header" + std::to_string(locale) + ".rtf";
        ASSERT_TRUE(f.Start(path));
        EXPECT_EQ(f.filter->EndExportDoc(nullptr), S_OK);
        // With no fonts and no colours the file is the header and the closing brace.
        EXPECT_EQ(vlxtest::ReadFileText(path),
                  "{\\rtf1\\ansi\\ansicpg936\\uc2 \\deff15\\deflang1033\\deflangfe2052\r\n}");
    }
}

TEST(RtfDocument, PagesAreSectionsWithTheirPageSetup)
{
    const std::string path = vlxtest::MakeTempDir() + "/pages.rtf";
    Filter f;
    ASSERT_TRUE(f.Start(path));
    // Put once, ahead of both pages, yet expected in the setup of each: a margin holds until it is
    // put again.
    f.filter->SetMarginLeft(1270);
    f.Page(1);
    f.filter->EndExportPage(nullptr);
    f.Page(2);
    f.filter->EndExportPage(nullptr);
    ASSERT_EQ(f.filter->EndExportDoc(nullptr), S_OK);
    // A length of 1270 is one inch, 1440 twips, as the left margin shows. The paper comes out
    // slightly larger than the plain conversion: a width of 12700 is 14400 twips and is written as
    // 14401, and a height of 14850 is 16837.8 and is written as 16839.
    const std::string page =
        "\\paperw14401\\paperh16839\\margl1440\\margr0\\margt0\\margb0\r\n"
        "\\pard \\nowidctlpar\\widctlpar{\\lang1024 \r\n{\\par }}";
    // The section break stands between pages only, so two pages give one \sect and the last page
    // is followed directly by the document's closing brace.
    EXPECT_EQ(vlxtest::ReadFileText(path), "{\\rtf1\\ansi\\ansicpg936\\uc2 \\deff15\\deflang1033\\deflangfe2052\r\n" +
                                               page + "\r\n\\sect \\sectd\r\n" + page + "}");
}

TEST(RtfDocument, TablesComeBeforeTheBodyAndOutliveTheDocument)
{
    const std::string dir = vlxtest::MakeTempDir();
    Filter f;
    // Created on the heap with a reference of the test's own, which lets the count be checked
    // after the export and is given back at the end.
    auto* text = new FakeExportData;
    text->SetRect(0, 0, 1000, 500)
        .Set(richlet::kRectForegroundPattern, 16)
        .SetString(richlet::kTextRtfString,
                   "{\\rtf1{\\fonttbl{\\f0\\fswiss Arial;}}{\\colortbl ;\\red255\\green0\\blue0;}"
                   "\\cf1 Hi\\par}");
    ASSERT_TRUE(f.Start(dir + "/one.rtf"));
    f.Page(1);
    EXPECT_EQ(f.filter->ExportObject(text, 9, 0), S_OK);
    EXPECT_EQ(text->References(), 1u); // the filter takes no reference
    f.filter->EndExportPage(nullptr);
    ASSERT_EQ(f.filter->EndExportDoc(nullptr), S_OK);
    const std::string one = vlxtest::ReadFileText(dir + "/one.rtf");
    const size_t fonts = one.find("{\\fonttbl{\\f0\\fswiss Arial;}\r\n}");
    // The object calls red \cf1, but in the document's table white already holds number 1. Red
    // therefore becomes number 2, and the text below is expected with \cf2.
    const size_t colours = one.find("{\\colortbl;\\red255\\green255\\blue255;\\red255\\green0\\blue0;}");
    ASSERT_NE(fonts, std::string::npos);
    ASSERT_NE(colours, std::string::npos);
    EXPECT_LT(fonts, colours);
    // Fonts and colours are known only once the objects have been read, yet a reader needs them
    // before the first page, so their place ahead of the page setup is checked.
    EXPECT_LT(colours, one.find("\\paperw"));
    EXPECT_NE(one.find("{\\f0\\cf2 Hi\\par}}}}"), std::string::npos);

    // A second document through the same filter starts with the first one's entries.
    ASSERT_TRUE(f.Start(dir + "/two.rtf"));
    ASSERT_EQ(f.filter->EndExportDoc(nullptr), S_OK);
    const std::string two = vlxtest::ReadFileText(dir + "/two.rtf");
    EXPECT_NE(two.find("{\\fonttbl{\\f0\\fswiss Arial;}"), std::string::npos);
    // No page was started this time. The font is there all the same, while the first document's
    // body is not: tables carry over, content does not.
    EXPECT_EQ(two.find("\\paperw"), std::string::npos);
    text->Release();
}

TEST(RtfDocument, ClosedFilterRefusesAndPutsAlwaysStore)
{
    Filter f;
    auto* data = new FakeExportData;
    // A property put needs no open document, unlike the object, page and end calls below, which
    // fail until StartExportDoc has succeeded.
    EXPECT_EQ(f.filter->SetVersion(3), S_OK);
    EXPECT_EQ(f.filter->ExportObject(data, 1, 0), E_FAIL);
    EXPECT_EQ(f.filter->StartExportPage(nullptr), E_FAIL);
    EXPECT_EQ(f.filter->EndExportPage(nullptr), E_FAIL);
    EXPECT_EQ(f.filter->EndExportDoc(nullptr), E_FAIL);
    ASSERT_TRUE(f.Start(vlxtest::MakeTempDir() + "/open.rtf"));
    EXPECT_EQ(f.filter->ExportObject(nullptr, 1, 0), S_OK);
    EXPECT_EQ(f.filter->ExportObject(data, 1, 3), S_OK); // whole objects only
    // Covers both calls that were given this object: neither the one refused while closed nor the
    // one accepted with a part number read a single property.
    EXPECT_EQ(data->Gets(), 0);
    EXPECT_EQ(f.filter->EndExportDoc(nullptr), S_OK);
    // The first end closed the filter, so a second one is refused like any call on a closed
    // filter.
    EXPECT_EQ(f.filter->EndExportDoc(nullptr), E_FAIL);
    data->Release();
}

TEST(RtfDocument, UnwritableFolderFailsTheStart)
{
    Filter f;
    f.filter->SetFileName((vlxtest::MakeTempDir() + "/missing/out.rtf").c_str());
    LONG result = -1;
    EXPECT_EQ(f.filter->StartExportDoc(&result), E_FAIL);
    EXPECT_EQ(result, 0);
    // A failed start leaves the filter closed, so the page call is refused too.
    EXPECT_EQ(f.filter->StartExportPage(nullptr), E_FAIL);
    char* message = nullptr;
    IErrorSource* errors = nullptr;
    ASSERT_EQ(f.filter->QueryInterface(IID_IErrorSource, reinterpret_cast<void**>(&errors)), S_OK);
    errors->GetLastErrorInfo(&message, nullptr);
    EXPECT_NE(std::string(message).find("cannot write"), std::string::npos);
    plat::TaskMemFree(message);
    errors->Release();
}

TEST(RtfDocument, FailedWriteKeepsTheEarlierFile)
{
    const std::string path = vlxtest::MakeTempDir() + "/kept.rtf";
    {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the filter starts.
        std::ofstream(path, std::ios::binary) << "earlier";
    }
    Filter f;
    ASSERT_TRUE(f.Start(path));
    f.Page(1);
    // 65536 characters, sixteen times the limit set below, so the document cannot fit.
    const std::string big(1 << 16, 'x');
    FakeExportData text;
    text.SetRect(0, 0, 10, 10).SetString(richlet::kTextRtfString, "{\\rtf1{\\fonttbl{\\f0 A;}}" + big + "\\par}");
    f.filter->WriteObject(richlet::RtfDispatchObjectData(&text), 9);
    // Files may grow no further than 4 KB: the writes at the end fail.
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write return an error that the filter can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = previous;
    // Only the soft limit is lowered. The hard limit stays as it was, so the old value can be put
    // back without privileges.
    small.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &small);
    const HRESULT hr = f.filter->EndExportDoc(nullptr);
    // The limit holds for the whole process, so it is lifted before the checks, whose output or
    // later tests could run into it.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(hr, E_FAIL);
    EXPECT_EQ(vlxtest::ReadFileText(path), "earlier");
}

// What the file leaves out is named once at the end, add-ins by their kinds' names; check
// boxes and combo boxes are written as the text they show and are not reported.
TEST(RtfDocument, LeftOutKindsAreNamedOnceWhenTheFileIsFinished)
{
    Filter f;
    const std::string path = vlxtest::MakeTempDir() + "/kinds.rtf";
    ASSERT_TRUE(f.Start(path));
    f.Page(1);
    FakeExportData data;
    FakeExportData barCode;
    barCode.SetString(DISPID_EOD_ADDINSTYPENAME, "Bar Code");
    FakeExportData comb;
    comb.SetString(DISPID_EOD_ADDINSTYPENAME, "Comb");
    FakeExportData combo;
    combo.SetRect(1000, 1000, 2000, 400)
        .SetString(DISPID_EOD_TEXTRTFSTRING, "{\\rtf1{\\fonttbl{\\f0 Arial;}}Single\\par}");
    FakeExportData checkBox;
    checkBox.SetRect(1000, 2000, 400, 400)
        .SetString(DISPID_EOD_TEXTRTFSTRING, "{\\rtf1{\\fonttbl{\\f0 DejaVu Sans;}}\xE2\x98\x92\\par}");
    // Empties the list of messages, so that the checks below see only what this test causes.
    vlxtest::TakeShownMessages();
    EXPECT_EQ(f.filter->ExportObject(&data, 6, 0), S_OK);
    for (FakeExportData* addIn : {&barCode, &data, &barCode})
        EXPECT_EQ(f.filter->ExportObject(addIn, static_cast<LONG>(0x80000001u), 0), S_OK);
    EXPECT_EQ(f.filter->ExportObject(&comb, static_cast<LONG>(0x80000000u), 0), S_OK);
    EXPECT_EQ(f.filter->ExportObject(&combo, 15, 0), S_OK);
    EXPECT_EQ(f.filter->ExportObject(&checkBox, 8, 0), S_OK);
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
    f.filter->EndExportPage(nullptr);
    EXPECT_EQ(f.filter->EndExportDoc(nullptr), S_OK);
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    // Objects are counted by kind and name, not listed as they came: both bar codes share one
    // entry although another add-in came between them, and Comb stands first although it was
    // exported last of those left out.
    EXPECT_EQ(shown[0].text,
              "Some objects are not supported in this format and were left out of the file: "
              "1 Comb object, 1 add-in rectangle object, 2 Bar Code objects, "
              "1 object of an unknown kind.");
    // Each in a text box of its own.
    const std::string rtf = vlxtest::ReadFileText(path);
    const size_t single = rtf.find("Single\\par}}}}");
    EXPECT_NE(single, std::string::npos) << rtf;
    EXPECT_NE(rtf.find("{\\uc1\\u9746 ?}\\par}}}}", single), std::string::npos) << rtf;
}

TEST(RtfDocument, PicturePathsLiveInAPrivateFolder)
{
    const std::string dir = vlxtest::MakeTempDir();
    Filter f;
    f.filter->SetFileName((dir + "/report.rtf").c_str());
    char* path = nullptr;
    ASSERT_EQ(f.filter->GetImageFileName(&path), S_OK); // also while closed
    const QFileInfo picture(QString::fromUtf8(path));
    plat::TaskMemFree(path);
    // The name is built from the document's file name without its extension, which is why
    // SetFileName comes first.
    EXPECT_EQ(picture.fileName(), "report_RTFIMGS1.bmp");
    EXPECT_NE(picture.absolutePath(), QFileInfo(QString::fromStdString(dir)).absoluteFilePath());
    EXPECT_TRUE(picture.dir().exists());
    ASSERT_TRUE(f.Start(dir + "/report.rtf"));
    ASSERT_EQ(f.filter->EndExportDoc(nullptr), S_OK);
    // Ending the document removes the picture folder, so a picture path is of no use after that.
    EXPECT_FALSE(picture.dir().exists());

    {
        Filter g;
        ASSERT_EQ(g.filter->GetImageFileName(&path), S_OK);
        const QFileInfo second(QString::fromUtf8(path));
        plat::TaskMemFree(path);
        EXPECT_TRUE(second.dir().exists());
        // A filter that never opened a document must remove its folder when its last reference
        // goes. The new filter takes its place because the destructor of g releases whatever the
        // pointer holds.
        g.filter->Release();
        g.filter = new richlet::ExportRTF;
        EXPECT_FALSE(second.dir().exists());
    }
}

TEST(RtfDocument, DispatchServesTheInterface)
{
    Filter f;
    IDispatch* dispatch = nullptr;
    ASSERT_EQ(f.filter->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)), S_OK);
    plat::DispatchDriver driver(dispatch);
    const std::string path = vlxtest::MakeTempDir() + "/dispatch.rtf";
    EXPECT_EQ(driver.SetProperty(DISPID_EXPRTF_FILENAME, plat::Variant::Str(path)), S_OK);
    plat::Variant result;
    EXPECT_EQ(driver.Call(DISPID_EXPRTF_STARTEXPORTDOC, {}, &result), S_OK);
    EXPECT_EQ(result.AsI4(), 1);
    EXPECT_EQ(driver.Call(DISPID_EXPRTF_ENDEXPORTDOC, {}), S_OK);
    EXPECT_NE(driver.Call(DISPID_EXPRTF_ENDEXPORTDOC, {}), S_OK);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(path)));
    ITypeInfo* info = nullptr;
    ASSERT_EQ(dispatch->GetTypeInfo(0, 0, &info), S_OK);
    UINT members = 0;
    info->GetMemberCount(&members);
    // Counts the whole interface, so adding or removing a member means changing this number.
    EXPECT_EQ(members, 17u);
    DISPID id = 0;
    const char* name = "ImageFileName";
    EXPECT_EQ(info->GetIDsOfNames(&name, 1, &id), S_OK);
    EXPECT_EQ(id, DISPID_EXPRTF_IMAGEFILENAME);
    info->Release();
    dispatch->Release();
}

} // namespace
