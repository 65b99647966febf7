// A form with one object of every built-in kind, saved to a .vlx file, loaded into a fresh
// document and filled in, then exported through the three filters made by the runtime, as the
// designer's export command drives them. Each output is checked by an outside tool: qpdf
// and poppler for the PDF, pandoc for the RTF, Debian's python3-html5lib for the HTML.
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "common/VlxPageBase.h"
#include "database/api/IDBRecordSet.h"
#include "database/api/IDBStructure.h"
#include "document/api/IFileComponent.h"
#include "export/api/IExportHTML.h"
#include "export/api/IExportPDF.h"
#include "export/api/IExportRTF.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IImageObject.h"
#include "objects/api/ILineShape.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IPointList.h"
#include "objects/api/ITableObject.h"
#include "objects/api/ITextObject.h"
#include "objects/api/ShapewellClasses.h"
#include "objects/api/testing/FormObjectPlacing.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ByteStream.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Runtime.h"
#include "platform/core/GlobalMemory.h"
#include "platform/tests/Html5Check.h"
#include "platform/tests/RunTool.h"
#include "platform/tests/TestSupport.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Coordinates are whole units, so fractions of an inch are written as a product first and a
// division last: 13 * kInch / 4 is 4127, while 13 / 4 * kInch would be 3810.
constexpr LONG kInch = 1270;

// Bold "Grüße €" in code page 1252, then plain text.
const std::string kGreetingRtf =
    "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0\\fswiss Arial;}}"
    "\\pard\\f0\\fs24\\b Gr\\'fc\\'dfe \\'80\\b0  plain tail\\par}";
// These texts go into the form and are later searched for word for word in the exported files.
// They are plain ASCII without braces, backslashes or markup characters, so that neither RTF nor
// HTML has a reason to escape them.
const char* const kEditValue = "Filled value 42";
const char* const kComboValue = "Chosen item";
const char* const kColumnLabel = "Quantity";
const char* const kRowValues[] = {"First row 7", "Second row 8"};

// Asks for exactly the bytes of the string; no terminating zero is added to the size. The lock is
// released before the handle is returned, so the receiver locks the block for itself.
plat::HGLOBAL BlockOf(const std::string& bytes)
{
    plat::HGLOBAL block = plat::GlobalAlloc(plat::GHND, bytes.size());
    std::memcpy(plat::GlobalLock(block), bytes.data(), bytes.size());
    plat::GlobalUnlock(block);
    return block;
}

// The text is inserted without escaping, so it must not contain braces or backslashes.
std::string PlainRtf(const std::string& text)
{
    return "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\f0\\fs20 " + text + "\\par}";
}

// Attach takes over the reference the creation call handed out, without adding another. The checks
// are EXPECT because ASSERT cannot be used in a function that returns a value; callers therefore
// test the returned pointer themselves.
plat::ComPtr<IFileComponent> NewFormDocument()
{
    void* out = nullptr;
    EXPECT_EQ(plat::com::CreateInstanceByProgId(ProgId_VlxFileComponent, IID_IFileComponent, &out), S_OK);
    auto doc = plat::ComPtr<IFileComponent>::Attach(static_cast<IFileComponent*>(out));
    if (doc) {
        EXPECT_EQ(doc->CreateDatabase(), S_OK);
        EXPECT_EQ(doc->CreateFormulaComponent(), S_OK);
    }
    return doc;
}

// Gives an empty pointer when the object is null or does not answer for the interface. The
// reference from QueryInterface belongs to the returned pointer, so a call on a temporary, as in
// Ask(...)->SetPoints(...), releases it at the end of the statement.
template <class Interface>
plat::ComPtr<Interface> Ask(IUnknown* object, const IID& iid)
{
    plat::ComPtr<Interface> out;
    if (object) object->QueryInterface(iid, out.PutVoid());
    return out;
}

