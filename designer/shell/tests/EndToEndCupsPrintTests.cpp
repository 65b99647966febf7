// Printing through a real print system: a private CUPS scheduler whose queues write each
// job's PDF to a file. The designer prints as a user drives it, with Qt's own print, page
// setup and preview dialogs (answered by pressing their buttons), and from the command line.
#include "common/VlxPageBase.h"
#include "designer/model/FrameMessages.h"
#include "designer/model/ObjectInterface.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/shell/tests/PrivateCups.h"
#include "designer/view/print/DesignerPrinter.h"
#include "objects/api/ITextObject.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/print/PaperSizes.h"
#include "platform/print/PrinterSettings.h"
#include "platform/tests/RunTool.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QSpinBox>
#include <QTimer>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace end_to_end_cups_print {

// Prints from the designer to the queues of a private CUPS scheduler and judges each print by
// reading the queue's PDF back with pdfinfo and pdftotext. A print from the menu removes the
// queue's old file, routes the command while a timer answers Qt's dialogs from a list, asks the
// scheduler whether its jobs are done and only then reads the file; in another order a stale or
// unfinished file could be taken for the result. Command-line tests run the designer as a separate
// program on a form saved beforehand. The scheduler and its queues are shared by the suite, while
// the designer's printer settings are set afresh for each test.
constexpr unsigned kFillInTest = 32771;
// The message box must begin with this text, and the command line's standard error must contain
// it.
constexpr const char* kFailedToPrint = "Failed to start printing.";

// What pdfinfo and pdftotext read in a printed file.
struct Printed {
    // Zero pages and empty strings remain when the tools' output lacks the line, so an unreadable
    // file fails the comparisons made on it.
    int pages = 0;
    std::string paper; // "A4", "A5", "Letter" or the size in points
    std::string title;
    std::string text;
};

Printed Read(const std::string& pdf)
{
    Printed printed;
    const vlxtest::ToolRun info = vlxtest::RunTool("pdfinfo", {QString::fromStdString(pdf)});
    for (const QString& line : QString::fromStdString(info.out).split('\n')) {
        // Takes everything after the first colon, so a title that has a colon itself stays whole.
        const QString value = line.section(':', 1).trimmed();
        if (line.startsWith("Pages:")) printed.pages = value.toInt();
        if (line.startsWith("Title:")) printed.title = value.toStdString();
        if (line.startsWith("Page size:")) {
            // A line such as "Page size: 419.5 x 595.3 pts" splits into "419.5", "x" and "595.3",
            // so the width is part 0 and the height part 2. A missing part reads as 0.
            const QStringList parts = value.split(' ');
            const double width = parts.value(0).toDouble();
            const double height = parts.value(2).toDouble();
            // Allows less than 2 points of rounding each way: 419.5 by 595.3 counts as A5. Width
            // and height are not exchanged, so a landscape sheet is reported by its raw size.
            const auto near = [&](double w, double h) { return std::abs(width - w) < 2 && std::abs(height - h) < 2; };
            printed.paper = near(595, 842)   ? "A4"
                            : near(420, 595) ? "A5"
                            : near(612, 792) ? "Letter"
                                             : value.toStdString();
        }
    }
    // The final "-" sends the text to standard output, where RunTool collects it.
    printed.text = vlxtest::RunTool("pdftotext", {"-layout", QString::fromStdString(pdf), "-"}).out;
    return printed;
}

// A dialog the test answers: which one it is, and what the user does in it.
struct Answer {
    std::function<bool(QWidget*)> is;
    std::function<void(QWidget*)> act;
};

// Makes an answer for one class of dialog, subclasses included. The cast in the action cannot give
// null, because WithDialogs runs the action only on a widget that the first function accepted.
template <class Dialog>
Answer On(std::function<void(Dialog*)> act)
{
    return {[](QWidget* shown) { return qobject_cast<Dialog*>(shown) != nullptr; },
            [act](QWidget* shown) { act(qobject_cast<Dialog*>(shown)); }};
}

