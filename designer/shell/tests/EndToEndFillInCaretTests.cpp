// Saving and exporting in the middle of the fill-in test, as a user does: three people in
// record sets of their own, sorted, the second one shown, a click into their city, the caret
// put somewhere in it, Ctrl+S or File > Export, and typing on. What is typed goes where the
// caret stood, and nothing typed before is lost, also when the values cannot be taken.
#include "controls/filler/api/Fillpane.h"
#include "database/api/DatabaseClasses.h"
#include "designer/model/FrameMessages.h"
#include "designer/shell/tests/RecordSetsFixture.h"
#include "designer/view/CFillerCtrlHost.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Runtime.h"
#include "platform/com/Variant.h"

#include <QFile>
#include <QLineEdit>

#include <string>
#include <utility>
#include <vector>

namespace end_to_end_fill_in_caret {

constexpr int kFillViewId = 10001;

struct Person {
    const char* first;
    const char* last;
    const char* city;
};
// In database order; sorted by first name John is the second shown.
constexpr Person kPeople[] = {{"John", "Smith", "London"}, {"Alice", "Brown", "Paris"}, {"Zed", "Young", "Rome"}};
// The city field's rectangle on the page.
constexpr LONG kCity[] = {500, 1500, 3500, 2000};

// "first last city" of each record set of the document's working database, in database order.
std::vector<std::string> SavedPeople(const CVellumixDoc& doc)
{
    std::vector<std::string> people;
    IDBRecordSet* working = doc.WorkingDatabase();
    const LONG count = working ? working->GetRecordSetCount() : 0;
    for (LONG i = 0; i < count; ++i) {
        std::string person;
        working->SetCurrentRecordSet(i);
        for (LONG column = 0; column < 3; ++column) {
            std::string text;
            working->GetValueText(0, column, &text);
            person += (column ? " " : "") + text;
        }
        people.push_back(person);
    }
    return people;
}

// A database component class that can make no database.
HRESULT MakeNoDatabase(REFCLSID, REFIID, void** out)
{
    if (out) *out = nullptr;
    return E_OUTOFMEMORY;
}
// {6A1E3C52-0F7B-4D1A-9C3E-5B2D8E4F1A70}
constexpr CLSID kNoDatabaseClass = {0x6A1E3C52, 0x0F7B, 0x4D1A, {0x9C, 0x3E, 0x5B, 0x2D, 0x8E, 0x4F, 0x1A, 0x70}};

// While it lives, the database component cannot be made: copying a database fails.
class NoDatabaseComponent {
public:
    NoDatabaseComponent() { plat::com::RegisterInProcessClass(kNoDatabaseClass, kVlxDBProgId, &MakeNoDatabase); }
    ~NoDatabaseComponent() { plat::com::UnregisterInProcessClass(kNoDatabaseClass); }
    NoDatabaseComponent(const NoDatabaseComponent&) = delete;
    NoDatabaseComponent& operator=(const NoDatabaseComponent&) = delete;
};

class EndToEndFillInCaret : public RecordSetsFixture {
protected:
    // First name, surname and city, saved under the form's own name.
    void SetUp() override
    {
        SetUpForm({{500, 500, 3500, 1000}, {4000, 500, 7000, 1000}, {kCity[0], kCity[1], kCity[2], kCity[3]}});
    }
    // F5, each person typed into a record set of their own (Ctrl+M appends one), Data > Sort
    // by first name in the real dialog, and Ctrl+PgDown to the second shown, John.
    void FillInSortAndShowJohn()
    {
        std::vector<std::vector<const char*>> people;
        for (const Person& person : kPeople) people.push_back({person.first, person.last, person.city});
        FillInRecordSets(people);
        SortByFirstField();
        Key(Qt::Key_PageDown, Qt::ControlModifier);
        ASSERT_EQ(Main()->RecordSetBox()->text().toStdString(), "2");
    }

    // A click into the middle of the city field of the fill-in control.
    void ClickIntoCity() const
    {
        CFillerCtrlHost* filler = m_child->FillerControl();
        plat::Variant form;
        plat::ComPtr<IFileComponent> filled;
        ASSERT_EQ(filler->Site().InvokeHelper(DISPID_FILLER_FORMDOCUMENT, DISPATCH_PROPERTYGET, &form), S_OK);
        ASSERT_TRUE(form.AsUnknown());
        form.AsUnknown()->QueryInterface(IID_IFileComponent, filled.PutVoid());
        ASSERT_TRUE(filled);
        LONG x = (kCity[0] + kCity[2]) / 2, y = (kCity[1] + kCity[3]) / 2;
        filled->DocToClient(&x, &y);
        QWidget* view = plat::WidgetFromHandle(plat::GetDlgItem(filler->GetSafeHwnd(), kFillViewId));
        ASSERT_NE(view, nullptr);
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(static_cast<int>(x), static_cast<int>(y)));
        Settle();
    }