// Designs the form on a letter page: every built-in kind, its fields registered in the
// database structure.
class FormBuilder {
public:
    // Readies the document for Build: one page, its first layer as the place for the objects, the
    // page size and the structure that the fields register in.
    FormBuilder(IFileComponent* doc, std::string picturePath) : m_doc(doc), m_picturePath(std::move(picturePath))
    {
        CVlxPageBase* page = nullptr;
        EXPECT_EQ(doc->CreatePage(&page), S_OK);
        VlxPageList* pages = nullptr;
        doc->GetPageList(&pages);
        pages->push_back(page);
        m_layer = (*page->GetLayerList())[0];
        // 8.5 by 11 inches: 10795 by 13970 units.
        doc->SetPageSize(85 * kInch / 10, 11 * kInch);
        // Fields register their columns in the closed structure.
        IDBStructure* structure = nullptr;
        doc->GetDBComponent(&structure);
        EXPECT_TRUE(structure);
        if (structure) structure->Open(kDBStateClosed);
    }

    // The order of the calls is the order of the objects in the layer, and SetUp compares the
    // loaded kinds with exactly this sequence; a kind added or moved here must be changed there
    // too. A failed ASSERT leaves just the current function, so SetUp asks for fatal failures
    // after Build returns.
    void Build()
    {
        LineShapeData line;
        line.points = {kInch / 2, kInch / 2, 3 * kInch, kInch / 2};
        ASSERT_EQ(Ask<ILineShape>(AddShape(kKindLine), IID_ILineShape)->SetLineData(&line), S_OK);
        SetPoints(AddShape(kKindPolyline), {{4 * kInch, kInch / 4}, {5 * kInch, kInch}, {6 * kInch, kInch / 4}});
        Add(kKindRect, {kInch / 2, kInch, 2 * kInch, 2 * kInch});
        SetPoints(AddShape(kKindPolygon), {{2 * kInch + 100, 2 * kInch}, {3 * kInch, kInch}, {4 * kInch, 2 * kInch}});
        Add(kKindEllipse, {4 * kInch + 100, kInch, 6 * kInch, 2 * kInch});

        // The fields get no values here. FillIn sets them after the form has been saved and loaded
        // again.
        AddField(kKindImageField, {kInch / 2, 9 * kInch / 4, 2 * kInch, 3 * kInch});
        AddField(kKindCheckBox, {5 * kInch / 2, 9 * kInch / 4, 3 * kInch, 5 * kInch / 2});

        IObjComponent* label = Add(kKindStatic, {kInch / 2, 13 * kInch / 4, 6 * kInch, 4 * kInch});
        ASSERT_EQ(Ask<ITextObject>(label, IID_ITextObject)->SetRtfHandle(BlockOf(kGreetingRtf)), S_OK);
        AddField(kKindEdit, {kInch / 2, 17 * kInch / 4, 6 * kInch, 5 * kInch});

        // The static image takes the file's bytes, whereas the image field is later given the path
        // of the same file. Together they are the two pictures the test counts in the PDF.
        auto image =
            Ask<IImageObject>(Add(kKindImage, {13 * kInch / 4, 9 * kInch / 4, 5 * kInch, 3 * kInch}), IID_IImageObject);
        QFile picture(QString::fromStdString(m_picturePath));
        ASSERT_TRUE(picture.open(QIODevice::ReadOnly));
        const QByteArray bytes = picture.readAll();
        ASSERT_EQ(image->SetImageBytes(bytes.data(), static_cast<LONG>(bytes.size())), S_OK);

        // The height of 750 holds the label row and two data rows of 250 each, the sizes AddTable
        // sets in the format.
        AddTable({kInch / 2, 21 * kInch / 4, 6 * kInch, 21 * kInch / 4 + 750});
        AddField(kKindCombo, {kInch / 2, 7 * kInch, 6 * kInch, 15 * kInch / 2});
        // An OLE object without an item: stored and loaded, exported as nothing.
        Add(kKindOle, {kInch / 2, 8 * kInch, 2 * kInch, 9 * kInch});
    }

private:
    // Identifiers come from one counter shared with AddShape, so they run from 1 in order of
    // creation with no number used twice.
    IObjComponent* Add(LONG kind, const plat::Rect& rect)
    {
        return PlaceObject(m_doc, m_layer, kind, rect, m_nextId++);
    }
    // A line or point shape: its geometry comes from its points, not a rectangle.
    IObjComponent* AddShape(LONG kind)
    {
        // Does by hand what the shape needs without a rectangle: identifier, layer and a place at
        // the end of the layer's object list. A failed creation returns null before an identifier
        // is used up.
        CVlxObjectBase* object = nullptr;
        EXPECT_EQ(m_doc->CreateObject(&object, kind), S_OK);
        if (!object) return nullptr;
        IObjComponent* core = object->Core();
        core->SetId(m_nextId++);
        core->SetLayer(m_layer);
        m_layer->GetObjectList()->push_back(object);
        return core;
    }
    // Registration enters the field's column in the database structure, which the constructor has
    // opened in its closed state; without that, the field would have no place for the value FillIn
    // gives it.
    IObjComponent* AddField(LONG kind, const plat::Rect& rect)
    {
        IObjComponent* field = Add(kind, rect);
        Ask<IDrawObject>(field, IID_IDrawObject)->RegisterField();
        return field;
    }
    // The points travel as a movable block plus a count, so the vector's contents are copied as
    // raw bytes; three points take 3 * sizeof(ShapePoint).
    void SetPoints(IObjComponent* object, const std::vector<ShapePoint>& points)
    {
        PointListBlock block;
        block.count = static_cast<int32_t>(points.size());
        block.points = plat::GlobalAlloc(plat::GHND, points.size() * sizeof(ShapePoint));
        std::memcpy(plat::GlobalLock(block.points), points.data(), points.size() * sizeof(ShapePoint));
        plat::GlobalUnlock(block.points);
        ASSERT_EQ(Ask<IPointList>(object, IID_IPointList)->SetPoints(&block), S_OK);
    }
    // One label column over one field column of two rows 250 units high.
    void AddTable(const plat::Rect& frame)
    {
        // The cells are created first, then the format and the cell rectangles are set, and the
        // table is registered as a field last, when its columns are complete.
        IObjComponent* core = Add(kKindTable, frame);
        auto table = Ask<ITableObject>(core, IID_ITableObject);
        ASSERT_EQ(table->InitCells(), S_OK);
        // The current format is read, changed in five places and written back, so that the other
        // settings keep their values.
        TableFormatBlock format;
        table->GetTableFormat(&format);
        format.labelRowShown = TRUE;
        format.labelHeight = 250;
        format.rowHeight = 250;
        format.rows = 2;
        table->SetTableFormat(&format);
        const plat::Rect labels{frame.left, frame.top, frame.right, frame.top + 250};
        // The field root covers the first data row alone, from 250 to 500 below the table's top.
        // The second row comes from format.rows and repeats the same cell.
        const plat::Rect fields{frame.left, frame.top + 250, frame.right, frame.top + 500};
        table->SetCellRect(table->GetLabelRoot(), &labels);
        table->VisitCells(table->GetLabelRoot(), &labels);
        table->SetCellRect(table->GetFieldRoot(), &fields);
        table->VisitCells(table->GetFieldRoot(), &fields);
        table->AssignCellKeys();
        Ask<IDrawObject>(core, IID_IDrawObject)->RegisterField();
        // The column's heading is the text of the label cell's own object, reached through the
        // label root rather than through the table.
        CVlxObjectBase* label = table->GetCellObject(table->GetLabelRoot());
        ASSERT_TRUE(label);
        ASSERT_EQ(Ask<ITextObject>(label->Core(), IID_ITextObject)->SetRtfHandle(BlockOf(PlainRtf(kColumnLabel))),
                  S_OK);
    }
    IFileComponent* m_doc;
    std::string m_picturePath;
    CVlxLayerBase* m_layer = nullptr;
    LONG m_nextId = 1;
};

