// Sorting the record sets in the fill-in test and then exporting or saving, as a user does:
// the record set shown and the sort stay, the exported file holds the values shown, and
// what is typed after a save goes into the record set shown. A lock the user sets is saved,
// and closing asks before it would be lost.
#include "designer/model/FrameMessages.h"
#include "designer/shell/tests/RecordSetsFixture.h"

#include <QFile>
#include <QLineEdit>
#include <QProcess>

#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace end_to_end_sorted_record_sets {

constexpr unsigned kFillInTest = 32771;

struct Person {
    const char* first;
    const char* last;
};
// In database order; sorted by first name Alice comes first, John second.
constexpr Person kPeople[] = {{"John", "Smith"}, {"Alice", "Brown"}, {"Zed", "Young"}};

// The first names of the locked record sets of the document's working database (what its
// file held), in database order.
std::vector<std::string> LockedPeople(const CVellumixDoc& doc)
{
    std::vector<std::string> locked;
    IDBRecordSet* working = doc.WorkingDatabase();
    const LONG count = working ? working->GetRecordSetCount() : 0;
    for (LONG i = 0; i < count; ++i) {
        RecordSetHeader header;
        std::string first;
        working->SetCurrentRecordSet(i);
        working->GetValueText(0, 0, &first);
        if (SUCCEEDED(working->GetRecordSetHeader(&header)) && header.locked) locked.push_back(first);
    }
    return locked;
}

// "first last" of each record set of the document's working database, in database order.
std::vector<std::string> SavedPeople(const CVellumixDoc& doc)
{
    std::vector<std::string> people;
    IDBRecordSet* working = doc.WorkingDatabase();
    const LONG count = working ? working->GetRecordSetCount() : 0;
    for (LONG i = 0; i < count; ++i) {
        std::string first, last;
        working->SetCurrentRecordSet(i);
        working->GetValueText(0, 0, &first);
        working->GetValueText(0, 1, &last);
        people.push_back(first + " " + last);
    }
    return people;
}

std::string ReadText(const std::string& path, bool pdf)
{
    if (pdf) {
        QProcess process;
        process.start("pdftotext", {QString::fromStdString(path), "-"});
        if (!process.waitForFinished(60000)) return "<pdftotext did not finish>";
        return process.readAllStandardOutput().toStdString();
    }
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return "<no file>";
    return file.readAll().toStdString();
}

class EndToEndSortedRecordSets : public RecordSetsFixture {
protected:
    // A form of two fields, first name and surname, saved under its own name.
    void SetUp() override { SetUpForm({{500, 500, 3500, 1000}, {4000, 500, 7000, 1000}}); }
    // F5, each person typed into a record set of their own (Ctrl+M appends one).
    void FillIn() const
    {
        std::vector<std::vector<const char*>> people;
        for (const Person& person : kPeople) people.push_back({person.first, person.last});
        FillInRecordSets(people);
    }
    // The people filled in, Data > Sort by the first field, ascending, in the real dialog.
    void FillInAndSort()
    {
        FillIn();
        SortByFirstField();
    }
    // File > Close of the active form; the questions it asked, each answered with answer.
    std::vector<std::string> CloseForm(int answer = plat::IDNO)
    {
        std::vector<std::string> asked;
        plat::SetMessageBoxHook([&asked, answer](const plat::MessageBoxRequest& request) {
            asked.push_back(request.text);
            return answer;
        });
        Main()->RouteCommand(ID_FILE_CLOSE);
        Settle();
        vlxtest::InstallDefaultAnswers();
        return asked;
    }
    // Opens the form at path and starts the fill-in test.
    void OpenAndFillIn(const std::string& path)
    {
        ASSERT_NE(s_app->OpenDocumentFile(path), nullptr);
        Settle();
        m_child = Main()->ActiveChildFrame();
        ASSERT_NE(m_child, nullptr);
        Main()->RouteCommand(kFillInTest);
        Settle();
        ASSERT_EQ(m_child->WorkMode(), kModeFill);
    }
    // Types a zoom into the fill tool bar's zoom box, as a user does, and leaves the keyboard
    // there.
    static void TypeZoom(const char* text)
    {
        QLineEdit* edit = Main()->FillZoomBox()->lineEdit();
        edit->setFocus();
        Settle();
        edit->selectAll();
        Type(text);
        Key(Qt::Key_Return);
    }
    // Whether the lock command shows its check mark at each place in the order shown, from
    // the first; the first is shown again afterwards.
    std::vector<bool> LockMarks() const
    {
        std::vector<bool> marks;
        Main()->RouteCommand(ID_DATA_FIRST_RECORD_SET);
        Settle();
        for (size_t i = 0; i < std::size(kPeople); ++i) {
            if (i) Main()->RouteCommand(ID_DATA_NEXT_RECORD_SET);
            Settle();
            marks.push_back(m_child->CommandChecked(ID_DATA_LOCK_RECORD_SETS) == std::optional<bool>(true));
        }
        Main()->RouteCommand(ID_DATA_FIRST_RECORD_SET);
        Settle();
        return marks;
    }
    // The fill tool bar's record-set number.
    static std::string ShownNumber() { return Main()->RecordSetBox()->text().toStdString(); }
    // The first name of the record set shown, read from its first field, which Form > Next
    // Field opens after a move to another record set.
    static std::string FirstNameShown()
    {
        Main()->RouteCommand(ID_FORM_NEXT_FIELD);
        Settle();
        return FocusText();
    }
    // Data > Next Record Set, then the first name shown there.
    static std::string NextFirstName()
    {
        Main()->RouteCommand(ID_DATA_NEXT_RECORD_SET);
        Settle();
        return FirstNameShown();
    }
};

