// The main frame's own commands with the whole designer started and a form open: the
// working-mode rules, the bar toggles, the zoom and record-set boxes, the document
// information and folder dialogs, and help.
#include "designer/model/FrameMessages.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/pages/CDocumentInfoDlg.h"
#include "designer/pages/CFolderOptionsDlg.h"
#include "designer/shell/CChildFrame.h"
#include "designer/shell/CGlobal.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/CScrapbookBar.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/shell/CVellumixDoc.h"
#include "designer/view/CVellumixView.h"
#include "document/api/IFileComponent.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/FileDialog.h"
#include "resources/panelry/api/CommandIds.h"
#include "services/scrapbook/CExportLibDlg.h"
#include "services/scrapbook/api/IMagpie.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace {

class FrameCommandFixture : public DesignerAppFixture {
protected:
    void TearDown() override
    {
        plat::SetModalHook({});
        vlxtest::InstallDefaultAnswers();
        Send(FFM_SETMODE, kModeDesign);
        DesignerAppFixture::TearDown();
    }
    static plat::LRESULT Send(UINT message, plat::WPARAM wParam = 0, plat::LPARAM lParam = 0)
    {
        return plat::SendMessage(Main()->Handle(), message, wParam, lParam);
    }

    // Records the modal runs of kind (their dialogs) and answers them with answer, after
    // letting fill change the dialog.
    template <class Dialog, class Fill>
    void Answer(const char* kind, int answer, Fill fill)
    {
        plat::SetModalHook([=](const plat::ModalRequest& request) -> int {
            if (request.kind != kind) return plat::IDCANCEL;
            fill(*static_cast<Dialog*>(static_cast<CQorDialog*>(request.dialog)));
            return answer;
        });
    }
};

TEST_F(FrameCommandFixture, InPlaceActiveModeTurnsOffFileTemplateInfoAndScrapbookCommands)
{
    const unsigned blocked[] = {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_CLOSE, ID_FILE_SAVE, ID_FILE_SAVE_AS, 57607, 32800,
                                32801,       32912,        32930,         32931};
    for (unsigned command : {unsigned(ID_FILE_NEW), unsigned(ID_FILE_OPEN), 32800u, 32801u, 32912u, 32930u, 32931u})
        EXPECT_TRUE(Main()->IsCommandHandled(command)) << command;

    Send(FFM_SETMODE, kModeOleActive);
    for (unsigned command : blocked) EXPECT_FALSE(Main()->IsCommandHandled(command)) << command;
    // Routed anyway (an accelerator), a blocked command does nothing.
    const int frames = Main()->MdiArea()->subWindowList().size();
    Main()->RouteCommand(ID_FILE_NEW);
    Settle();
    EXPECT_EQ(Main()->MdiArea()->subWindowList().size(), frames);
    EXPECT_TRUE(Main()->IsCommandHandled(32862)); // folders stay
    EXPECT_FALSE(Main()->IsCommandHandled(32933));
}

TEST_F(FrameCommandFixture, BarTogglesWorkInTheirModeAndCheckTheVisibleBar)
{
    Main()->UpdateCommandUI();
    QAction* zoomToggle = Main()->Action(32810);
    Main()->UpdateCommandUI();
    ASSERT_TRUE(Main()->ToolBar(30002)->isVisibleTo(Main()));
    EXPECT_TRUE(zoomToggle->isEnabled());
    EXPECT_TRUE(zoomToggle->isChecked());

    Main()->RouteCommand(32810);
    Main()->UpdateCommandUI();
    EXPECT_FALSE(Main()->ToolBar(30002)->isVisibleTo(Main()));
    EXPECT_FALSE(zoomToggle->isChecked());
    Main()->RouteCommand(32810);
    EXPECT_TRUE(Main()->ToolBar(30002)->isVisibleTo(Main()));

    // The record-set bar belongs to fill mode; 32809 is the standard bar in design mode.
    EXPECT_FALSE(Main()->IsCommandHandled(32817));
    Main()->RouteCommand(32809);
    EXPECT_FALSE(Main()->ToolBar(30001)->isVisibleTo(Main()));
    EXPECT_FALSE(Main()->ToolBar(30005)->isVisibleTo(Main()));
    Main()->RouteCommand(32809);
    EXPECT_TRUE(Main()->ToolBar(30001)->isVisibleTo(Main()));
}

