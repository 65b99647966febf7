// A form file that fails part-way leaves nothing of itself behind: not in the header
// values, strings, background, passwords, pages, auto-fill definitions, database or
// formulas of the document it was loaded into, whether that document was empty or held a
// form of its own; a save after the failure writes the body a save before it wrote (the
// header's key changes from save to save). The document says why the load failed and
// where.
#include "document/tests/FormFileTestSupport.h"
#include "document/tests/ObjectKindsTestSupport.h"

#include "common/AutoFillBase.h"
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "common/VlxPageBase.h"
#include "database/api/IDBRecordSet.h"
#include "database/api/IDBStructure.h"
#include "document/FormFileSignatures.h"
#include "formula/api/FormulaNameRequest.h"
#include "formula/api/IVlxFormulaCo.h"
#include "objects/api/IObjComponent.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Variant.h"
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <sstream>
#include <string>

using formtest::Body;
using formtest::FileDocument;
using formtest::Int32At;
using formtest::kBinaryColumn;
using formtest::kTextColumn;
using formtest::LastErrorOf;
using formtest::Password;
using formtest::Patch;

namespace {

// A formula made through the component's editor entry point, named by the name dialog.
int32_t NewFormula(IDispatch* formulas, const std::string& name)
{
    plat::SetModalHook([&name](const plat::ModalRequest& request) {
        if (request.kind != "formula-name") return int(plat::IDCANCEL);
        static_cast<formula::FormulaNameRequest*>(request.dialog)->name = name;
        return int(plat::IDOK);
    });
    plat::DispatchDriver driver(formulas);
    driver.Call(DISPID_FML_ENABLERUNNING, {plat::Variant::Bool(false)});
    plat::Variant id;
    driver.Call(DISPID_FML_NEWFORMULA, {}, &id);
    driver.Call(DISPID_FML_ENABLERUNNING, {plat::Variant::Bool(true)});
    vlxtest::InstallDefaultAnswers();
    return id.AsI4();
}

// A form with every header value, string and list of its own: two pages (the first with
// one object of every built kind), an auto-fill definition, database columns bound to the
// check box and image field with a record set of values, and a formula attached to the
// check box. Object identifiers start at firstId so that two forms differ.
void BuildForm(const FileDocument& doc, const std::string& tag, LONG firstId)
{
    IFileComponent* file = doc.Get();
    file->SetPageSize(9000 + firstId, 12000);
    file->SetOrientation(firstId % 2 ? 1 : 2);
    file->AddGuide(300 + firstId, TRUE);
    file->AddGuide(700 + firstId, FALSE);
    file->SetGridSettings(40.0 + firstId, 25.0, TRUE, FALSE, 0x102030, TRUE);
    const PasswordRecord open = Password((tag + "pw").c_str());
    file->SetPassword(&open, FALSE);
    file->SetDocString1((tag + " title").c_str());
    file->SetDocString4((tag + " notes").c_str());
    BackgroundBlock background;
    background.colour = 0x00F0E0 + firstId;
    file->SetDocBackground(&background);
    auto* autoFill = new CAutoFillBase();
    std::strcpy(autoFill->Header().name, (tag + " fill").c_str());
    file->AddAutoFill(autoFill);

    LONG id = firstId;
    LONG checkBoxId = 0, imageFieldId = 0;
    CVlxLayerBase* layer = (*doc.AddPage()->GetLayerList())[0];
    for (const formtest::KindCase& kindCase : formtest::kBuiltKinds) {
        CVlxObjectBase* object = nullptr;
        ASSERT_EQ(file->CreateObject(&object, kindCase.kind), S_OK) << kindCase.kind;
        object->Core()->SetId(id);
        object->Core()->SetLayer(layer);
        object->Core()->SetDescription((tag + std::to_string(id)).c_str());
        kindCase.fill(object->Core());
        layer->GetObjectList()->push_back(object);
        if (kindCase.kind == kKindCheckBox) checkBoxId = id;
        if (kindCase.kind == kKindImageField) imageFieldId = id;
        ++id;
    }
    doc.AddRect((*doc.AddPage()->GetLayerList())[0], {10, 20, 300, 400});

    IDBStructure* structure = nullptr;
    IDBRecordSet* records = nullptr;
    file->GetDBComponent(&structure);
    file->GetDBRecordSet(&records);
    structure->Open(kDBStateClosed);
    ASSERT_EQ(structure->AddColumn(kTextColumn, checkBoxId, 0, (tag + " agreed").c_str()), S_OK);
    ASSERT_EQ(structure->AddColumn(kBinaryColumn, imageFieldId, 0, (tag + " photo").c_str()), S_OK);
    ASSERT_EQ(structure->AddColumn(kTextColumn, id + 50, 0, (tag + " spare").c_str()), S_OK);
    ASSERT_EQ(records->Open(kDBStateOpen), S_OK);
    ASSERT_EQ(records->InsertRecordSet(-1), S_OK);
    ASSERT_EQ(records->InsertRows(0, 2), S_OK);
    records->SetValueText(0, records->FindColumnByKey(checkBoxId, 0), "5");
    records->SetValueText(1, records->FindColumnByKey(id + 50, 0), (tag + " value").c_str());
    const char photo[] = "\x01\x02\x00\x03";
    records->SetBinaryValue(0, records->FindColumnByKey(imageFieldId, 0), photo, 4);

    const int32_t formula = NewFormula(file->GetFormulaDispatch(), tag + "Total");
    ASSERT_NE(formula, 0);
    plat::DispatchDriver(file->GetFormulaDispatch())
        .Call(DISPID_FML_ATTACHFORMULA,
              {plat::Variant::I4(checkBoxId), plat::Variant::I4(0), plat::Variant::I4(formula)});
}

std::vector<uint8_t> SavedForm()
{
    const FileDocument doc;
    BuildForm(doc, "Src", 1);
    return doc.Save();
}

// Everything a host can see of the document, as text so that a difference reads plainly.
std::string Observe(const FileDocument& doc)
{
    IFileComponent* file = doc.Get();
    const FormDocumentState& state = doc.Impl().State();
    std::ostringstream out;
    uint8_t setup[64] = {};
    file->GetDocSetup(setup);
    out << "setup";
    for (uint8_t byte : setup) out << ' ' << int(byte);
    LONG width = 0, height = 0, paper = 0;
    int16_t orientation = 0, unit = 0;
    file->GetPageSize(&width, &height);
    file->GetOrientation(&orientation);
    file->GetUnit(&unit);
    file->GetPaperCode(&paper);
    double spacingX = 0, spacingY = 0;
    BOOL snapX = 0, snapY = 0, visible = 0;
    COLORREF colour = 0;
    file->GetGridSettings(&spacingX, &spacingY, &snapX, &snapY, &colour, &visible);
    out << "\npaper " << width << 'x' << height << ' ' << orientation << ' ' << unit << ' ' << paper << " grid "
        << spacingX << ' ' << spacingY << ' ' << snapX << snapY << ' ' << colour << ' ' << visible;
    out << "\nguides";
    for (int32_t guide : state.verticalGuides) out << " v" << guide;
    for (int32_t guide : state.horizontalGuides) out << " h" << guide;
    for (const PasswordRecord& password : state.passwords)
        out << "\npassword " << std::string(password.text, 14).c_str();
    out << "\nstrings " << file->GetDocString1() << '|' << file->GetDocString2() << '|' << file->GetDocString3() << '|'
        << file->GetDocString4() << '|' << file->GetDocString5();
    BackgroundBlock background;
    file->GetDocBackground(&background);
    out << "\nbackground " << background.kind << ' ' << background.colour << ' ' << background.picturePath;
    out << "\nsections";
    for (int32_t position : state.sectionPositions) out << ' ' << position;

    for (CVlxPageBase* page : doc.Pages()) {
        out << "\npage";
        for (CVlxLayerBase* layer : *page->GetLayerList()) {
            out << " [";
            for (CVlxObjectBase* object : *layer->GetObjectList())
                out << ' ' << object->Core()->GetKind() << '#' << object->Core()->GetId() << ':'
                    << object->Core()->GetDescription();
            out << " ]";
        }
    }
    out << "\nauto-fill next " << state.nextAutoFillId;
    for (CAutoFillBase* autoFill : state.autoFills)
        out << ' ' << autoFill->Header().id << ':' << autoFill->Header().name;
    out << "\nmissing add-ins " << doc.Impl().MissingAddIns().size();

    IDBStructure* structure = nullptr;
    IDBRecordSet* records = nullptr;
    file->GetDBComponent(&structure);
    file->GetDBRecordSet(&records);
    out << "\ndatabase " << structure->IsOpen() << " sets " << records->GetRecordSetCount() << " current "
        << records->GetCurrentRecordSet() << " rows " << records->GetRowCount();
    for (LONG i = 0; i < structure->GetColumnCount(); ++i) {
        DBColumn column;
        structure->GetColumnByIndex(i, &column);
        out << "\ncolumn " << column.type << ' ' << column.name << ' ' << column.key1 << ',' << column.key2;
        for (LONG row = 0; row < records->GetRowCount(); ++row) {
            std::string text;
            records->GetRowValueText(row, i, &text);
            out << " [" << text << ']';
        }
    }

    plat::DispatchDriver formulas(file->GetFormulaDispatch());
    plat::Variant count;
    formulas.Call(DISPID_FML_GETFORMULACOUNT, {}, &count);
    out << "\nformulas " << count.AsI4();
    for (int32_t i = 0; i < count.AsI4(); ++i) {
        formulas.Call(DISPID_FML_GETFORMULANAMEBYINDEX, {plat::Variant::I4(i)});
        plat::Variant name;
        formulas.GetProperty(DISPID_FML_RETURNDATA, &name);
        out << ' ' << name.AsStr();
    }
    return out.str();
}

// The two documents a damaged file is loaded into: an empty one and one holding a form.
struct Targets {
    Targets() { BuildForm(holding, "Old", 40); }
    FileDocument empty;
    FileDocument holding;
};

// Loads bytes that must fail into both targets and checks that each says why, at an
// offset inside the bytes, and that neither changed.
class Untouched {
public:
    explicit Untouched(const Targets& targets) : m_targets(targets)
    {
        for (const FileDocument* doc : {&targets.empty, &targets.holding}) {
            m_saved.push_back(Body(doc->Save()));
            m_observed.push_back(Observe(*doc));
        }
    }

