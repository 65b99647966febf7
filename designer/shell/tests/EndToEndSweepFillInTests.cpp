// A form holding one object of every kind, built-in and add-in, drawn with the tools and the
// add-in bar, through the fill-in test and out again, then printed to a PDF file and exported
// to PDF, RTF and HTML: nothing crashes, Qt never reports a recursive repaint, and each field
// keeps what was typed into it (a date the day typed, in the current month).
#include "database/api/IDBRecordSet.h"
#include "designer/model/FrameMessages.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/shell/tests/EndToEndSweepKinds.h"
#include "platform/tests/TestSupport.h"

#include <QDate>
#include <QMessageLogContext>
#include <QString>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace sweep {
namespace {

// Qt's warnings while a test runs, passed on to the handler before.
class QtMessages {
public:
    QtMessages() { s_previous = qInstallMessageHandler(&Record); }
    ~QtMessages() { qInstallMessageHandler(s_previous); }
    QtMessages(const QtMessages&) = delete;
    QtMessages& operator=(const QtMessages&) = delete;

    static std::vector<std::string> Containing(const std::string& text)
    {
        std::vector<std::string> found;
        for (const std::string& message : s_messages)
            if (message.find(text) != std::string::npos) found.push_back(message);
        return found;
    }

private:
    static void Record(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        s_messages.push_back(message.toStdString());
        if (s_previous) s_previous(type, context, message);
    }
    static inline QtMessageHandler s_previous = nullptr;
    static inline std::vector<std::string> s_messages;
};

std::string Listed(const std::vector<std::string>& texts)
{
    std::string all;
    for (const std::string& text : texts) all += "\"" + text + "\" ";
    return all;
}

class EndToEndSweepFillIn : public KindFixture {
protected:
    // Each kind drawn with its tool in a grid of four columns, at seven tenths of the size the
    // kind sweep draws it, so that the page holds them all.
    void DrawEveryKind()
    {
        // A window large enough that the view shows the whole grid.
        Main()->resize(1300, 1300);
        Settle();
        int index = 0;
        for (Kind kind : kKinds) {
            SCOPED_TRACE(kind.name);
            for (QPoint& point : kind.points) point = point * 7 / 10;
            const QPoint origin(20 + (index % 4) * 195, 20 + (index / 4) * 115);
            ++index;
            const std::vector<CVlxObjectBase*> made = Draw(kind, origin);
            ASSERT_EQ(made.size(), 1u) << "at " << origin.x() << "," << origin.y() << " in a view of "
                                       << View()->GetWidget()->width() << "x" << View()->GetWidget()->height();
            ASSERT_TRUE(IsOfKind(made.front(), kind));
            // A new label is open for typing; Escape closes it before the next tool.
            if (View()->GetEditingWindow()) Key(Qt::Key_Escape);
        }
    }

    // Whether the focus is in a date's fill-in window.
    static bool InDateField()
    {
        for (plat::HWND window = plat::GetFocus(); window; window = plat::GetParent(window))
            if (plat::GetWindowText(window) == "WndDate") return true;
        return false;
    }
    // What a date field shows again of digits typed into it: that day of the current month,
    // kept within the month, as the stored year, month and day.
    static std::string StoredDate(const std::string& day)
    {
        const QDate today = QDate::currentDate();
        const int kept = std::clamp(std::atoi(day.c_str()), 1, today.daysInMonth());
        return QDate(today.year(), today.month(), kept).toString(QStringLiteral("yyyyMMdd")).toStdString();
    }