// Opens the record set with two records and gives every field of the objects its value (the
// table's field column one a row), the image field the picture's path; then fill-in mode.
void FillIn(IFileComponent* doc, const VlxObjectList& objects, const std::string& picturePath)
{
    // Must run on the loaded document, whose structure already knows the fields. The record set is
    // opened and given its rows before the first value is set, since SetFieldText addresses a row
    // by number.
    IDBRecordSet* records = nullptr;
    doc->GetDBRecordSet(&records);
    ASSERT_TRUE(records);
    ASSERT_EQ(records->Open(kDBStateOpen), S_OK);
    ASSERT_EQ(records->InsertRecordSet(-1), S_OK);
    // Two rows match the table's two data rows; the single fields use row 0.
    ASSERT_EQ(records->InsertRows(0, 2), S_OK);
    for (CVlxObjectBase* object : objects) {
        IObjComponent* core = object->Core();
        switch (core->GetKind()) {
        case kKindCheckBox: ASSERT_EQ(doc->SetFieldText(core, 0, "1"), S_OK); break;
        case kKindEdit: ASSERT_EQ(doc->SetFieldText(core, 0, kEditValue), S_OK); break;
        case kKindCombo: ASSERT_EQ(doc->SetFieldText(core, 0, kComboValue), S_OK); break;
        case kKindImageField:
            // The image field's value is the path as bytes, and the size takes in the terminating
            // zero, hence size() + 1.
            ASSERT_EQ(doc->SetFieldBinary(core, 0, picturePath.c_str(), static_cast<LONG>(picturePath.size() + 1)),
                      S_OK);
            break;
        case kKindTable: {
            auto table = Ask<ITableObject>(core, IID_ITableObject);
            CVlxObjectBase* field = table->GetCellObject(table->GetFieldRoot());
            ASSERT_TRUE(field);
            // The table has one field cell for its column, so the row number tells the values
            // apart: row 0 gets "First row 7" and row 1 "Second row 8".
            for (LONG row = 0; row < 2; ++row) ASSERT_EQ(doc->SetFieldText(field->Core(), row, kRowValues[row]), S_OK);
            break;
        }
        // Shapes, static text, the static image and the OLE object carry no record value.
        default: break;
        }
    }
    doc->SetWorkingMode(1);
}

