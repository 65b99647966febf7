// File > Export of a form as a user makes it: the HTML and RTF files must look as the form
// does: texts in the form's font, shadows only where the form draws one, and no broken
// picture where the form has none.
#include "designer/model/ObjectInterface.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/view/CVellumixView.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IImageObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ITextObject.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/tests/RunTool.h"
#include "platform/tests/TestSupport.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QString>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace end_to_end_export_look {

constexpr int kFirstFilter = 1; // the typed name's extension chooses the filter

// Prints "text<TAB>font family" for each text of the page, the family being the one a
// browser applies: the nearest font-family of the element or its ancestors ("-" for none,
// which shows the browser's default font).
constexpr const char* kFamilies = R"py(
import sys, re, html5lib
tree = html5lib.parse(open(sys.argv[1], "rb").read(), treebuilder="etree", namespaceHTMLElements=False)
parent = {c: p for p in tree.iter() for c in p}
def family(e):
    while e is not None:
        m = re.search(r"font-family:\s*([^;]+)", e.get("style") or "")
        if m: return m.group(1).strip().strip("'\"")
        e = parent.get(e)
    return "-"
for e in tree.iter():
    if e.text and e.text.strip(): print(e.text.strip() + "\t" + family(e))
    if e.tail and e.tail.strip() and parent.get(e) is not None: print(e.tail.strip() + "\t" + family(parent[e]))
)py";

class EndToEndExportLook : public DesignerAppFixture {
protected:
    void TearDown() override
    {
        Doc()->SetWorkingMode(0);
        DesignerAppFixture::TearDown();
    }
    CVlxObjectBase* LastObject() const
    {
        const std::vector<CVlxObjectBase*> objects = PageObjects();
        return objects.empty() ? nullptr : objects.back();
    }
    CVlxObjectBase* Label(LONG left, LONG top, const char* text)
    {
        View()->CreateStaticTextObject(left, top, left + 3000, top + 450);
        Settle();
        CVlxObjectBase* label = LastObject();
        if (label) QueryObjectInterface<ITextObject>(label, IID_ITextObject)->SetText(text);
        return label;
    }
    static std::string ReadFile(const std::string& path)
    {
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }
};

// A label and a filled-in field in the form's Arial show in Arial in a browser, not in its
// default serif font.
TEST_F(EndToEndExportLook, HtmlShowsLabelsAndFilledValuesInTheFormsFont)
{
    MakeTextForm({{false, plat::Rect(500, 200, 3500, 650), "Delivery note"},
                  {true, plat::Rect(500, 900, 3500, 1400), "Harbour"}});
    if (HasFatalFailure()) return;
    Settle();

    const std::string html = vlxtest::MakeTempDir() + "/look.htm";
    ExportAs(html, kFirstFilter);
    const QString python = QStandardPaths::findExecutable("python3", {"/usr/bin"});
    ASSERT_FALSE(python.isEmpty()) << "Debian's python3 with python3-html5lib";
    const vlxtest::ToolRun parsed = vlxtest::RunTool(python, {"-c", kFamilies, QString::fromStdString(html)});
    ASSERT_EQ(parsed.exitCode, 0) << parsed.err;
    std::map<std::string, std::string> familyOf;
    for (const QString& line : QString::fromStdString(parsed.out).split('\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split('\t');
        if (parts.size() == 2) familyOf[parts[0].toStdString()] = parts[1].toStdString();
    }
    for (const char* text : {"Delivery note", "Harbour"}) {
        ASSERT_TRUE(familyOf.count(text)) << text << " not in\n" << parsed.out;
        EXPECT_EQ(familyOf[text], "Arial") << text << " in\n" << ReadFile(html);
    }
}

// Only the object with a shadow in the form gets one in the RTF: the borderless label none,
// the rectangle with a lower-right shadow its own.
TEST_F(EndToEndExportLook, RtfShapesCarryAShadowOnlyWhereTheFormDrawsOne)
{
    ASSERT_NE(Label(500, 200, "Delivery note"), nullptr);
    View()->CreateRectObject(500, 1500, 3500, 2500);
    Settle();
    CVlxObjectBase* rectangle = LastObject();
    ASSERT_NE(rectangle, nullptr);
    ASSERT_EQ(rectangle->Core()->SetShadowStyle(2), S_OK);
    Settle();

    const std::string rtf = vlxtest::MakeTempDir() + "/look.rtf";
    ExportAs(rtf, kFirstFilter);
    const std::string text = ReadFile(rtf);
    ASSERT_FALSE(text.empty());
    // Each shape's type and shadow flag, in the file's order.
    std::vector<std::pair<std::string, std::string>> shapes;
    const auto valueOf = [&](size_t from, size_t to, const std::string& name) {
        const std::string key = "{\\sn " + name + "}{\\sv";
        const size_t at = text.find(key, from);
        if (at == std::string::npos || at > to) return std::string("absent");
        const size_t start = text.find_first_not_of(" \t", at + key.size());
        return text.substr(start, text.find('}', start) - start);
    };
    for (size_t at = text.find("{\\shp{"); at != std::string::npos;) {
        const size_t next = text.find("{\\shp{", at + 1);
        const size_t end = next == std::string::npos ? text.size() : next;
        shapes.emplace_back(valueOf(at, end, "shapeType"), valueOf(at, end, "fShadow"));
        at = next;
    }
    const std::vector<std::pair<std::string, std::string>> expected = {{"202", "0"}, {"1", "1"}};
    EXPECT_EQ(shapes, expected) << text;
}

// An image without a picture file shows nothing in a browser rather than a broken picture;
// the image with a picture keeps its own.
TEST_F(EndToEndExportLook, HtmlLeavesOutThePictureOfAnImageWithoutOne)
{
    View()->CreateImageObject(500, 500, 2500, 2500);
    Settle();
    CVlxObjectBase* pictured = LastObject();
    ASSERT_NE(pictured, nullptr);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "PNG"));
    ASSERT_EQ(QueryObjectInterface<IImageObject>(pictured, IID_IImageObject)
                  ->SetImageBytes(png.constData(), static_cast<LONG>(png.size())),
              S_OK);
    View()->CreateImageObject(3000, 500, 5000, 2500);
    Settle();

    const std::string folder = vlxtest::MakeTempDir();
    ExportAs(folder + "/pictures.htm", kFirstFilter);
    const std::string html = ReadFile(folder + "/pictures.htm");
    ASSERT_FALSE(html.empty());
    const size_t first = html.find("<IMG ");
    ASSERT_NE(first, std::string::npos) << html;
    EXPECT_NE(html.find("SRC=\"pictures_Files/img_1.jpg\"", first), std::string::npos) << html;
    EXPECT_EQ(html.find("<IMG ", first + 1), std::string::npos) << html;
    EXPECT_TRUE(QFile::exists(QString::fromStdString(folder + "/pictures_Files/img_1.jpg")));
}

} // namespace end_to_end_export_look