TEST_F(FrameCommandFixture, ZoomAndRecordSetBoxesMirrorTheReports)
{
    EXPECT_EQ(Main()->minimumSize(), QSize(320, 320));
    EXPECT_EQ(Send(FFM_RECORDSETCHANGED, 0, 5), 0);
    EXPECT_EQ(Main()->RecordSetBox()->text(), "1");
    EXPECT_EQ(Main()->RecordSetCount(), 5);

    EXPECT_EQ(Send(FFM_SETZOOM, 150), 1);
    Main()->ZoomBox()->setEditText("77");
    // Out of range (and negative, read unsigned): the zoom stays and the box is rewritten.
    for (plat::WPARAM refused : {plat::WPARAM(850), plat::WPARAM(9), static_cast<plat::WPARAM>(-150)}) {
        EXPECT_EQ(Send(FFM_SETZOOM, refused), 1);
        EXPECT_EQ(Main()->Zoom(), 150);
        EXPECT_EQ(Main()->ZoomBox()->currentText(), "150%");
    }
}

TEST_F(FrameCommandFixture, PickingTheShownZoomLeavesTheViewAlone)
{
    QComboBox* box = Main()->ZoomBox();
    const auto pick = [box](const QString& text) {
        const int index = box->findText(text);
        ASSERT_GE(index, 0);
        box->setCurrentIndex(index);
        Q_EMIT box->activated(index);
    };
    const double fitted = m_child->View()->Zoom();
    ASSERT_NE(fitted, 1.5);
    // The frame believes the zoom is 150: picking 150% must not reach the view.
    Send(FFM_SETZOOM, 150);
    pick("150%");
    EXPECT_DOUBLE_EQ(m_child->View()->Zoom(), fitted);
    pick("200%");
    EXPECT_DOUBLE_EQ(m_child->View()->Zoom(), 2.0);
}

TEST_F(FrameCommandFixture, DocumentInformationWritesBackOnlyOnOk)
{
    Doc()->SetDocString1("Order");
    std::string shownTitle;
    Answer<CDocumentInfoDlg>("CDocumentInfoDlg", plat::IDCANCEL, [&](CDocumentInfoDlg& dialog) {
        shownTitle = dialog.m_texts[0];
        dialog.m_texts[0] = "Cancelled";
    });
    Main()->RouteCommand(32800);
    EXPECT_EQ(shownTitle, "Order");
    EXPECT_STREQ(Doc()->GetDocString1(), "Order");

    Answer<CDocumentInfoDlg>("CDocumentInfoDlg", plat::IDOK, [](CDocumentInfoDlg& dialog) {
        dialog.m_texts = {"Invoice", "Subject", "Author", "Keywords", "Comments"};
    });
    Main()->RouteCommand(32800);
    EXPECT_STREQ(Doc()->GetDocString1(), "Invoice");
    EXPECT_STREQ(Doc()->GetDocString3(), "Author");
    EXPECT_STREQ(Doc()->GetDocString5(), "Comments");
}

TEST_F(FrameCommandFixture, FolderOptionsKeepOnlyFoldersThatExist)
{
    QTemporaryDir documents;
    const std::string scrapbooks = s_app->m_scrapbookFolder;
    const std::string missing = documents.path().toStdString() + "/no such folder";
    Answer<CFolderOptionsDlg>("CFolderOptionsDlg", plat::IDOK, [&](CFolderOptionsDlg& dialog) {
        dialog.m_documentFolder = documents.path().toStdString();
        dialog.m_scrapbookFolder = missing;
    });
    vlxtest::TakeShownMessages();
    Main()->RouteCommand(32862);
    EXPECT_EQ(s_app->m_documentFolder, documents.path().toStdString());
    EXPECT_EQ(s_app->m_scrapbookFolder, scrapbooks);
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find(missing), std::string::npos);
}