// Presses Print in the print dialog, on the queue named (the one it shows when empty).
Answer PrintOn(const std::string& queue = {})
{
    // The queue name is captured by value, as the action runs long after this function has
    // returned. A failed ASSERT leaves only the action, with the dialog still open; WithDialogs
    // then closes it when its time bound runs out.
    return On<QPrintDialog>([queue](QPrintDialog* dialog) {
        if (!queue.empty()) {
            auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers"));
            ASSERT_NE(printers, nullptr);
            const int index = printers->findText(QString::fromStdString(queue));
            ASSERT_GE(index, 0) << queue;
            printers->setCurrentIndex(index);
        }
        dialog->accept();
    });
}

class CupsPrint : public DesignerAppFixture {
protected:
    static void SetUpTestSuite()
    {
        DesignerAppFixture::SetUpTestSuite();
        s_cups = new PrivateCups;
        // Without a scheduler the queues are not made, and SetUp skips each test with the
        // scheduler's reason.
        if (!s_cups->Running()) return;
        // A4Queue and LetterQueue differ in paper, so printing one form on both shows whether the
        // form's paper or the queue's decides. Refusing exists to turn jobs away, and PDF to test
        // its name.
        const std::pair<const char*, const char*> queues[] = {
            {"A4Queue", "A4"}, {"LetterQueue", "Letter"}, {"PDF", "A4"}, {"Refusing", "Letter"}};
        // Each step adds its error text, if it has one, to the shared string. SetUp requires the
        // string to be empty, so a queue that could not be made fails the tests at their start.
        for (const auto& [queue, paper] : queues) s_problem += s_cups->AddQueue(queue, paper);
        s_problem += s_cups->Reject("Refusing");
        s_problem += s_cups->SetDefault("A4Queue");
    }
    static void TearDownTestSuite()
    {
        delete s_cups;
        s_cups = nullptr;
        DesignerAppFixture::TearDownTestSuite();
    }
    void SetUp() override
    {
        if (!s_cups->Running()) GTEST_SKIP() << s_cups->Reason();
        ASSERT_EQ(s_problem, "");
        // Taken before the settings are overwritten, for TearDown to put back. The default queue
        // is set before the base set-up, so the form already opens with it.
        m_saved = DesignerPrinter();
        // The session starts on the print system's default queue.
        DesignerPrinter() = plat::DefaultPrinterSettings();
        ASSERT_EQ(DesignerPrinter().names.device, "A4Queue");
        DesignerAppFixture::SetUp();
        // Drops the messages shown during set-up, so that a test counts only its own.
        vlxtest::TakeShownMessages();
    }
    void TearDown() override
    {
        DesignerAppFixture::TearDown();
        // TearDown also runs after a skipped SetUp, which has not filled the saved settings;
        // restoring then would overwrite the designer's printer with a default-constructed value.
        if (s_cups && s_cups->Running()) DesignerPrinter() = m_saved;
    }

    // The form's paper (code and page size) and a line of text on its first page.
    void MakeForm(int paperCode, const std::string& text, const std::string& title = {}) const
    {
        // The form measures 50 units to the millimetre: A5, at 148 by 210 mm, becomes 7400 by
        // 10500.
        const QSizeF size = plat::PageSizeFromPaperCode(paperCode).size(QPageSize::Millimeter);
        ASSERT_EQ(Doc()->SetPaperCode(paperCode), S_OK);
        Doc()->SetPageSize(std::lround(size.width() * 50), std::lround(size.height() * 50));
        // A later call on the same form reuses the label and changes only its text, so tests that
        // loop over papers do not pile up labels.
        if (!FirstOfKind(kKindStatic)) {
            View()->CreateStaticTextObject(500, 200, 9000, 800);
            View()->EndEditing();
            Settle();
        }
        CVlxObjectBase* label = FirstOfKind(kKindStatic);
        ASSERT_NE(label, nullptr);
        QueryObjectInterface<ITextObject>(label, IID_ITextObject)->SetText(text.c_str());
        // An empty title leaves the document's title as it is.
        if (!title.empty()) m_child->Document()->SetTitle(title);
    }
    // Saves the form for a print from the command line.
    std::string Save(const std::string& name) const
    {
        const std::string path = vlxtest::MakeTempDir() + "/" + name;
        // An EXPECT, because ASSERT can only be used in functions that return void. The path is
        // returned even if saving failed.
        EXPECT_TRUE(m_child->Document()->OnSaveDocument(path));
        return path;
    }