    void LoadFails(const std::vector<uint8_t>& bytes, const std::string& what, bool compareSaves)
    {
        const FileDocument* docs[] = {&m_targets.empty, &m_targets.holding};
        for (size_t i = 0; i < 2; ++i) {
            SCOPED_TRACE(what + (i ? " into a form" : " into an empty document"));
            EXPECT_THROW(docs[i]->Load(bytes), plat::ArchiveException);
            int64_t offset = -1;
            const std::string message = LastErrorOf(*docs[i], &offset);
            EXPECT_EQ(message.rfind("form file: ", 0), 0u) << message;
            EXPECT_GE(offset, 0) << message;
            EXPECT_LE(offset, static_cast<int64_t>(bytes.size())) << message;
            EXPECT_EQ(Observe(*docs[i]), m_observed[i]);
            if (compareSaves) {
                EXPECT_EQ(Body(docs[i]->Save()), m_saved[i]);
                // A save moves the section positions with the header's new key.
                m_observed[i] = Observe(*docs[i]);
            }
        }
    }

private:
    const Targets& m_targets;
    std::vector<std::vector<uint8_t>> m_saved;
    std::vector<std::string> m_observed;
};

} // namespace

TEST(FormFileAllOrNothing, AFormLoadedOverAnotherKeepsTheColumnsOfItsFields)
{
    const std::vector<uint8_t> saved = SavedForm();
    const FileDocument fresh;
    fresh.Load(saved);
    const std::string expected = Observe(fresh);
    EXPECT_NE(expected.find("formulas 1 SrcTotal"), std::string::npos) << expected;
    EXPECT_EQ(Body(fresh.Save()), Body(saved));

    // The former form's fields have the file's identifiers; with the database closed,
    // a field that goes takes its column with it, and none of the file's may go.
    const FileDocument holding;
    BuildForm(holding, "Old", 1);
    IDBStructure* structure = nullptr;
    holding->GetDBComponent(&structure);
    structure->Open(kDBStateClosed);
    holding.Load(saved);
    EXPECT_EQ(LastErrorOf(holding), "");
    const std::string observed = Observe(holding);
    const auto columns = [](const std::string& text) {
        std::string names;
        for (size_t at = text.find("\ncolumn "); at != std::string::npos; at = text.find("\ncolumn ", at + 1))
            names += text.substr(at, text.find('\n', at + 1) - at) + ';';
        return names;
    };
    EXPECT_EQ(columns(observed), "\ncolumn 0 Src agreed 7,0;\ncolumn 1 Src photo 6,0;\ncolumn 0 Src spare 60,0;");
    EXPECT_EQ(observed.substr(0, observed.find("\nmissing")), expected.substr(0, expected.find("\nmissing")));
}

