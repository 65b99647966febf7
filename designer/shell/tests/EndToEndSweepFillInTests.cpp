// A form holding one object of every built-in kind, drawn with the tools, through the fill-in
// test and out again, then printed to a PDF file and exported to PDF, RTF and HTML: nothing
// crashes, Qt never reports a recursive repaint, and each field keeps what was typed into it.
#include "designer/model/FrameMessages.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/shell/tests/EndToEndSweepKinds.h"
#include "platform/core/DialogHook.h"
#include "platform/print/PrintDialog.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/FileDialog.h"

#include <QMessageLogContext>
#include <QString>

#include <algorithm>
#include <string>
#include <vector>

namespace sweep {
namespace {

constexpr unsigned kPrint = 57607;
constexpr unsigned kExport = 32853;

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
    // Each built-in kind drawn with its tool in a grid of four columns, at seven tenths of the
    // size the kind sweep draws it, so that the page holds them all.
    void DrawEveryKind()
    {
        // A window large enough that the view shows the whole grid.
        Main()->resize(1300, 1300);
        Settle();
        int index = 0;
        for (Kind kind : kKinds) {
            // The add-in kinds join once the fill-in test's Tab walk leaves a comb again.
            if (!kind.tool) continue;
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

    // Answers the print dialog with printing into path, and every file dialog with path.
    static void AnswerFileDialogsWith(const std::string& path, int filterIndex)
    {
        plat::SetModalHook([path, filterIndex](const plat::ModalRequest& request) -> int {
            if (request.kind == "print") {
                auto* dialog = static_cast<plat::PrintDialog*>(request.dialog);
                dialog->flags |= plat::PD_PRINTTOFILE;
                dialog->outputFile = path;
                return plat::IDOK;
            }
            if (request.kind == "file-save") {
                auto* dialog = static_cast<plat::FileDialog*>(request.dialog);
                dialog->path = path;
                dialog->filterIndex = filterIndex;
                return plat::IDOK;
            }
            return plat::IDCANCEL;
        });
    }
};

TEST_F(EndToEndSweepFillIn, EveryKindIsFilledInPrintedAndExportedKeepingTheTypedValues)
{
    const QtMessages messages;
    DrawEveryKind();
    ASSERT_FALSE(HasFatalFailure());

    // F5 starts the fill-in test in the first field; Tab visits each fillable one once.
    View()->GetWidget()->setFocus();
    Key(Qt::Key_F5);
    ASSERT_EQ(m_child->WorkMode(), kModeFill) << "F5 did not start the fill-in test";
    // Each field with a text editor takes a number of its own; a check box takes Space. The
    // walk ends back at the first field, which shows its number.
    std::vector<std::string> typed;
    std::vector<std::string> withoutEditor; // what had the focus where no field editor had it
    int stops = 0;
    for (; stops < 100; ++stops) {
        const std::string shown = FocusText();
        if (std::find(typed.begin(), typed.end(), shown) != typed.end()) break;
        if (shown == "<no field editor>") {
            withoutEditor.push_back(Focus() ? Focus()->metaObject()->className() : "none");
            Key(Qt::Key_Space);
        } else {
            const std::string value = std::to_string(40 + stops);
            Type(value.c_str());
            EXPECT_NE(FocusText().find(value), std::string::npos)
                << "typed " << value << " into a field showing \"" << shown << "\"";
            typed.push_back(FocusText());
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
        if (seen.back() != "<no field editor>") shown.push_back(seen.back());
        Key(Qt::Key_Tab);
    }
    EXPECT_EQ(shown, typed) << "the second round saw " << Listed(seen);
    Key(Qt::Key_F5);
    EXPECT_EQ(m_child->WorkMode(), kModeDesign) << "F5 did not leave the fill-in test";

    const std::string folder = vlxtest::MakeTempDir();
    AnswerFileDialogsWith(folder + "/printed.pdf", 1);
    Main()->RouteCommand(kPrint);
    Settle();
    struct Export {
        const char* file;
        const char* starts;
    };
    for (const Export& output :
         {Export{"/exported.pdf", "%PDF-"}, Export{"/exported.rtf", "{\\rtf"}, Export{"/exported.htm", "<"}}) {
        SCOPED_TRACE(output.file);
        AnswerFileDialogsWith(folder + output.file, 1);
        Main()->RouteCommand(kExport);
        Settle();
        EXPECT_EQ(vlxtest::ReadFileText(folder + output.file).rfind(output.starts, 0), 0u);
    }
    vlxtest::InstallDefaultAnswers();
    EXPECT_EQ(vlxtest::ReadFileText(folder + "/printed.pdf").rfind("%PDF-", 0), 0u);

    EXPECT_TRUE(QtMessages::Containing("Recursive repaint").empty())
        << QtMessages::Containing("Recursive repaint").front();
}

} // namespace
} // namespace sweep