    // Runs command with Qt's real dialogs, answering those that come up in order as the
    // user would; a dialog not expected, or none within the bound, fails the test.
    static void WithDialogs(const std::function<void()>& command, std::vector<Answer> answers)
    {
        // The empty hook lets Qt's real dialogs appear; the guard puts the caller's hook back on
        // return.
        const vlxtest::HookGuard restore;
        plat::SetModalHook({});
        size_t next = 0;
        QDeadlineTimer bound(60000);
        QTimer watch;
        // A zero interval fires on each pass of the event loop, including the nested loop of a
        // modal dialog. That is how dialogs are answered while the command below is still blocked
        // in them.
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            QWidget* shown = QApplication::activeModalWidget();
            if (!shown || !shown->isVisible()) return;
            // A dialog that does not match is not failed at once: one just answered stays visible
            // until its queued action has run, and the next may take a while to appear.
            if (next < answers.size() && answers[next].is(shown)) {
                // Acted on from the event loop: what the user does there may open the next
                // dialog, which this watch (a timer does not fire inside itself) answers.
                QTimer::singleShot(0, shown, [shown, act = answers[next++].act] { act(shown); });
            } else if (bound.hasExpired()) {
                ADD_FAILURE() << "unanswered dialog " << shown->metaObject()->className();
                shown->close();
            }
        });
        watch.start();
        command();
        Settle();
        watch.stop();
        // Answers are counted when they are queued, so a smaller number means that an expected
        // dialog never came up.
        EXPECT_EQ(next, answers.size()) << "dialogs answered";
    }
    // Prints through File > Print on queue; the queue's file, emptied first.
    std::string PrintOn(const std::string& queue) const
    {
        const std::string output = Cleared(queue);
        // The member function hides the free one of the same name, so the namespace has to be
        // spelled out.
        WithDialogs([] { Main()->RouteCommand(ID_FILE_PRINT); }, {end_to_end_cups_print::PrintOn(queue)});
        EXPECT_TRUE(s_cups->JobsDone());
        return output;
    }
    static std::string Cleared(const std::string& queue)
    {
        const std::string output = s_cups->Output(queue);
        // A file that is not there is no error. After this call, a file at that path means that
        // something has been printed on the queue since.
        QFile::remove(QString::fromStdString(output));
        return output;
    }
    // The designer program run from the command line; its exit code and standard error.
    static vlxtest::ToolRun CommandLine(const QStringList& arguments)
    {
        const vlxtest::ToolRun run = vlxtest::RunTool(QStringLiteral(VLX_DESIGNER_PROGRAM), arguments, 120000);
        // A job handed to the scheduler can outlast the program that sent it, so the jobs are
        // checked before the caller reads a file.
        EXPECT_TRUE(s_cups->JobsDone());
        return run;
    }

    static inline PrivateCups* s_cups = nullptr;
    static inline std::string s_problem;
    plat::PrinterSettings m_saved;
};

TEST_F(CupsPrint, FileMenuPrintsOnTheFormsPaperOnEveryQueue)
{
    struct Case {
        int paper;
        const char* name;
    };
    // Three papers on two queues make six prints, and A5 is the paper of neither queue. The
    // printed word carries the paper's name, so the text also tells the cases apart.
    for (const Case form : {Case{plat::DMPAPER_A5, "A5"}, {plat::DMPAPER_A4, "A4"}, {plat::DMPAPER_LETTER, "Letter"}})
        for (const char* queue : {"A4Queue", "LetterQueue"}) {
            MakeForm(form.paper, std::string("Lantern") + form.name);
            const Printed printed = Read(PrintOn(queue));
            EXPECT_EQ(printed.paper, form.name) << "on " << queue;
            EXPECT_EQ(printed.pages, 1);
            EXPECT_NE(printed.text.find(std::string("Lantern") + form.name), std::string::npos) << printed.text;
        }
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
}