TEST_F(FrameCommandFixture, ScrapbookBarTogglesAndItsMenuButton)
{
    CScrapbookBar* bar = Main()->ScrapbookBar();
    ASSERT_NE(bar, nullptr);
    QWidget* dock = bar->GetWidget()->parentWidget();
    ASSERT_NE(dock, nullptr);
    EXPECT_FALSE(dock->isVisibleTo(Main()));
    Main()->UpdateCommandUI();
    QAction* toggle = Main()->Action(32815);
    Main()->UpdateCommandUI();
    EXPECT_TRUE(toggle->isEnabled());
    EXPECT_FALSE(toggle->isChecked());
    EXPECT_TRUE(Main()->IsCommandHandled(32920));

    Main()->RouteCommand(32815);
    Main()->UpdateCommandUI();
    EXPECT_TRUE(dock->isVisibleTo(Main()));
    EXPECT_TRUE(toggle->isChecked());
    Main()->RouteCommand(32921);
    EXPECT_FALSE(dock->isVisibleTo(Main()));
    Main()->RouteCommand(32921);
    EXPECT_FALSE(dock->isVisibleTo(Main()));

    // The menu button opens the bar's menu only while the bar shows.
    int menus = 0;
    plat::SetModalHook([&menus](const plat::ModalRequest& request) -> int {
        if (request.kind == "popup-menu") ++menus;
        return 0;
    });
    Main()->RouteCommand(32920);
    EXPECT_EQ(menus, 0);
    Main()->RouteCommand(32815);
    Main()->RouteCommand(32920);
    EXPECT_EQ(menus, 1);
    Main()->RouteCommand(32921);

    // The bar belongs to design mode.
    Send(FFM_SETMODE, kModeFill);
    EXPECT_FALSE(Main()->IsCommandHandled(32815));
    Main()->RouteCommand(32815);
    EXPECT_FALSE(dock->isVisibleTo(Main()));
}

TEST_F(FrameCommandFixture, ScrapbookExportAndImportRefillTheBar)
{
    namespace fs = std::filesystem;
    CScrapbookBar* bar = Main()->ScrapbookBar();
    ASSERT_NE(bar, nullptr);
    // The test's own scrapbook folder, the application's again afterwards.
    QTemporaryDir scrapbooks;
    const std::string folder = s_app->m_scrapbookFolder;
    s_app->m_scrapbookFolder = scrapbooks.path().toStdString();
    struct Restore {
        std::string folder;
        CScrapbookBar* bar;
        ~Restore()
        {
            s_app->m_scrapbookFolder = folder;
            s_app->ScrapbookDriver().Call(DISPID_MAGPIE_INIT, {plat::Variant::Str(folder)});
            bar->FillCombo();
        }
    } restore{folder, bar};
    const fs::path root = s_app->m_scrapbookFolder;
    const fs::path book = root / "RoundTrip";
    fs::create_directories(book);
    std::ofstream(book / "Scrap.vls", std::ios::binary) << "scrap";
    s_app->ScrapbookDriver().Call(DISPID_MAGPIE_INIT, {plat::Variant::Str(root.string())});
    bar->FillCombo();
    ASSERT_GE(bar->Combo()->findText("RoundTrip"), 0);

    QTemporaryDir exports;
    const std::string file = exports.path().toStdString() + "/books.kvi";
    plat::SetModalHook([&file](const plat::ModalRequest& request) -> int {
        if (request.kind == "CExportLibDlg") {
            // Only this test's scrapbook: others of the folder would ask before being replaced.
            auto* dialog = static_cast<CExportLibDlg*>(request.dialog);
            for (size_t i = 0; i < dialog->m_names.size(); ++i) dialog->m_marked[i] = dialog->m_names[i] == "RoundTrip";
            return plat::IDOK;
        }
        if (request.kind != "file-save") return plat::IDCANCEL;
        static_cast<plat::FileDialog*>(request.dialog)->path = file;
        return plat::IDOK;
    });
    Main()->RouteCommand(32931);
    ASSERT_TRUE(fs::is_regular_file(file));

    fs::remove_all(book);
    s_app->ScrapbookDriver().Call(DISPID_MAGPIE_INIT, {plat::Variant::Str(root.string())});
    bar->FillCombo();
    ASSERT_LT(bar->Combo()->findText("RoundTrip"), 0);

    // A cancelled import leaves the bar as it was; an import lists the scrapbook again.
    plat::SetModalHook([](const plat::ModalRequest&) -> int { return plat::IDCANCEL; });
    const int before = bar->Combo()->count();
    Main()->RouteCommand(32930);
    EXPECT_EQ(bar->Combo()->count(), before);
    plat::SetModalHook([&file](const plat::ModalRequest& request) -> int {
        if (request.kind != "file-open") return plat::IDCANCEL;
        static_cast<plat::FileDialog*>(request.dialog)->path = file;
        return plat::IDOK;
    });
    Main()->RouteCommand(32930);
    EXPECT_GE(bar->Combo()->findText("RoundTrip"), 0);
    EXPECT_TRUE(fs::is_regular_file(book / "Scrap.vls"));
}