    static void SaveWithCtrlS() { Key(Qt::Key_S, Qt::ControlModifier); }
    void Export() const { ExportAs(m_folder + "/people.htm", 1); }
    std::string ExportedText() const
    {
        QFile file(QString::fromStdString(m_folder + "/people.htm"));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("<no file>");
    }
};

// Where the caret is put in "London" before the save or export, and what typing X then makes.
struct CaretCase {
    const char* name;
    std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    const char* city;
};
const CaretCase kCaretCases[] = {
    {"at the end", {{Qt::Key_End, Qt::NoModifier}}, "LondonX"},
    {"inside",
     {{Qt::Key_Home, Qt::NoModifier}, {Qt::Key_Right, Qt::NoModifier}, {Qt::Key_Right, Qt::NoModifier}},
     "LoXndon"},
    {"over a selection",
     {{Qt::Key_End, Qt::NoModifier}, {Qt::Key_Left, Qt::ShiftModifier}, {Qt::Key_Left, Qt::ShiftModifier}},
     "LondX"},
};

TEST_F(EndToEndFillInCaret, TypingAfterCtrlSOrAnExportGoesWhereTheCaretStood)
{
    FillInSortAndShowJohn();
    for (const bool exporting : {false, true}) {
        for (const CaretCase& c : kCaretCases) {
            SCOPED_TRACE(std::string(exporting ? "export" : "Ctrl+S") + ", caret " + c.name);
            // "London" again first, so that every case starts alike.
            ClickIntoCity();
            Key(Qt::Key_Home);
            Key(Qt::Key_End, Qt::ShiftModifier);
            Type("London");
            for (const auto& [key, modifiers] : c.keys) Key(key, modifiers);

            if (exporting) Export();
            else SaveWithCtrlS();
            EXPECT_EQ(m_child->WorkMode(), kModeFill);
            EXPECT_EQ(Main()->RecordSetBox()->text().toStdString(), "2");
            Type("X");
            EXPECT_EQ(FocusText(), c.city);
            if (exporting) {
                // The export wrote the record set shown, as it was then.
                const std::string html = ExportedText();
                EXPECT_NE(html.find("London"), std::string::npos) << html;
                EXPECT_EQ(html.find("Paris"), std::string::npos) << html;
            }
            SaveWithCtrlS();
            EXPECT_EQ(
                SavedPeople(*m_child->Document()),
                (std::vector<std::string>{"John Smith " + std::string(c.city), "Alice Brown Paris", "Zed Young Rome"}));
        }
    }
}

TEST_F(EndToEndFillInCaret, ASaveOrExportThatCannotTakeTheValuesStopsWithAMessageAndNothingIsLost)
{
    FillInSortAndShowJohn();
    ClickIntoCity();
    Key(Qt::Key_End);
    Type("X");
    const auto fileBytes = [this] {
        QFile file(QString::fromStdString(m_path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray saved = fileBytes();
    std::vector<std::string> told;
    plat::SetMessageBoxHook([&told](const plat::MessageBoxRequest& request) {
        told.push_back(request.text);
        return plat::IDOK;
    });
    {
        const NoDatabaseComponent failing;
        SaveWithCtrlS();
        Export();
    }
    ASSERT_EQ(told.size(), 2u);
    EXPECT_NE(told[0].find("not saved"), std::string::npos) << told[0];
    EXPECT_NE(told[1].find("not exported"), std::string::npos) << told[1];
    EXPECT_EQ(ExportedText(), "<no file>");
    EXPECT_TRUE(m_child->Document()->IsModified());
    EXPECT_EQ(fileBytes(), saved);

    // The test goes on where it was, with every value typed, and the next save keeps them.
    EXPECT_EQ(m_child->WorkMode(), kModeFill);
    EXPECT_EQ(Main()->RecordSetBox()->text().toStdString(), "2");
    Type("Y");
    EXPECT_EQ(FocusText(), "LondonXY");
    vlxtest::InstallDefaultAnswers();
    SaveWithCtrlS();
    EXPECT_FALSE(m_child->Document()->IsModified());
    EXPECT_EQ(SavedPeople(*m_child->Document()),
              (std::vector<std::string>{"John Smith LondonXY", "Alice Brown Paris", "Zed Young Rome"}));
}

} // namespace end_to_end_fill_in_caret