TEST_F(CupsPrint, FillInTestAndPreviewPrintOnTheFormsPaperUnderTheFormsTitle)
{
    MakeForm(plat::DMPAPER_A5, "Harbour", "Harbour Dues");
    for (const char* queue : {"A4Queue", "LetterQueue"}) {
        // The preview's Print button prints as File > Print does, and the preview closes.
        std::string output = Cleared(queue);
        // Two dialogs are answered in turn: the preview, whose Print action opens the print
        // dialog, and then that dialog, while the preview's action may still be running.
        WithDialogs([] { Main()->RouteCommand(ID_FILE_PRINT_PREVIEW); },
                    {On<QPrintPreviewDialog>([](QPrintPreviewDialog* preview) {
                         // Returns at the first action with that text, so the failure below is
                         // reached only when there is none.
                         for (QAction* action : preview->findChildren<QAction*>())
                             if (action->text() == QStringLiteral("Print")) return action->trigger();
                         ADD_FAILURE() << "no Print button";
                     }),
                     end_to_end_cups_print::PrintOn(queue)});
        ASSERT_TRUE(s_cups->JobsDone());
        Printed printed = Read(output);
        EXPECT_EQ(printed.paper, "A5") << "preview on " << queue;
        EXPECT_EQ(printed.title, "Harbour Dues");
        EXPECT_NE(printed.text.find("Harbour"), std::string::npos);
    }

    // The same print command now runs in the fill-in test, so this half checks the printing of the
    // form being filled in.
    Main()->RouteCommand(kFillInTest);
    Settle();
    for (const char* queue : {"A4Queue", "LetterQueue"}) {
        const std::string output = Cleared(queue);
        WithDialogs([] { Main()->RouteCommand(ID_FILE_PRINT); }, {end_to_end_cups_print::PrintOn(queue)});
        ASSERT_TRUE(s_cups->JobsDone());
        const Printed printed = Read(output);
        EXPECT_EQ(printed.paper, "A5") << "fill-in test on " << queue;
        EXPECT_NE(printed.text.find("Harbour"), std::string::npos);
    }
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
}

TEST_F(CupsPrint, PageSetupOpensOnTheFormsPaperAndKeepsItUnlessChanged)
{
    MakeForm(plat::DMPAPER_A5, "Lantern");
    // The printer is moved to a queue with another paper: had the dialog followed the printer, it
    // would open on Letter and not on A5. The queue's name is kept in two places, and both are
    // set.
    DesignerPrinter().names.device = "LetterQueue";
    DesignerPrinter().devMode.deviceName = "LetterQueue";
    std::string shown;
    WithDialogs([] { Main()->RouteCommand(ID_FORM_PAGE_SETUP); }, {On<QPageSetupDialog>([&](QPageSetupDialog* box) {
                    auto* paper = box->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
                    // If the paper box is not found, the string stays empty and the comparison
                    // with A5 fails.
                    if (paper) shown = paper->currentText().toStdString();
                    box->accept();
                })});
    EXPECT_EQ(shown, "A5");
    LONG code = 0;
    Doc()->GetPaperCode(&code);
    EXPECT_EQ(code, plat::DMPAPER_A5);

    // A paper the user picks there is the form's.
    WithDialogs([] { Main()->RouteCommand(ID_FORM_PAGE_SETUP); }, {On<QPageSetupDialog>([](QPageSetupDialog* box) {
                    auto* paper = box->findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
                    ASSERT_NE(paper, nullptr);
                    paper->setCurrentIndex(paper->findText(QStringLiteral("US Letter")));
                    box->accept();
                })});
    // The code still holds A5 from the first round, so only a changed form gives Letter here.
    Doc()->GetPaperCode(&code);
    EXPECT_EQ(code, plat::DMPAPER_LETTER);
}