// The archive is flushed before the file is committed, so that what it may still hold reaches the
// file first. If Serialize fails, the ASSERT returns before the commit.
void SaveForm(IFileComponent* doc, const std::string& path)
{
    auto file = plat::FileStream::Open(path, plat::FileStream::Mode::Write);
    plat::Archive archive(*file, plat::Archive::Mode::Store);
    ASSERT_EQ(doc->Serialize(&archive), S_OK);
    archive.Flush();
    file->Commit();
}

// The file is checked as a form before it is read. Loading may report damage by an exception,
// which ASSERT_NO_THROW turns into a test failure.
void LoadForm(IFileComponent* doc, const std::string& path)
{
    ASSERT_TRUE(doc->CheckFormFile(path.c_str(), FALSE));
    auto file = plat::FileStream::Open(path, plat::FileStream::Mode::Read);
    plat::Archive archive(*file, plat::Archive::Mode::Load);
    ASSERT_NO_THROW(doc->Serialize(&archive));
}

// Every object of every visible layer of the page hands itself to the filter.
void ExportObjects(IFileComponent* doc, LONG page, IUnknown* filter, LONG dy)
{
    // The layers and their objects belong to the document, so nothing is released here.
    VlxLayerList* layers = nullptr;
    doc->GetLayerList(&layers, page);
    ASSERT_TRUE(layers);
    for (CVlxLayerBase* layer : *layers) {
        if (!layer->GetRecord()->visible) continue;
        // Objects are exported in list order. EXPECT lets the remaining objects go on after a
        // failure, and the kind printed with it tells which one failed.
        for (CVlxObjectBase* object : *layer->GetObjectList())
            EXPECT_EQ(object->DrawObject()->Export(filter, 0, dy, 0), S_OK) << object->Core()->GetKind();
    }
}

