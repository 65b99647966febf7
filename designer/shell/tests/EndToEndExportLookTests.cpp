// File > Export of a form as a user makes it: the exported files must look as the form
// does: texts in the form's font.
#include "designer/model/ObjectInterface.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/view/CVellumixView.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ITextObject.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/tests/RunTool.h"
#include "platform/tests/TestSupport.h"

#include <QFile>
#include <QStandardPaths>
#include <QString>

#include <map>
#include <string>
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
    ASSERT_NE(Label(500, 200, "Delivery note"), nullptr);
    View()->CreateEditObject(500, 900, 3500, 1400);
    Settle();
    CVlxObjectBase* field = LastObject();
    ASSERT_NE(field, nullptr);
    OpenRecordSetWithRows(1);
    if (HasFatalFailure()) return;
    ASSERT_EQ(Doc()->SetFieldText(field->Core(), 0, "Harbour"), S_OK);
    Doc()->SetWorkingMode(1);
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

} // namespace end_to_end_export_look