TEST_F(CupsPrint, AQueueNamedPdfIsAPrintQueue)
{
    MakeForm(plat::DMPAPER_A5, "Lantern");
    const std::string path = Save("queue.vlx");
    int fileDialogs = 0;
    plat::SetModalHook([&](const plat::ModalRequest& request) {
        fileDialogs += request.kind == "file-save";
        return plat::IDCANCEL;
    });
    const Printed chosen = Read(PrintOn("PDF"));
    EXPECT_EQ(chosen.paper, "A5");
    EXPECT_NE(chosen.text.find("Lantern"), std::string::npos);

    // The file of the dialog's print is removed, so the text read next can only come from the
    // command line's print.
    const std::string output = Cleared("PDF");
    const vlxtest::ToolRun run = CommandLine({"--print-to", "PDF", QString::fromStdString(path)});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(Read(output).text.find("Lantern"), std::string::npos);
    EXPECT_EQ(fileDialogs, 0);
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
}

TEST_F(CupsPrint, AQueueThatRefusesTheJobIsReported)
{
    MakeForm(plat::DMPAPER_A4, "Lantern");
    const std::string path = Save("refused.vlx");
    // Taken before both attempts: neither the print from the menu nor the one from the command
    // line may add a completed job.
    const int completed = s_cups->CompletedJobs();
    // The returned path is not used, since a refused job is judged by its message and not by a
    // file.
    PrintOn("Refusing");
    const std::vector<vlxtest::ShownMessage> shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(shown[0].text.rfind(kFailedToPrint, 0), 0u) << shown[0].text;
    EXPECT_NE(shown[0].text.find("not accepting jobs"), std::string::npos) << shown[0].text;

    const vlxtest::ToolRun run = CommandLine({"--print-to", "Refusing", QString::fromStdString(path)});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find(kFailedToPrint), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("refused.vlx: printing failed"), std::string::npos) << run.err;
    EXPECT_EQ(s_cups->CompletedJobs(), completed);
}

TEST_F(CupsPrint, TheCommandLineSaysWhatWentWrongAndWaitsForNobody)
{
    MakeForm(plat::DMPAPER_A5, "Lantern");
    const std::string good = Save("good.vlx");
    const std::string damaged = vlxtest::MakeTempDir() + "/damaged.vlx";
    {
        QFile file(QString::fromStdString(damaged));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(300, 'x'));
    }
    struct Case {
        QStringList arguments;
        int exitCode;
        const char* said;
    };
    const std::string output = s_cups->Output("LetterQueue");
    const Case cases[] = {
        // Printed on the form's paper, and nothing to say.
        {{"--print-to", "LetterQueue", QString::fromStdString(good)}, 0, ""},
        // The missing form's message would have waited in a box for a click.
        {{"--print-to", "LetterQueue", QString::fromStdString(good), "missing.vlx"}, 1, "could not be opened"},
        {{"--print-to", "LetterQueue", QString::fromStdString(damaged)},
         1,
         "damaged.vlx: the form could not be opened"},
        {{"--print-to", "No Such Queue", QString::fromStdString(good)}, 1, "cannot be used"},
    };
    for (const Case& c : cases) {
        // The cases share one queue file, so each has to start without the sheet of the case
        // before.
        QFile::remove(QString::fromStdString(output));
        const vlxtest::ToolRun run = CommandLine(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(' ').toStdString() << ": " << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
        // The case with four arguments names a good form and a missing one. The exit code is 1,
        // yet the good form must still have been printed; the failing cases with three arguments
        // print nothing to look at.
        if (c.exitCode == 0 || c.arguments.size() == 4) {
            EXPECT_EQ(Read(output).paper, "A5") << run.err;
        }
    }
}