TEST(FormFileAllOrNothing, TruncationsLeaveBothTargetsAsTheyWere)
{
    const std::vector<uint8_t> saved = SavedForm();
    // Every loaded object is made through the runtime, which makes each load slow enough
    // that every fifth length is cut, with every length around each section start.
    std::set<size_t> lengths;
    for (size_t length = 0; length < saved.size(); length += 5) lengths.insert(length);
    const size_t trailer = static_cast<size_t>(Int32At(saved, 10));
    for (size_t section = 0; section < kFormSectionCount; ++section) {
        const size_t start = static_cast<size_t>(Int32At(saved, trailer + 18 + 4 * section));
        for (size_t length = start - 4; length <= start + 4; ++length) lengths.insert(length);
    }
    const Targets targets;
    Untouched untouched(targets);
    size_t cuts = 0;
    for (size_t length : lengths) {
        if (length >= saved.size()) continue;
        const std::vector<uint8_t> cut(saved.begin(), saved.begin() + static_cast<ptrdiff_t>(length));
        untouched.LoadFails(cut, "cut at " + std::to_string(length), ++cuts % 20 == 0);
        if (::testing::Test::HasFailure()) break;
    }
}

TEST(FormFileAllOrNothing, ImpossibleCountsAndKindsLeaveBothTargetsAndSayWhy)
{
    const std::vector<uint8_t> saved = SavedForm();
    const size_t trailer = static_cast<size_t>(Int32At(saved, 10));
    const auto section = [&](int index) {
        return static_cast<size_t>(Int32At(saved, trailer + 18 + 4 * static_cast<size_t>(index)));
    };
    const size_t formulas = section(kSectionFormula);
    const size_t database = section(kSectionDatabase);
    const size_t autoFills = section(kSectionAutoFill);
    const size_t pages = section(kSectionPages);
    // Page count, page record, background, picture count, layer count, layer record,
    // object count: then the first object's kind code.
    const size_t layerCount = pages + 4 + 80 + 316 + 4;
    const size_t objectCount = layerCount + 4 + 76;
    const size_t firstKind = objectCount + 4;
    ASSERT_EQ(Int32At(saved, formulas - 4), 0);  // picture size: the document has none
    ASSERT_EQ(Int32At(saved, formulas), 1);      // formula count
    ASSERT_EQ(Int32At(saved, database + 14), 3); // column count, after signature and version
    ASSERT_EQ(Int32At(saved, autoFills + 4), 1); // auto-fill count, after the next identifier
    ASSERT_EQ(Int32At(saved, pages), 2);
    ASSERT_EQ(Int32At(saved, layerCount), 1);
    ASSERT_EQ(Int32At(saved, objectCount), 9);
    ASSERT_EQ(Int32At(saved, firstKind), formtest::kBuiltKinds[0].kind);

    const struct {
        const char* what;
        size_t offset;
        int32_t value;
        const char* message;
        int64_t errorOffset; // -1: not checked
    } cases[] = {
        {"negative picture size", formulas - 4, -5, "form file: negative picture size", int64_t(formulas - 4)},
        {"picture beyond the file", formulas - 4, 0x7FFFFFF0, "form file: Need ", -1},
        {"formula count beyond the file", formulas, 0x10000000, "form file: formula stream: Need ", -1},
        {"negative formula count", formulas, -1, "form file: formula stream: negative count in formula stream", -1},
        {"database version", database + 10, 0x30000, "form file: unsupported database stream version", -1},
        {"negative column count", database + 14, -1, "form file: negative column count", int64_t(database + 14)},
        {"column count beyond the file", database + 14, 0x10000000, "form file: Need ", -1},
        {"negative auto-fill count", autoFills + 4, -1, "form file: negative auto-fill count", int64_t(autoFills + 4)},
        {"auto-fill count beyond the file", autoFills + 4, 1000000, "form file: Need ", -1},
        {"OLE items without an end", section(kSectionOle), 1, "form file: OLE item section without an end",
         int64_t(section(kSectionOle))},
        {"negative page count", pages, -1, "form file: negative page count", int64_t(pages)},
        {"page count beyond the file", pages, 0x40000000, "form file: Need ", -1},
        {"one page too many", pages, 3, "form file: ", -1},
        {"layer count beyond the file", layerCount, 0x10000000, "form file: ", -1},
        {"negative object count", objectCount, -1, "form file: negative object count", int64_t(objectCount)},
        {"object count beyond the file", objectCount, 0x10000000, "form file: Need ", -1},
        {"object kind 6", firstKind, 6, "form file: object kind 6 cannot be created", int64_t(firstKind)},
        {"object kind 13", firstKind, 13, "form file: object kind 13 cannot be created", int64_t(firstKind)},
    };
    const Targets targets;
    Untouched untouched(targets);
    for (const auto& c : cases) {
        std::vector<uint8_t> bytes = saved;
        Patch(bytes, c.offset, c.value);
        untouched.LoadFails(bytes, c.what, true);
        for (const FileDocument* doc : {&targets.empty, &targets.holding}) {
            int64_t offset = -2;
            const std::string message = LastErrorOf(*doc, &offset);
            EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.what << ": " << message;
            // The formula component's own error names its offset; the form file does not repeat it.
            if (message.rfind("form file: formula stream: ", 0) == 0) {
                EXPECT_NE(message.find(" (at offset "), std::string::npos) << c.what << ": " << message;
                EXPECT_EQ(message.find(" (at offset "), message.rfind(" (at offset ")) << c.what << ": " << message;
            }
            EXPECT_GE(offset, 0) << c.what;
            if (c.errorOffset >= 0) {
                EXPECT_EQ(offset, c.errorOffset) << c.what;
            }
        }
    }

    // A following good load clears the error.
    targets.empty.Load(saved);
    EXPECT_EQ(LastErrorOf(targets.empty), "");
}
