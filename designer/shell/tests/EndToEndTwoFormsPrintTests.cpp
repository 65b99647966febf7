// Two forms open, one tried in the fill-in test and printed to a file from there: the form
// printed from stays active, the forms do not take turns by themselves, and the fill-in
// bars the user had stay saved.
#include "designer/model/FrameMessages.h"
#include "designer/shell/DefaultBarLayout.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "platform/core/DialogHook.h"
#include "platform/print/PrintDialog.h"

#include <QDialog>
#include <QFileInfo>
#include <QTimer>
#include <QToolBar>

#include <string>

namespace end_to_end_two_forms_print {

class EndToEndTwoFormsPrint : public DesignerAppFixture {
protected:
    void SetUp() override
    {
        DesignerAppFixture::SetUp();
        ReadyForKeys();
    }

    // The print dialog is a window of its own over the designer, which loses and regains
    // the activation around it; it prints to path.
    static void AnswerPrintToFile(const std::string& path)
    {
        plat::SetModalHook([path](const plat::ModalRequest& request) -> int {
            if (request.kind != "print") return plat::IDCANCEL;
            QDialog window(Main());
            QTimer::singleShot(0, &window, &QDialog::accept);
            window.exec();
            auto* dialog = static_cast<plat::PrintDialog*>(request.dialog);
            dialog->flags |= plat::PD_PRINTTOFILE;
            dialog->outputFile = path;
            return plat::IDOK;
        });
    }
    // Lets every queued call run, several rounds, as the idle designer would.
    static void SettleLong()
    {
        for (int round = 0; round < 20; ++round) Settle();
    }
    static bool BarShown(int id)
    {
        QToolBar* bar = Main()->ToolBar(id);
        return bar && bar->isVisibleTo(Main());
    }
};

TEST_F(EndToEndTwoFormsPrint, TheFormPrintedFromStaysActiveWithItsFillInBars)
{
    const vlxtest::HookGuard restore;
    CChildFrame* first = m_child;
    View()->CreateEditObject(500, 500, 3500, 1000);
    Settle();
    Key(Qt::Key_F5);
    Type("one");
    Key(Qt::Key_Tab);
    Key(Qt::Key_F5);

    Key(Qt::Key_N, Qt::ControlModifier);
    CChildFrame* second = Main()->ActiveChildFrame();
    ASSERT_NE(second, first);
    second->View()->CreateEditObject(500, 500, 3500, 1000);
    Settle();
    Key(Qt::Key_F5);
    Type("two");
    Key(Qt::Key_Tab);
    ASSERT_EQ(second->WorkMode(), kModeFill);

    const std::string pdf = vlxtest::MakeTempDir() + "/two.pdf";
    AnswerPrintToFile(pdf);
    Key(Qt::Key_P, Qt::ControlModifier);
    EXPECT_GT(QFileInfo(QString::fromStdString(pdf)).size(), 0);
    // Once the print dialog has gone, the window system gives the activation back.
    Main()->activateWindow();
    SettleLong();
    EXPECT_EQ(Main()->ActiveChildFrame(), second);
    // The keys are back in that form, not in a tool-bar box or the other form.
    EXPECT_TRUE(Focus() && second->isAncestorOf(Focus()));

    int activations = 0;
    const QMetaObject::Connection counting =
        QObject::connect(Main()->MdiArea(), &QMdiArea::subWindowActivated, [&activations] { ++activations; });
    Key(Qt::Key_F5);
    Key(Qt::Key_F5);
    SettleLong();
    QObject::disconnect(counting);
    EXPECT_EQ(activations, 0) << "the forms take turns by themselves";
    EXPECT_EQ(Main()->ActiveChildFrame(), second);
    EXPECT_EQ(second->WorkMode(), kModeFill);
    EXPECT_EQ(Main()->WorkMode(), kModeFill);

    // What was saved of the fill-in bars comes back the next time the fill-in test starts.
    Key(Qt::Key_F5);
    ASSERT_EQ(Main()->WorkMode(), kModeDesign);
    Key(Qt::Key_F5);
    ASSERT_EQ(Main()->WorkMode(), kModeFill);
    EXPECT_TRUE(BarShown(kFillBar));
    EXPECT_TRUE(BarShown(kRecordSetBar));
}

} // namespace end_to_end_two_forms_print