    // The texts of the first row of the first record set the test handed back.
    std::vector<std::string> StoredValues() const
    {
        std::vector<std::string> values;
        IDBRecordSet* records = m_child->Document()->WorkingDatabase();
        if (!records || FAILED(records->SetCurrentRecordSet(0))) return values;
        for (LONG column = 0; column < records->GetColumnCount(); ++column) {
            std::string text;
            if (SUCCEEDED(records->GetRowValueText(0, column, &text))) values.push_back(text);
        }
        return values;
    }
};

TEST_F(EndToEndSweepFillIn, EveryKindIsFilledInPrintedAndExportedKeepingTheTypedValues)
{
    const QtMessages messages;
    DrawEveryKind();
    ASSERT_FALSE(HasFatalFailure());
    // VLX_EVERY_KIND_FORM_OUT names a file to keep the drawn form in: how the form of every
    // kind in the test data (every-kind.vlx) is made again when a kind is added.
    if (const char* keep = std::getenv("VLX_EVERY_KIND_FORM_OUT")) {
        ASSERT_TRUE(m_child->Document()->OnSaveDocument(keep)) << "could not save the form as " << keep;
    }

    // F5 starts the fill-in test in the first field; Tab visits each fillable one once.
    View()->GetWidget()->setFocus();
    Key(Qt::Key_F5);
    ASSERT_EQ(m_child->WorkMode(), kModeFill) << "F5 did not start the fill-in test";
    // Each field with a text editor takes a number of its own; a field without one (a check
    // box, a comb, a circle text) takes the number and Space: a comb keeps the digits, the
    // others toggle on Space. The walk ends back at the first field, which shows its number.
    std::vector<std::string> typed;
    std::vector<std::string> expected;      // what the second round shows, dates left out
    std::vector<std::string> withoutEditor; // what had the focus where no field editor had it
    std::vector<std::string> typedWithoutEditor;
    std::string dateTyped;
    int stops = 0;
    for (; stops < 100; ++stops) {
        const std::string shown = FocusText();
        if (std::find(typed.begin(), typed.end(), shown) != typed.end()) break;
        const std::string value = std::to_string(40 + stops);
        if (shown == "<no field editor>") {
            withoutEditor.push_back(Focus() ? Focus()->metaObject()->className() : "none");
            typedWithoutEditor.push_back(value);
            Type(value.c_str());
            Key(Qt::Key_Space);
        } else {
            Type(value.c_str());
            EXPECT_NE(FocusText().find(value), std::string::npos)
                << "typed " << value << " into a field showing \"" << shown << "\"";
            typed.push_back(FocusText());
            // A date shows its value again in its picture; its stored value is checked below.
            if (InDateField()) dateTyped = value;
            else expected.push_back(typed.back());
        }
        Key(Qt::Key_Tab);
    }
    EXPECT_GE(typed.size(), 3u) << "fields the Tab key visited: " << Listed(typed);
    EXPECT_LT(stops, 100) << "the Tab key never came back to the first field: " << Listed(typed)
                          << Listed(withoutEditor);
    // A second round finds every field showing what was typed into it.
    std::vector<std::string> seen;
    std::vector<std::string> shown;
    for (int stop = 0; stop < stops; ++stop) {
        seen.push_back(FocusText());
        if (seen.back() != "<no field editor>" && !InDateField()) shown.push_back(seen.back());
        Key(Qt::Key_Tab);
    }
    EXPECT_EQ(shown, expected) << "the second round saw " << Listed(seen);
    Key(Qt::Key_F5);
    EXPECT_EQ(m_child->WorkMode(), kModeDesign) << "F5 did not leave the fill-in test";

    // The data come back with the test's end: the date holds the day typed in the current
    // month, kept within the month, and the comb the digits typed into it.
    const std::vector<std::string> stored = StoredValues();
    ASSERT_FALSE(dateTyped.empty()) << "the Tab key never reached the date";
    EXPECT_NE(std::find(stored.begin(), stored.end(), StoredDate(dateTyped)), stored.end())
        << "typed " << dateTyped << " into the date; stored " << Listed(stored);
    const auto keptDigits = [&](const std::string& value) {
        return std::any_of(stored.begin(), stored.end(),
                           [&](const std::string& text) { return text.rfind(value, 0) == 0; });
    };
    EXPECT_TRUE(std::any_of(typedWithoutEditor.begin(), typedWithoutEditor.end(), keptDigits))
        << "no field without an editor (the comb) kept its digits " << Listed(typedWithoutEditor) << "; stored "
        << Listed(stored);

    const std::string folder = vlxtest::MakeTempDir();
    PrintToFile(folder + "/printed.pdf");
    struct Export {
        const char* file;
        const char* starts;
    };
    for (const Export& output :
         {Export{"/exported.pdf", "%PDF-"}, Export{"/exported.rtf", "{\\rtf"}, Export{"/exported.htm", "<"}}) {
        SCOPED_TRACE(output.file);
        ExportAs(folder + output.file, 1);
        EXPECT_EQ(vlxtest::ReadFileText(folder + output.file).rfind(output.starts, 0), 0u);
    }
    vlxtest::InstallDefaultAnswers();
    EXPECT_EQ(vlxtest::ReadFileText(folder + "/printed.pdf").rfind("%PDF-", 0), 0u);

    EXPECT_TRUE(QtMessages::Containing("Recursive repaint").empty())
        << QtMessages::Containing("Recursive repaint").front();
}

} // namespace
} // namespace sweep