// Creates a filter through the runtime by its registered name, as a program would, rather than by
// its class. The result is empty on failure, and each caller asserts on it.
template <class Filter>
plat::ComPtr<Filter> CreateFilter(const char* progId, const IID& iid)
{
    void* out = nullptr;
    EXPECT_EQ(plat::com::CreateInstanceByProgId(progId, iid, &out), S_OK) << progId;
    return plat::ComPtr<Filter>::Attach(static_cast<Filter*>(out));
}

// The file name is set before StartExportDoc and the page's size and number before
// StartExportPage. A start call reports in two ways: S_OK as the return code, and 1 in result when
// the export can go on.
void ExportPdf(IFileComponent* doc, const std::string& path)
{
    auto pdf = CreateFilter<IExportPDF>(kExportPDFVersionIndependentProgId, IID_IExportPDF);
    ASSERT_TRUE(pdf);
    LONG width = 0, height = 0, result = 0;
    doc->GetPageSize(&width, &height);
    pdf->SetFileName(path.c_str());
    pdf->SetProgramName("Vellumix");
    ASSERT_EQ(pdf->StartExportDoc(&result), S_OK);
    ASSERT_EQ(result, 1);
    pdf->SetPageHeight(height);
    pdf->SetPageWidth(width);
    pdf->SetTotalPages(1);
    pdf->SetCurrentPage(1);
    ASSERT_EQ(pdf->StartExportPage(&result), S_OK);
    ExportObjects(doc, 0, static_cast<IUnknown*>(pdf.Get()), 0);
    ASSERT_EQ(pdf->EndExportPage(&result), S_OK);
    ASSERT_EQ(pdf->EndExportDoc(&result), S_OK);
}

// Takes the same steps as the PDF export, plus a version and the printer margins. The margins have
// to be set before the page starts, because the RTF table writer begins its text flow at the
// page's top margin.
void ExportRtf(IFileComponent* doc, const std::string& path)
{
    auto rtf = CreateFilter<IExportRTF>(kExportRTFVersionIndependentProgId, IID_IExportRTF);
    ASSERT_TRUE(rtf);
    LONG width = 0, height = 0, result = 0;
    LONG left = 0, top = 0, right = 0, bottom = 0;
    doc->GetPageSize(&width, &height);
    doc->GetPrinterMargins(&left, &top, &right, &bottom);
    rtf->SetVersion(1);
    rtf->SetFileName(path.c_str());
    rtf->SetProgramName("Vellumix");
    ASSERT_EQ(rtf->StartExportDoc(&result), S_OK);
    ASSERT_EQ(result, 1);
    rtf->SetPageHeight(height);
    rtf->SetPageWidth(width);
    rtf->SetMarginLeft(left);
    rtf->SetMarginRight(right);
    rtf->SetMarginTop(top);
    rtf->SetMarginBottom(bottom);
    rtf->SetTotalPages(1);
    rtf->SetCurrentPage(1);
    ASSERT_EQ(rtf->StartExportPage(&result), S_OK);
    ExportObjects(doc, 0, static_cast<IUnknown*>(rtf.Get()), 0);
    ASSERT_EQ(rtf->EndExportPage(&result), S_OK);
    ASSERT_EQ(rtf->EndExportDoc(&result), S_OK);
}

// HTML is exported without page calls: the objects go straight between the start and the end of
// the document, and no page size or margins are passed.
void ExportHtml(IFileComponent* doc, const std::string& path)
{
    auto html = CreateFilter<IExportHTML>(kExportHTMLVersionIndependentProgId, IID_IExportHTML);
    ASSERT_TRUE(html);
    LONG result = 0;
    html->SetVersion(1);
    html->SetBrowser(0);
    html->SetFileName(path.c_str());
    html->SetProgramName("Vellumix");
    ASSERT_EQ(html->StartExportDoc(&result), S_OK);
    ASSERT_EQ(result, 1);
    ExportObjects(doc, 0, static_cast<IUnknown*>(html.Get()), 0);
    ASSERT_EQ(html->EndExportDoc(&result), S_OK);
}