TEST_F(EndToEndSortedRecordSets, ExportWritesTheRecordSetShownAndKeepsTheSort)
{
    FillInAndSort();
    ASSERT_EQ(ShownNumber(), "1");

    struct Case {
        const char* name;
        bool pdf;
    };
    for (const Case& c : {Case{"sorted.pdf", true}, Case{"sorted.htm", false}}) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(FirstNameShown(), "Alice");
        const std::string path = m_folder + "/" + c.name;
        ExportAs(path, c.pdf ? 3 : 1);
        const std::string text = ReadText(path, c.pdf);
        EXPECT_NE(text.find("Alice"), std::string::npos) << text;
        EXPECT_NE(text.find("Brown"), std::string::npos) << text;
        for (const char* other : {"John", "Smith", "Zed", "Young"})
            EXPECT_EQ(text.find(other), std::string::npos) << text;

        // The view is still on Alice, the keys still in her first name, and the sort still
        // puts John after her.
        EXPECT_EQ(m_child->WorkMode(), kModeFill);
        EXPECT_EQ(ShownNumber(), "1");
        EXPECT_EQ(FocusText(), "Alice");
        EXPECT_EQ(NextFirstName(), "John");
        EXPECT_EQ(ShownNumber(), "2");
        Main()->RouteCommand(ID_DATA_FIRST_RECORD_SET);
        Settle();
        EXPECT_EQ(ShownNumber(), "1");
    }
}

TEST_F(EndToEndSortedRecordSets, CtrlSKeepsTheRecordSetShownAndTypingGoesIntoIt)
{
    FillInAndSort();
    ASSERT_EQ(FirstNameShown(), "Alice");
    Key(Qt::Key_S, Qt::ControlModifier);

    EXPECT_FALSE(m_child->Document()->IsModified());
    EXPECT_EQ(SavedPeople(*m_child->Document()), (std::vector<std::string>{"John Smith", "Alice Brown", "Zed Young"}));
    EXPECT_EQ(ShownNumber(), "1");
    // The keys are back in the first field of the record set shown.
    EXPECT_EQ(FocusText(), "Alice");
    Key(Qt::Key_End);
    Type("na");
    EXPECT_EQ(FocusText(), "Alicena");
    Key(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(SavedPeople(*m_child->Document()),
              (std::vector<std::string>{"John Smith", "Alicena Brown", "Zed Young"}));

    EXPECT_EQ(NextFirstName(), "John");
    EXPECT_EQ(NextFirstName(), "Zed");
    EXPECT_EQ(ShownNumber(), "3");
}

TEST_F(EndToEndSortedRecordSets, ALockIsSavedAndClosingAsksBeforeLosingIt)
{
    Key(Qt::Key_F5);
    ASSERT_EQ(m_child->WorkMode(), kModeFill);
    ASSERT_FALSE(m_child->Document()->IsModified());
    Main()->RouteCommand(ID_DATA_LOCK_RECORD_SETS);
    Settle();
    ASSERT_EQ(m_child->CommandChecked(ID_DATA_LOCK_RECORD_SETS), std::optional<bool>(true));

    const std::vector<std::string> asked = CloseForm(plat::IDYES);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], "Save changes to people.vlx?");

    OpenAndFillIn(m_path);
    EXPECT_EQ(m_child->CommandChecked(ID_DATA_LOCK_RECORD_SETS), std::optional<bool>(true));
}

// A lock set in the fill-in test and saved with Ctrl+S is in the file: closing asks
// nothing, and the form opened again shows the same record set locked and no other. The
// steps as a user met a lost lock (another zoom typed into the zoom box, which keeps the
// keyboard, Data > Next Record Set, Data > Lock Record Sets, Ctrl+S), and the same with the
// record sets sorted first, with the lock taken before the move, without the zoom, and with
// a second save from another record set.
TEST_F(EndToEndSortedRecordSets, ALockSavedWithCtrlSIsThereWhenTheFormIsOpenedAgain)
{
    FillIn();
    Key(Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(CloseForm().empty());
    QFile people(QString::fromStdString(m_path));

    enum Step { kZoom, kSort, kNext, kLock, kSave };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        const char* locked;
        std::vector<bool> marks; // in database order, as the form opens
    };
    const Case cases[] = {
        {"zoom-next-lock", {kZoom, kNext, kLock, kSave}, "Alice", {false, true, false}},
        {"next-lock", {kNext, kLock, kSave}, "Alice", {false, true, false}},
        {"sort-zoom-next-lock", {kSort, kZoom, kNext, kLock, kSave}, "John", {true, false, false}},
        {"zoom-lock-next", {kZoom, kLock, kNext, kSave}, "John", {true, false, false}},
        {"next-lock-save-next", {kNext, kLock, kSave, kNext, kSave}, "Alice", {false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = m_folder + "/" + c.name + ".vlx";
        ASSERT_TRUE(people.copy(QString::fromStdString(path)));
        OpenAndFillIn(path);
        for (const Step step : c.steps) {
            switch (step) {
            case kZoom: TypeZoom("70%"); break;
            case kSort: SortByFirstField(); break;
            case kNext: Main()->RouteCommand(ID_DATA_NEXT_RECORD_SET); break;
            case kLock: Main()->RouteCommand(ID_DATA_LOCK_RECORD_SETS); break;
            case kSave: Key(Qt::Key_S, Qt::ControlModifier); break;
            }
            Settle();
        }
        EXPECT_FALSE(m_child->Document()->IsModified());
        EXPECT_TRUE(CloseForm().empty());

        OpenAndFillIn(path);
        EXPECT_EQ(LockedPeople(*m_child->Document()), std::vector<std::string>{c.locked});
        EXPECT_EQ(LockMarks(), c.marks);
        EXPECT_TRUE(CloseForm().empty());
    }
}

} // namespace end_to_end_sorted_record_sets