TEST_F(CupsPrint, TheChosenPrinterIsTheOneTheSessionPrintsOn)
{
    MakeForm(plat::DMPAPER_A5, "Lantern");
    // Chosen in the print dialog: print setup starts from it.
    PrintOn("LetterQueue");
    std::string setupStarts;
    plat::SetModalHook([&](const plat::ModalRequest& request) {
        if (request.kind == "print-setup") {
            const auto* dialog = static_cast<plat::PrintDialog*>(request.dialog);
            setupStarts = dialog->settings ? dialog->settings->names.device : "<none>";
        }
        // Cancelling keeps print setup from changing the printer, so the fill-in test below still
        // depends on the choice made in the print dialog.
        return plat::IDCANCEL;
    });
    Main()->RouteCommand(ID_FILE_PRINT_SETUP);
    Settle();
    EXPECT_EQ(setupStarts, "LetterQueue");

    // The fill-in test's print dialog starts on it too, not on the system's default queue.
    Main()->RouteCommand(kFillInTest);
    Settle();
    // Both files are removed, so which one exists after the print tells which queue was used.
    const std::string letter = Cleared("LetterQueue");
    const std::string a4 = Cleared("A4Queue");
    // With no queue named, the answer accepts the dialog on whatever queue it opened with.
    WithDialogs([] { Main()->RouteCommand(ID_FILE_PRINT); }, {end_to_end_cups_print::PrintOn()});
    ASSERT_TRUE(s_cups->JobsDone());
    EXPECT_TRUE(QFile::exists(QString::fromStdString(letter)));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(a4)));
}

TEST_F(CupsPrint, CopiesAndPageRangesReachTheQueue)
{
    MakeForm(plat::DMPAPER_A5, "Page one");
    for (const char* text : {"Page two", "Page three"}) {
        CVlxPageBase* page = nullptr;
        ASSERT_EQ(Doc()->CreatePage(&page), S_OK);
        // A created page belongs to the form only once it is in this list, which is the form's
        // own. The view counts pages from zero, so the last one is the size less one.
        VlxPageList* pages = nullptr;
        Doc()->GetPageList(&pages);
        pages->push_back(page);
        plat::SendMessage(View()->GetSafeHwnd(), FVM_GOTOPAGE, static_cast<plat::WPARAM>(pages->size() - 1), 0);
        Settle();
        // The view has to be on the new page by now: the text goes on the page shown, and the
        // lookup below is meant to find this object and not the first page's label.
        View()->CreateStaticTextObject(500, 200, 6000, 800);
        View()->EndEditing();
        Settle();
        QueryObjectInterface<ITextObject>(FirstOfKind(kKindStatic), IID_ITextObject)->SetText(text);
    }
    const std::string output = Cleared("A4Queue");
    WithDialogs([] { Main()->RouteCommand(ID_FILE_PRINT); }, {On<QPrintDialog>([](QPrintDialog* dialog) {
                    // Chooses printing by range, without which the two page numbers would not
                    // count.
                    dialog->findChild<QAbstractButton*>(QStringLiteral("printRange"))->setChecked(true);
                    dialog->findChild<QSpinBox*>(QStringLiteral("from"))->setValue(2);
                    dialog->findChild<QSpinBox*>(QStringLiteral("to"))->setValue(3);
                    dialog->findChild<QSpinBox*>(QStringLiteral("copies"))->setValue(2);
                    dialog->findChild<QAbstractButton*>(QStringLiteral("collate"))->setChecked(true);
                    dialog->accept();
                })});
    ASSERT_TRUE(s_cups->JobsDone());
    const Printed printed = Read(output);
    // Two pages, each in two copies.
    EXPECT_EQ(printed.pages, 4);
    EXPECT_EQ(printed.paper, "A5");
    // Collated: pages two and three, then both again.
    const size_t first = printed.text.find("Page two");
    // Each search starts from the match before. Uncollated sheets, in the order two, two, three,
    // three, would have no "Page two" after the first "Page three", and the third search would
    // fail. A miss carries through, because a search from npos finds nothing.
    const size_t second = printed.text.find("Page three", first);
    const size_t third = printed.text.find("Page two", second);
    EXPECT_NE(third, std::string::npos) << printed.text;
    EXPECT_NE(printed.text.find("Page three", third), std::string::npos) << printed.text;
    EXPECT_EQ(printed.text.find("Page one"), std::string::npos);
}

} // namespace end_to_end_cups_print
