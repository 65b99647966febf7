// The HTML filter: the page's head and tail, picture names, the protocol's failures and
// what each kind and phase writes.

#include "export/tests/FakeExportData.h"
#include "export/tests/HtmlExport.h"
#include "platform/com/TaskMemory.h"
#include "platform/tests/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

namespace {

// Exports small pages through the filter and compares the written text with what each setting,
// kind and phase should give. A test starts the document, sends objects with a kind code and a
// phase number, then ends it through Finish or Body and inspects the file or the messages shown.
// Objects are FakeExportData property sets, with rectangles in units of 1270 to the inch. The
// order matters: settings come before Start, pictures are saved before their object is exported,
// and Body itself ends the document, so it comes after the last object.
std::string TempPage(const std::string& name = "form.html") { return vlxtest::MakeTempDir() + "/" + name; }

// The search resumes one character after each hit, so overlapping matches count too: "aa" is found
// twice in "aaa".
size_t Count(const std::string& text, const std::string& part)
{
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

std::string ImageFileName(ExportHTML* filter)
{
    // The filter hands over a string that the caller must release with TaskMemFree, so the text is
    // copied out before the release.
    char* path = nullptr;
    EXPECT_EQ(filter->GetImageFileName(&path), S_OK);
    const std::string text = path ? path : "";
    plat::TaskMemFree(path);
    return text;
}

// The picture file the caller writes where the filter asks, named in the object's data.
void SavePicture(ExportHTML* filter, FakeExportData& picture)
{
    // The object must be exported after this, because the filter writes an image reference only
    // when the named file exists. The bytes need not be a real picture, since its size comes from
    // the object's data. A failed ASSERT leaves only this helper, not the calling test.
    const std::string path = ImageFileName(filter);
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path;
    file.write("picture");
    picture.SetString(DISPID_EOD_IMAGEFILENAME, path);
}

// One inch in from the left and two down, 1.000in wide and 0.500in high. Border draw 15 sets the
// bits of all four sides. Colours keep red in the low byte, so 0x0000FF is written as #FF0000.
FakeExportData Rectangle()
{
    FakeExportData data;
    data.SetRect(1270, 2540, 1270, 635)
        .Set(DISPID_EOD_RECTBORDERSTYLE, 0)
        .Set(DISPID_EOD_RECTBORDERWIDTH, 25)
        .Set(DISPID_EOD_RECTBORDERCOLOR, 0x0000FF)
        .Set(DISPID_EOD_RECTBORDERDRAW, 15)
        .Set(DISPID_EOD_RECTBACKGROUNDCOLOR, 0x00FF00);
    return data;
}

FakeExportData Label(const std::string& rtf)
{
    FakeExportData data;
    data.SetRect(0, 0, 2540, 1270).Set(DISPID_EOD_RECTBACKGROUNDCOLOR, -2).SetString(DISPID_EOD_TEXTRTFSTRING, rtf);
    return data;
}

} // namespace

TEST(HtmlDocumentTest, VersionAndBrowserChooseDoctypeCharsetAndScript)
{
    {
        HtmlExport html(TempPage(), 0);
        ASSERT_EQ(html.Start(), 1);
        const std::string page = html.Finish();
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test and not a search of the whole page.
        EXPECT_EQ(page.rfind("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">\r\n<HTML>\r\n<HEAD>\r\n", 0), 0u);
        EXPECT_EQ(page.find("SCRIPT"), std::string::npos);
        EXPECT_NE(page.find("<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">\r\n"),
                  std::string::npos);
    }
    {
        HtmlExport html(TempPage(), 1);
        // The bytes are swapped on the way out: red is the low byte 0x99, then 0x66 and 0x33,
        // giving bgcolor=#996633.
        html.filter->SetBackgroundColor(0x00336699);
        ASSERT_EQ(html.Start(), 1);
        const std::string page = html.Finish();
        EXPECT_EQ(page.rfind("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\">\r\n", 0), 0u);
        EXPECT_NE(page.find("<META NAME=\"GENERATOR\" Content=\"Vellumix\">\r\n<TITLE>form</TITLE>\r\n</HEAD>\r\n"
                            "<BODY bgcolor=#996633>\r\n"),
                  std::string::npos);
        EXPECT_NE(page.find("if (!ie4 && !document.getElementById) alert("), std::string::npos);
        // The closing text is exactly 18 characters long: two line ends of 2 and two tags of 7.
        EXPECT_EQ(page.substr(page.size() - 18), "\r\n</BODY>\r\n</HTML>");
    }
    {
        // With this version and browser the page opens straight at the HTML tag, without a
        // doctype, charset or script. No background colour was set, so the body tag has no
        // attribute, only the space before it.
        HtmlExport html(TempPage(), 2);
        html.filter->SetBrowser(1);
        ASSERT_EQ(html.Start(), 1);
        const std::string page = html.Finish();
        EXPECT_EQ(page.rfind("<HTML>\r\n<HEAD>\r\n<META NAME=\"GENERATOR\"", 0), 0u);
        EXPECT_EQ(page.find("charset"), std::string::npos);
        EXPECT_EQ(page.find("SCRIPT"), std::string::npos);
        EXPECT_NE(page.find("<BODY >\r\n"), std::string::npos);
    }
}

// The title is the file name without its extension, so markup characters can reach the head from
// the path as well as from the program name. Inside the Content attribute the quote has to be
// escaped too, or it would end the value early.
TEST(HtmlDocumentTest, TitleAndGeneratorAreEscaped)
{
    HtmlExport html(TempPage("a<b>&c.html"));
    html.filter->SetProgramName("\"><script>");
    ASSERT_EQ(html.Start(), 1);
    const std::string page = html.Finish();
    EXPECT_NE(page.find("<TITLE>a&lt;b&gt;&amp;c</TITLE>"), std::string::npos);
    EXPECT_NE(page.find("Content=\"&quot;&gt;&lt;script&gt;\""), std::string::npos);
}

TEST(HtmlDocumentTest, PicturesGoToTheFilesFolderBesideThePage)
{
    const std::string folder = vlxtest::MakeTempDir() + "/web";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder)));
    HtmlExport html(folder + "/form.html");
    ASSERT_EQ(html.Start(), 1);
    EXPECT_EQ(ImageFileName(html.filter), folder + "/form_Files/img_1.jpg");
    // Asking again gives the same name: the number moves on only when an object whose picture was
    // saved has been exported, as the img_2 check below shows.
    EXPECT_EQ(ImageFileName(html.filter), folder + "/form_Files/img_1.jpg");
    EXPECT_TRUE(QFileInfo(QString::fromStdString(folder + "/form_Files")).isDir());
    FakeExportData picture;
    // The rectangle is two inches square but the picture measures 1000 units, so it keeps its own
    // size of 1000/1270 = 0.787in. At 96 pixels to the inch that is 75.6, written as 76.
    picture.SetRect(0, 0, 2540, 2540).Set(DISPID_EOD_IMAGEWIDTH, 1000).Set(DISPID_EOD_IMAGEHEIGHT, 1000);
    SavePicture(html.filter, picture);
    ASSERT_EQ(html.filter->ExportObject(&picture, 11, 6), S_OK);
    EXPECT_EQ(ImageFileName(html.filter), folder + "/form_Files/img_2.jpg");
    const std::string body = html.Body();
    EXPECT_EQ(body,
              "<DIV ID=\"Div1\" style=\"position:absolute; left:0.000in; top:0.000in; width:0.787in; "
              "height:0.787in; \"><IMG SRC=\"form_Files/img_1.jpg\" height=\"76\" width=\"76\"></DIV>\r\n");
    // A name that is not safe in a URL is percent-encoded in the reference.
    HtmlExport odd(folder + "/my form#1.html");
    ASSERT_EQ(odd.Start(), 1);
    SavePicture(odd.filter, picture);
    odd.filter->ExportObject(&picture, 11, 6);
    // The space becomes %20 and the hash %23. A bare hash would begin a URL fragment and cut the
    // path short.
    EXPECT_NE(odd.Finish().find("SRC=\"my%20form%231_Files/img_1.jpg\""), std::string::npos);
}

// An image whose picture was not saved (none loaded, or the file is gone) keeps its frame
// but shows no broken picture, and the next picture takes the name it would have had.
TEST(HtmlDocumentTest, ImagesWithoutAPictureFileShowNone)
{
    const std::string page = TempPage();
    // Both rounds write to the same page path, so the second also shows that a new export numbers
    // its pictures from 1 again although the folder already holds img_1.jpg.
    for (const std::string& named : {std::string(), page + ".missing.jpg"}) {
        HtmlExport html(page);
        ASSERT_EQ(html.Start(), 1);
        FakeExportData empty = Rectangle();
        empty.SetString(DISPID_EOD_IMAGEFILENAME, named);
        ASSERT_EQ(html.filter->ExportObject(&empty, 11, 0), S_OK);
        FakeExportData pictured = Rectangle();
        SavePicture(html.filter, pictured);
        // Sent at phase 6, this object adds its picture but no fill, which is why the green
        // background below is counted once and belongs to the first object.
        html.filter->ExportObject(&pictured, 11, 6);
        const std::string body = html.Body();
        EXPECT_EQ(Count(body, "<IMG "), 1u) << body;
        EXPECT_NE(body.find("<IMG SRC=\"form_Files/img_1.jpg\""), std::string::npos) << body;
        EXPECT_EQ(Count(body, "background-color: #00FF00"), 1u) << body; // the empty image's frame
    }
}

// Style 0 puts the picture at the rectangle's corner, style 1 stretches it over the whole
// rectangle, and style 2 scales it in proportion and centres it. For style 2 in a 1270 by 2540
// rectangle, a square picture grows to 1270 by 1270 and the spare 1270 units are split, so top is
// 635/1270 = 0.500in. The pixel attributes come out a little above 96 to the inch: 1.000in gives
// 97 or 98.
TEST(HtmlDocumentTest, PicturesArePlacedByStyle)
{
    struct Case {
        int32_t style, width, height, imageWidth, imageHeight;
        const char* box;
        const char* img;
    };
    const Case cases[] = {
        // Larger than the rectangle at style 0: shrunk into it at its corner.
        {0, 1270, 2540, 2540, 2540, "left:0.000in; top:0.000in; width:1.000in; height:1.000in;",
         "height=\"98\" width=\"97\""},
        {1, 1270, 2540, 100, 100, "left:0.000in; top:0.000in; width:1.000in; height:2.000in;",
         "height=\"193\" width=\"97\""},
        {2, 1270, 2540, 100, 100, "left:0.000in; top:0.500in; width:1.000in; height:1.000in;",
         "height=\"98\" width=\"97\""},
        {2, 2540, 1270, 100, 100, "left:0.500in; top:0.000in; width:1.000in; height:1.000in;",
         "height=\"97\" width=\"98\""},
        // A picture without a size of its own fills the rectangle.
        {2, 1270, 1270, 0, 0, "left:0.000in; top:0.000in; width:1.000in; height:1.000in;",
         "height=\"97\" width=\"97\""},
    };
    for (const Case& c : cases) {
        HtmlExport html(TempPage());
        ASSERT_EQ(html.Start(), 1);
        FakeExportData picture;
        picture.SetRect(0, 0, c.width, c.height)
            .Set(DISPID_EOD_IMAGESTYLE, c.style)
            .Set(DISPID_EOD_IMAGEWIDTH, c.imageWidth)
            .Set(DISPID_EOD_IMAGEHEIGHT, c.imageHeight);
        SavePicture(html.filter, picture);
        html.filter->ExportObject(&picture, 7, 6);
        const std::string body = html.Body();
        EXPECT_NE(body.find(c.box), std::string::npos) << c.style << " " << body;
        EXPECT_NE(body.find(c.img), std::string::npos) << c.style << " " << body;
    }
}

TEST(HtmlDocumentTest, ClosedFilterRefusesAndUnwritableFolderFails)
{
    HtmlExport html("/nonexistent-folder/form.html");
    FakeExportData data = Rectangle();
    EXPECT_EQ(html.filter->ExportObject(&data, 3, 0), E_FAIL);
    // Starting from -1 shows that a failed start really writes 0 to its result and does not just
    // leave it alone.
    LONG result = -1;
    EXPECT_EQ(html.filter->StartExportDoc(&result), E_FAIL);
    EXPECT_EQ(result, 0);
    // A failed start leaves the filter closed, so the object and end calls are refused as they
    // were before it.
    EXPECT_EQ(html.filter->ExportObject(&data, 3, 0), E_FAIL);
    EXPECT_EQ(html.filter->EndExportDoc(&result), E_FAIL);
    char* message = nullptr;
    // The message still tells of the failed write although two refused calls came after it. The
    // offset pointer may be null when only the text is wanted.
    ASSERT_EQ(html.filter->GetLastErrorInfo(&message, nullptr), S_OK);
    EXPECT_NE(std::string(message).find("cannot write"), std::string::npos);
    plat::TaskMemFree(message);
}

TEST(HtmlDocumentTest, FailedWriteKeepsTheEarlierFile)
{
    const std::string path = TempPage();
    {
        QFile earlier(QString::fromStdString(path));
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    // A file size limit makes the writes fail part way, as a full disk would.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the
    // write return an error that the filter can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // Only the soft limit is lowered, so the saved value can be put back later without special
    // rights.
    limited.rlim_cur = 4096;
    setrlimit(RLIMIT_FSIZE, &limited);
    HRESULT ended = S_OK;
    {
        HtmlExport html(path);
        EXPECT_EQ(html.Start(), 1);
        FakeExportData data = Rectangle();
        // One of these boxes takes about 220 bytes, so 200 of them come to some 44000, far past
        // the 4096 allowed. The head alone still fits, and Start succeeds.
        for (int i = 0; i < 200; ++i) html.filter->ExportObject(&data, 3, 0);
        LONG result = 0;
        ended = html.filter->EndExportDoc(&result);
    }
    // The filter is already released here, so whatever it writes while closing also falls under
    // the limit. Limit and handler belong to the whole process and must be restored before later
    // tests write files.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(ended, E_FAIL);
    QFile kept(QString::fromStdString(path));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll().toStdString(), "earlier");
}

TEST(HtmlDocumentTest, UnsupportedKindsAtPhaseZeroAreNamedOnceAtTheEnd)
{
    HtmlExport html(TempPage());
    ASSERT_EQ(html.Start(), 1);
    // Takes away messages left by earlier tests, so that the checks below see only this export's.
    vlxtest::TakeShownMessages();
    FakeExportData data = Rectangle();
    // Add-in objects count by the kind name they carry; one without a name by its code.
    FakeExportData barCode = Rectangle();
    barCode.SetString(DISPID_EOD_ADDINSTYPENAME, "Bar Code");
    FakeExportData comb = Rectangle();
    comb.SetString(DISPID_EOD_ADDINSTYPENAME, "Comb");
    // Four add-in calls give three entries: two Bar Code, one Comb, and one counted under its code
    // because it carries no name. The code is above the largest signed 32-bit value, hence the
    // cast.
    for (FakeExportData* addIn : {&barCode, &comb, &barCode, &data})
        EXPECT_EQ(html.filter->ExportObject(addIn, static_cast<LONG>(0x80000001u), 0), S_OK);
    EXPECT_EQ(html.filter->ExportObject(&data, 2, 0), S_OK);
    // A null object is accepted at phase 0 and neither writes a box nor adds to the report.
    EXPECT_EQ(html.filter->ExportObject(nullptr, 3, 0), S_OK);
    // A polyline has no HTML form of its own, but its border box at phase 3 is written.
    EXPECT_EQ(html.filter->ExportObject(&data, 2, 3), S_OK);
    // Phase 7 is accepted as well but writes nothing and is not counted, so the report still says
    // one polyline.
    EXPECT_EQ(html.filter->ExportObject(&data, 2, 7), S_OK);
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
    const std::string body = html.Body();
    EXPECT_EQ(Count(body, "<DIV"), 1u) << body;
    EXPECT_NE(body.find("border-color: #FF0000;"), std::string::npos);
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    // The entries do not follow the order of the calls: the polyline leads although the add-in
    // objects were exported before it. The noun is plural only where the count is above one.
    EXPECT_EQ(shown[0].text,
              "Some objects are not supported in this format and were left out of the file: "
              "1 polyline, 1 add-in rectangle object, 2 Bar Code objects, 1 Comb object.");
    EXPECT_EQ(shown[0].caption, "");
    // The next export starts with nothing to report.
    ASSERT_EQ(html.Start(), 1);
    html.Finish();
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
}

// Boxes grow around the rectangle by the border: width 25 makes 1270 units into 1295, or 1.020in,
// with about half of it on each side. The four calls write four boxes, because the shadowed
// rectangle gives two and one of the two calls for the borderless rectangle gives none.
TEST(HtmlObjectsTest, RectangleFramesFollowTheirSides)
{
    HtmlExport html(TempPage());
    ASSERT_EQ(html.Start(), 1);
    FakeExportData all = Rectangle();
    html.filter->ExportObject(&all, 3, 0);
    FakeExportData oneSide = Rectangle();
    // Draw value 4 is the top side alone, so the other three are switched off in the style. The
    // shadow offset of 127 units is 0.100in, which moves 0.993in to 1.093in. The shadow is written
    // before its rectangle so that the rectangle is painted over it.
    oneSide.Set(DISPID_EOD_RECTBORDERWIDTH, 10)
        .Set(DISPID_EOD_RECTBORDERDRAW, 4)
        .Set(DISPID_EOD_SHADOWSTYLE, 2)
        .Set(DISPID_EOD_SHADOWOFFSET, 127);
    html.filter->ExportObject(&oneSide, 3, 0);
    FakeExportData none = Rectangle();
    // A background of -1 writes no background colour. With no side drawn the box also keeps its
    // plain size of 1.000in by 0.500in, although the border width is still 25.
    none.Set(DISPID_EOD_RECTBORDERDRAW, 0).Set(DISPID_EOD_RECTBACKGROUNDCOLOR, -1);
    html.filter->ExportObject(&none, 3, 3);
    html.filter->ExportObject(&none, 3, 5);
    const std::string body = html.Body();
    EXPECT_EQ(body,
              // All sides, a background, no shadow: one fill-and-border box.
              "<DIV ID=\"Div1\" style=\"position:absolute; left:0.990in; top:1.990in; width:1.020in; height:0.520in; "
              "font-size: 1pt; background-color: #00FF00; border-color: #FF0000; border-style: solid; "
              "border-width: 1pt; \">&nbsp</DIV>\r\n"
              // One side of width 10 grows by 18; the shadow falls right and down.
              "<DIV ID=\"Div2\" style=\"position:absolute; left:1.093in; top:2.093in; width:1.014in; height:0.514in; "
              "font-size: 1pt; background-color: #000000; border-color: #000000; border-style: solid; "
              "border-width: 1pt; border-left-width: 0px; border-left-style: none; border-right-width: 0px; "
              "border-right-style: none; border-bottom-width: 0px; border-bottom-style: none; \">&nbsp</DIV>\r\n"
              "<DIV ID=\"Div3\" style=\"position:absolute; left:0.993in; top:1.993in; width:1.014in; height:0.514in; "
              "font-size: 1pt; background-color: #00FF00; border-color: #FF0000; border-style: solid; "
              "border-width: 1pt; border-left-width: 0px; border-left-style: none; border-right-width: 0px; "
              "border-right-style: none; border-bottom-width: 0px; border-bottom-style: none; \">&nbsp</DIV>\r\n"
              // No side: no border box, and the frame says so.
              "<DIV ID=\"Div4\" style=\"position:absolute; left:1.000in; top:2.000in; width:1.000in; height:0.500in; "
              "font-size: 1pt; border-color: #FF0000; border-style: solid; border-width: 1pt; "
              "border-style: none; \">&nbsp</DIV>\r\n");
}

TEST(HtmlObjectsTest, LabelsShowTheirTextEscapedWithBreaks)
{
    HtmlExport html(TempPage());
    ASSERT_EQ(html.Start(), 1);
    FakeExportData script = Label("{\\rtf1 <script>alert(1)</script>}");
    html.filter->ExportObject(&script, 9, 6);
    FakeExportData lines = Label("{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}one\\par\\cf1 two}");
    lines.Set(DISPID_EOD_TEXTHALIGN, 0).Set(DISPID_EOD_TEXTCOLOR, 0x0000FF);
    html.filter->ExportObject(&lines, 9, 0);
    // The group is never closed, so the RTF cannot be read. The label then shows its source text,
    // escaped, with the line end turned into a single break.
    FakeExportData broken = Label("{\\rtf1 <b>\r\nx");
    html.filter->ExportObject(&broken, 9, 6);
    char* message = nullptr;
    int64_t offset = 0;
    ASSERT_EQ(html.filter->GetLastErrorInfo(&message, &offset), S_OK);
    EXPECT_NE(std::string(message).find("open group"), std::string::npos) << message;
    // The offset is the length of the whole text, the point where the input ran out: 7 characters
    // up to the first space, 3 for the tag, 2 for the line end and 1 for the x.
    EXPECT_EQ(offset, 13);
    plat::TaskMemFree(message);
    const std::string body = html.Body();
    EXPECT_NE(body.find(">&lt;script&gt;alert(1)&lt;/script&gt;</DIV>"), std::string::npos) << body;
    EXPECT_NE(body.find("text-align:center; line-height: 1; color: #FF0000; font-family: Arial; \">one<br>"
                        "<FONT style=\"color: #FF0000;\">two</FONT></DIV>"),
              std::string::npos)
        << body;
    EXPECT_NE(body.find(">{\\rtf1 &lt;b&gt;<br>x</DIV>"), std::string::npos) << body;
}

// A text shows in its RTF's default face where it names none; a face it names wins inside.
TEST(HtmlObjectsTest, LabelsShowInTheirTextsDefaultFace)
{
    struct Case {
        const char* rtf;
        const char* div;
    };
    // Without a \deff the default is font 0, found by its number and not by its place: "3 of 9"
    // comes second in its table and still wins. That name starts with a digit, so it has to be
    // quoted in the style.
    const Case cases[] = {
        {"{\\rtf1\\deff1{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}x\\f0 y}",
         "font-family: Times New Roman; \">x<FONT style=\"font-family: Arial;\">y</FONT></DIV>"},
        {"{\\rtf1{\\fonttbl{\\f3 Courier New;}{\\f0 3 of 9;}}x}", "font-family: '3 of 9'; \">x</DIV>"},
        // A default the table lacks: its first face.
        {"{\\rtf1\\deff7{\\fonttbl{\\f3 Courier New;}}x}", "font-family: Courier New; \">x</DIV>"},
    };
    for (const Case& c : cases) {
        HtmlExport html(TempPage());
        ASSERT_EQ(html.Start(), 1);
        FakeExportData label = Label(c.rtf);
        html.filter->ExportObject(&label, 9, 6);
        const std::string body = html.Body();
        EXPECT_NE(body.find(c.div), std::string::npos) << c.rtf << "\n" << body;
        // An equal count shows that the face is not repeated anywhere else, such as in a FONT tag
        // around text already in the default face.
        EXPECT_EQ(Count(body, "font-family"), Count(c.div, "font-family")) << body;
    }
}

TEST(HtmlObjectsTest, LabelLineSpacingRaisesTopAlignedText)
{
    HtmlExport html(TempPage());
    ASSERT_EQ(html.Start(), 1);
    FakeExportData data = Label("{\\rtf1 x}");
    // Double spacing, 12 points, top aligned: raised by half of 12 points.
    data.Set(DISPID_EOD_TEXTLINESPACING, 2 << 24).Set(DISPID_EOD_FONTSIZE, 12).Set(DISPID_EOD_TEXTVALIGN, 1);
    html.filter->ExportObject(&data, 9, 6);
    FakeExportData exactly = Label("{\\rtf1 x}");
    // Rule 4 takes an exact height in twentieths of a point: 280/20 = 14.0pt.
    exactly.Set(DISPID_EOD_TEXTLINESPACING, (4 << 24) | 280);
    html.filter->ExportObject(&exactly, 9, 6);
    const std::string body = html.Body();
    EXPECT_NE(body.find("top:-0.083in; width:2.000in; height:1.083in; padding: 0px; padding-left:0.000in; "
                        "padding-right:0.000in; padding-top:0.000in; padding-bottom:0.000in; text-align:center; "
                        "line-height: 2; "),
              std::string::npos)
        << body;
    EXPECT_NE(body.find("line-height: 14.0pt; "), std::string::npos) << body;
}

TEST(HtmlObjectsTest, FormControlsCarryEscapedNamesAndValues)
{
    HtmlExport html(TempPage());
    ASSERT_EQ(html.Start(), 1);
    FakeExportData check;
    // The control is centred in its 0.200in square. It is written 0.040in larger than the 127
    // units (0.100in) asked for, so 0.140in wide with (0.200 - 0.140)/2 = 0.030in left on each
    // side.
    check.SetRect(0, 0, 254, 254)
        .Set(DISPID_EOD_CHECKBOXSIZE, 127)
        .SetString(DISPID_EOD_OBJECTTITLE, "a\"b")
        .SetString(DISPID_EOD_CHECKBOXONVALUE, "Y")
        .SetString(DISPID_EOD_TEXTSTRING, "Y");
    html.filter->ExportObject(&check, 8, 6);
    // The box is checked when the object's text equals its on value. Changing "Y" to "N" drops
    // CHECKED while VALUE stays the same.
    check.SetString(DISPID_EOD_TEXTSTRING, "N");
    html.filter->ExportObject(&check, 8, 6);
    FakeExportData edit;
    // The left margin of 127 units moves the control right by 0.100in and takes the same amount
    // off its width, leaving 0.900in.
    edit.SetRect(0, 0, 1270, 254)
        .Set(DISPID_EOD_TEXTMARGINLEFT, 127)
        .SetString(DISPID_EOD_OBJECTTITLE, "<name>")
        .SetString(DISPID_EOD_FONTNAME, "Times New Roman")
        .Set(DISPID_EOD_FONTSIZE, 10);
    html.filter->ExportObject(&edit, 10, 6);
    // Multiline turns the input into a TEXTAREA, which needs a closing tag. The apostrophe in the
    // face name forces quotes and is escaped with a backslash inside them.
    edit.Set(DISPID_EOD_TEXTMULTILINE, 1).SetString(DISPID_EOD_FONTNAME, "O'Brien");
    html.filter->ExportObject(&edit, 10, 6);
    // The copy keeps the edit's margin, title and font, so only the kind code 15 makes it a
    // SELECT. Without entries the list is still written, opened and closed with nothing between.
    FakeExportData combo = edit;
    html.filter->ExportObject(&combo, 15, 6);
    combo.SetListEntries({"one", "<two>"});
    html.filter->ExportObject(&combo, 15, 6);
    const std::string body = html.Body();
    EXPECT_EQ(body,
              "<INPUT TYPE=\"CHECKBOX\" NAME=\"a&quot;b\" VALUE=\"Y\" CHECKED style=\"position:absolute; left:0.030in; "
              "top:0.030in; width:0.140in; height:0.140in; \">\r\n"
              "<INPUT TYPE=\"CHECKBOX\" NAME=\"a&quot;b\" VALUE=\"Y\"  style=\"position:absolute; left:0.030in; "
              "top:0.030in; width:0.140in; height:0.140in; \">\r\n"
              "<INPUT TYPE=\"TEXT\" NAME=\"&lt;name&gt;\"  style=\"position:absolute; left:0.100in; top:0.000in; "
              "width:0.900in; height:0.200in; border-style: solid; border-width: 0px; padding: 1px; line-height: 1; "
              "font-family: Times New Roman; font-size: 10pt; \">\r\n"
              "<TEXTAREA NAME=\"&lt;name&gt;\"  style=\"position:absolute; left:0.100in; top:0.000in; width:0.900in; "
              "height:0.200in; border-style: solid; border-width: 0px; padding: 1px; line-height: 1; "
              "font-family: 'O\\'Brien'; font-size: 10pt; \"></TEXTAREA>\r\n"
              "<SELECT NAME=\"&lt;name&gt;\"  style=\"position:absolute; left:0.100in; top:0.000in; width:0.900in; "
              "height:0.200in; font-family: 'O\\'Brien'; font-size: 10pt; \">\r\n</SELECT>\r\n"
              "<SELECT NAME=\"&lt;name&gt;\"  style=\"position:absolute; left:0.100in; top:0.000in; width:0.900in; "
              "height:0.200in; font-family: 'O\\'Brien'; font-size: 10pt; \">\r\n<OPTION>one\r\n<OPTION>&lt;two&gt;\r\n"
              "</SELECT>\r\n");
}