TEST_F(FrameCommandFixture, HelpWithoutAHelpFolderSaysSoAndOpensNothing)
{
    CGlobal* global = GetGlobal();
    const std::string folder = global->HelpPath();
    QTemporaryDir scratch;
    global->SetHelpPath(scratch.path().toStdString() + "/no help here");
    int opened = 0;
    plat::SetModalHook([&opened](const plat::ModalRequest& request) -> int {
        if (request.kind == "help-topic") ++opened;
        return plat::IDOK;
    });
    vlxtest::TakeShownMessages();
    EXPECT_EQ(Send(plat::WM_COMMANDHELP, 0, 0x20064), 1);
    Main()->RouteCommand(57671);
    global->SetHelpPath(folder);
    EXPECT_EQ(opened, 0);
    // Each request tells the user in a box, which is seen where a status-bar line is not.
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 2u);
    for (const auto& message : shown)
        EXPECT_EQ(message.text, "No help pages are installed with this copy of Vellumix.");
}

// Help pages open through the modal hook; this records their file names.
class HelpFixture : public FrameCommandFixture {
protected:
    void SetUp() override
    {
        FrameCommandFixture::SetUp();
        std::filesystem::create_directories(GetGlobal()->HelpPath());
        for (const char* page : {"index", "32810"}) MakePage(page);
        plat::SetModalHook([this](const plat::ModalRequest& request) -> int {
            if (request.kind == "help-topic")
                m_opened.push_back(
                    std::filesystem::path(*static_cast<std::string*>(request.dialog)).filename().string());
            return plat::IDOK;
        });
    }
    void TearDown() override
    {
        for (const std::filesystem::path& page : m_made) std::filesystem::remove(page);
        FrameCommandFixture::TearDown();
    }
    // A page of the help folder, removed again after the test when it was not there.
    void MakePage(const std::string& topic)
    {
        const std::filesystem::path page = std::filesystem::path(GetGlobal()->HelpPath()) / (topic + ".html");
        if (std::filesystem::exists(page)) return;
        std::ofstream(page) << "<html/>";
        m_made.push_back(page);
    }
    // Help mode, ended by a click on widget.
    void ClickInHelpMode(QWidget* widget)
    {
        QTimer::singleShot(0, widget, [widget] {
            const QPoint local = widget->rect().center();
            QMouseEvent press(QEvent::MouseButtonPress, local, widget->mapToGlobal(local), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(widget, &press);
        });
        Main()->RouteCommand(57669);
        Settle();
    }
    std::vector<std::string> m_opened;
    std::vector<std::filesystem::path> m_made;
};

TEST_F(HelpFixture, CommandHelpOpensTheDefaultOrTheContextsTopic)
{
    EXPECT_EQ(Send(plat::WM_COMMANDHELP, 0, 0x20064), 1);
    EXPECT_EQ(Send(plat::WM_COMMANDHELP, 0, 0x10000 + 32810), 1);
    // Without a context the frame's own (nothing tracked): the start page.
    EXPECT_EQ(Send(plat::WM_COMMANDHELP, 0, 0), 1);
    Main()->RouteCommand(57671);
    EXPECT_EQ(m_opened, (std::vector<std::string>{"index.html", "32810.html", "index.html", "index.html"}));
}

TEST_F(HelpFixture, HelpModeClickOnAToolButtonOrTheStatusBar)
{
    Main()->show();
    Settle();
    QToolButton* button = nullptr;
    unsigned context = 0;
    for (auto* candidate : Main()->ToolBar(30002)->findChildren<QToolButton*>())
        if (!button && (context = Main()->HelpContextAt(candidate)) > 0x10000 && context < 0x20000) button = candidate;
    ASSERT_NE(button, nullptr);
    const std::string topic = std::to_string(context - 0x10000);
    MakePage(topic);
    const std::string page = topic + ".html";

    ClickInHelpMode(button);
    ClickInHelpMode(Main()->statusBar());
    EXPECT_EQ(m_opened, (std::vector<std::string>{page, "index.html"}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