// Groups open and close in order and all close; escaped braces and backslashes are text.
bool BracesBalance(const std::string& rtf)
{
    // Counts open groups. In "{a\}}" the first closing brace is skipped with its backslash and the
    // second brings the depth back to 0, so the text balances.
    long depth = 0;
    for (size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            // Skips the character after the backslash, which covers \{, \} and \\. For a control
            // word it merely passes over the first letter.
            ++i;
        } else if (rtf[i] == '{') {
            ++depth;
        } else if (rtf[i] == '}' && --depth < 0) {
            // A group closed before it was opened fails at once; otherwise "}{" would end at 0 and
            // pass.
            return false;
        }
    }
    return depth == 0;
}

// Plain substring search. Each missing text is reported separately together with the whole output,
// and the test goes on.
void ExpectTexts(const std::string& where, const std::string& text, const std::vector<std::string>& expected)
{
    for (const std::string& word : expected)
        EXPECT_NE(text.find(word), std::string::npos) << '"' << word << "\" not in the " << where << ":\n" << text;
}

// The saved and reloaded form, exported once through each filter.
class FormExport : public ::testing::Test {
protected:
    // Builds and saves the form in one document and loads it into another, so the exports show
    // what was stored in the file rather than what the builder left in memory. Values are filled
    // in afterwards, since the file holds just the design.
    void SetUp() override
    {
        m_folder = vlxtest::MakeTempDir();
        // A small picture in one colour, saved as a file because the image field refers to it by
        // path.
        QImage picture(30, 20, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        const std::string picturePath = m_folder + "/picture.png";
        ASSERT_TRUE(picture.save(QString::fromStdString(picturePath), "PNG"));

        plat::ComPtr<IFileComponent> built = NewFormDocument();
        ASSERT_TRUE(built);
        FormBuilder builder(built.Get(), picturePath);
        builder.Build();
        // ASSERT inside a helper ends that helper alone, so its failure has to be asked for here;
        // otherwise a half-built form would be saved and exported.
        ASSERT_FALSE(HasFatalFailure());
        const std::string form = m_folder + "/every kind.vlx";
        SaveForm(built.Get(), form);
        // Empties the first document before the second is made, so that the two do not hold the
        // form at the same time.
        built->ClearDocument();

        m_doc = NewFormDocument();
        ASSERT_TRUE(m_doc);
        LoadForm(m_doc.Get(), form);
        ASSERT_FALSE(HasFatalFailure());
        VlxLayerList* layers = nullptr;
        m_doc->GetLayerList(&layers, 0);
        ASSERT_TRUE(layers && !layers->empty());
        std::vector<LONG> kinds;
        // The kinds are compared as a sequence, so a lost, doubled or reordered object shows up,
        // not just a wrong total.
        for (CVlxObjectBase* object : *(*layers)[0]->GetObjectList()) kinds.push_back(object->Core()->GetKind());
        EXPECT_EQ(kinds, (std::vector<LONG>{kKindLine, kKindPolyline, kKindRect, kKindPolygon, kKindEllipse,
                                            kKindImageField, kKindCheckBox, kKindStatic, kKindEdit, kKindImage,
                                            kKindTable, kKindCombo, kKindOle}));
        // A form file holds the design; the values are filled into the loaded form.
        FillIn(m_doc.Get(), *(*layers)[0]->GetObjectList(), picturePath);
        ASSERT_FALSE(HasFatalFailure());
        // Throws away messages shown during building, loading and filling, so that the test sees
        // just those of the exports.
        vlxtest::TakeShownMessages();
    }
    // GoogleTest runs this even after a fatal failure in SetUp, when m_doc may still be empty.
    void TearDown() override
    {
        if (m_doc) m_doc->ClearDocument();
    }

    // Holds the picture, the form and the three exported files. The picture has to stay until the
    // exports are done, because the image field's value is its path.
    std::string m_folder;
    plat::ComPtr<IFileComponent> m_doc;
};

// One form goes through the three filters in turn, and checking starts after the last export.
// EXPECT is used where later checks still make sense, and ASSERT where a tool's output would be
// useless after its failure.
TEST_F(FormExport, EveryKindReachesThePdfRtfAndHtmlOfALoadedForm)
{
    const std::string pdf = m_folder + "/form.pdf";
    const std::string rtf = m_folder + "/form.rtf";
    const std::string html = m_folder + "/form.html";
    ExportPdf(m_doc.Get(), pdf);
    ExportRtf(m_doc.Get(), rtf);
    ExportHtml(m_doc.Get(), html);
    // Every kind is one the filters know: no "Not Supported yet".
    for (const vlxtest::ShownMessage& shown : vlxtest::TakeShownMessages()) ADD_FAILURE() << "shown: " << shown.text;

    // qpdf exits with a value other than 0 for warnings too, so 0 means that it found nothing to
    // report.
    const vlxtest::ToolRun check = vlxtest::RunTool("qpdf", {"--check", QString::fromStdString(pdf)});
    EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
    // The "-" sends the text to standard output, where the run captures it.
    const vlxtest::ToolRun pdfText = vlxtest::RunTool("pdftotext", {QString::fromStdString(pdf), "-"});
    ASSERT_EQ(pdfText.exitCode, 0) << pdfText.err;
    ExpectTexts("PDF", pdfText.out,
                {"Grüße €", "plain tail", kEditValue, kComboValue, kColumnLabel, kRowValues[0], kRowValues[1]});
    // The image and the image field's picture.
    const vlxtest::ToolRun images = vlxtest::RunTool("pdfimages", {"-list", QString::fromStdString(pdf)});
    // The list has a line for each image with its colour space as a column, so counting " rgb "
    // counts the colour images.
    EXPECT_EQ(QString::fromStdString(images.out).count(" rgb "), 2) << images.out;

    // The tables' texts are read by unrtf (their ASCII, which it shows as it is; pandoc 2.17
    // reads nothing of a file where a text box follows a table, as the combo box does here).
    EXPECT_TRUE(BracesBalance(vlxtest::ReadFileText(rtf)));
    // --nopict keeps unrtf from writing the embedded pictures as files into the current folder.
    const vlxtest::ToolRun rtfText = vlxtest::RunTool("unrtf", {"--nopict", "--text", QString::fromStdString(rtf)});
    ASSERT_EQ(rtfText.exitCode, 0) << rtfText.err;
    ExpectTexts("RTF", rtfText.out, {kColumnLabel, kRowValues[0], kRowValues[1]});
    // Labels, fields, the combo box's value and the ticked check box (a ballot box with a
    // cross) outside tables are text boxes, whose text neither pandoc nor unrtf shows: their
    // RTF is looked for as written.
    ExpectTexts("RTF", vlxtest::ReadFileText(rtf),
                {"Gr\\'fc\\'dfe \\'80", "plain tail", kEditValue, kComboValue, "\\u9746 ?"});

    // A real HTML5 parser finds nothing beyond the old doctype and the boxes' "&nbsp", and
    // every text is in the page's text.
    const vlxtest::ToolRun parsed =
        vlxtest::RunTool(VLX_SYSTEM_PYTHON, {"-c", vlxtest::kHtml5Check, QString::fromStdString(html)});
    ASSERT_EQ(parsed.exitCode, 0) << parsed.err;
    // The check prints its error codes first, one to a line, then a line "text" and after it the
    // page's text. Without that marker the two parts cannot be told apart, so its absence is
    // fatal.
    const size_t textAt = parsed.out.find("text\n");
    ASSERT_NE(textAt, std::string::npos) << parsed.out;
    // An empty first part gives no codes and passes; a code other than the two named here fails
    // and is printed.
    for (const QString& code : QString::fromStdString(parsed.out.substr(0, textAt)).split('\n', Qt::SkipEmptyParts))
        EXPECT_TRUE(code == "unknown-doctype" || code == "named-entity-without-semicolon") << code.toStdString();
    // The 5 skips the marker "text" and its line break.
    ExpectTexts("HTML", parsed.out.substr(textAt + 5),
                {"Grüße €", "plain tail", kEditValue, kComboValue, kColumnLabel, kRowValues[0], kRowValues[1]});
}

} // namespace
