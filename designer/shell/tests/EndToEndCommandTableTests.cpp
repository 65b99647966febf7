// Every command that the running designer's menus, keys and tool bars offer has a handler: in
// each working state, a command that the state's tables list is enabled, or it is on a short
// list of commands that are off on purpose in that state, each with its reason. A command the
// designer does not route would show as a dead, greyed item.
#include "designer/model/FrameMessages.h"
#include "designer/model/PanelryLibrary.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/view/print/DesignerPrinter.h"
#include "platform/core/DialogHook.h"
#include "platform/print/PaperSizes.h"
#include "platform/print/PrintDialog.h"
#include "resources/panelry/api/CommandIds.h"

#include <QApplication>
#include <QClipboard>
#include <QMdiArea>
#include <QStatusBar>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Tables {
    std::vector<unsigned> menus;
    std::vector<unsigned> accelerators;
    std::vector<unsigned> toolBars;
};

// Why a command is off in a state, by command.
using OffOnPurpose = std::map<unsigned, const char*>;

class EndToEndCommandTable : public DesignerAppFixture {
protected:
    // The commands the tables offer, each once.
    static std::set<unsigned> CommandsOf(const Tables& tables)
    {
        const PanelryLibrary& panelry = s_app->Panelry();
        std::set<unsigned> commands;
        for (unsigned id : tables.menus) {
            const auto items = panelry.Menu(id);
            EXPECT_FALSE(items.empty()) << "menu " << id;
            for (const PanelryMenuItem& item : items)
                if (item.kind == PANELRY_MENU_ITEM) commands.insert(item.command);
        }
        for (unsigned id : tables.accelerators) {
            const auto keys = panelry.Accelerators(id);
            EXPECT_FALSE(keys.empty()) << "accelerators " << id;
            for (const PanelryAccelerator& key : keys) commands.insert(key.command);
        }
        for (unsigned id : tables.toolBars) {
            const PanelryToolBar* bar = panelry.ToolBar(id);
            EXPECT_NE(bar, nullptr) << "tool bar " << id;
            for (uint32_t i = 0; bar && i < bar->count; ++i)
                if (bar->commands[i]) commands.insert(bar->commands[i]);
        }
        return commands;
    }

    // Each offered command is enabled or off on purpose, and each command off on purpose is
    // offered and off, so the list cannot outlive its reason.
    static void ExpectHandled(const Tables& tables, const OffOnPurpose& off)
    {
        Main()->UpdateCommandUI();
        const std::set<unsigned> commands = CommandsOf(tables);
        std::ostringstream dead;
        for (unsigned command : commands) {
            const bool enabled = Main()->IsCommandHandled(command);
            const auto reason = off.find(command);
            if (reason == off.end() && !enabled) dead << ' ' << command;
            if (reason != off.end()) {
                EXPECT_FALSE(enabled) << command << " is on, though listed as off: " << reason->second;
            }
        }
        EXPECT_EQ(dead.str(), "") << "commands with no handler";
        for (const auto& [command, reason] : off)
            EXPECT_TRUE(commands.count(command)) << command << " is not offered here: " << reason;
    }
};

// Off in every state with a form: there are no OLE servers to embed from, no XML component
// to exchange data with, and a fresh profile has no recent forms.
const OffOnPurpose kOffWithAForm = {
    {ID_OLE_INSERT_NEW, "no OLE servers on this platform"},
    {ID_FORM_DATA_EXCHANGE, "the XML component is absent"},
    {ID_EXPORT_XML, "the XML component is absent"},
    {ID_FILE_MRU_FILE1, "no recent forms yet"},
};

OffOnPurpose Merged(OffOnPurpose off, const OffOnPurpose& more)
{
    off.insert(more.begin(), more.end());
    return off;
}

TEST_F(EndToEndCommandTable, DesigningAnEmptyForm)
{
    ASSERT_EQ(Main()->WorkMode(), kModeDesign);
    QApplication::clipboard()->clear();
    Settle();
    OffOnPurpose off = {
        {ID_EDIT_UNDO, "nothing done yet"},
        {ID_EDIT_REDO, "nothing undone"},
        {ID_EDIT_PASTE, "the clipboard is empty"},
        {ID_VIEW_RECORD_SET_BAR, "a bar of filling in"},
        {ID_ARRANGE_REMOVE_CELL, "no table cell selected"},
        {ID_ARRANGE_CELL_PROPERTIES, "no table cell selected"},
        {ID_ARRANGE_MERGE_CELLS, "no table cell selected"},
        {ID_ARRANGE_SPLIT_CELLS, "no table cell selected"},
        {ID_ARRANGE_CELL_BORDERS, "no table cell selected"},
    };
    // Commands on the selection, which is empty.
    for (unsigned command : {ID_EDIT_CUT,
                             ID_EDIT_COPY,
                             ID_EDIT_DELETE,
                             ID_EDIT_PROPERTIES,
                             ID_EDIT_CONVERT,
                             ID_EDIT_ADD_TO_SCRAPBOOK,
                             ID_ARRANGE_ROTATE,
                             ID_ARRANGE_BRING_TO_FRONT,
                             ID_ARRANGE_SEND_TO_BACK,
                             ID_ARRANGE_BRING_FORWARD,
                             ID_ARRANGE_SEND_BACKWARD,
                             ID_ALIGN_LEFT,
                             ID_ALIGN_RIGHT,
                             ID_ALIGN_CENTRE,
                             ID_ALIGN_TOP,
                             ID_ALIGN_BOTTOM,
                             ID_ALIGN_MIDDLE,
                             ID_SIZE_SAME_WIDTH,
                             ID_SIZE_SAME_HEIGHT,
                             ID_SIZE_SAME_SIZE,
                             ID_SIZE_STACK_ACROSS,
                             ID_SIZE_STACK_DOWN})
        off.emplace(command, "nothing selected");
    // Text attributes, with no text object selected.
    for (unsigned command = ID_TEXT_ALIGN_LEFT; command <= ID_TEXT_BULLETS; ++command)
        off.emplace(command, "no text selected");
    for (unsigned command : {ID_CHAR_SCALE_BUTTON, ID_FONT_NAME_BOX, ID_FONT_SIZE_BOX, ID_TEXT_COLOR, ID_TEXT_GROW_FONT,
                             ID_TEXT_SHRINK_FONT, ID_LINE_SPACING_BOX})
        off.emplace(command, "no text selected");
    off = Merged(off, kOffWithAForm);
    off.erase(ID_EXPORT_XML); // a fill-in command, not offered here
    ExpectHandled({{kMenuDocument, kMenuBars},
                   {kAcceleratorsMain},
                   {kToolBarStandard, kToolBarZoom, kToolBarDrawing, kToolBarFormFields, kToolBarText}},
                  off);
}

TEST_F(EndToEndCommandTable, FillingInAForm)
{
    View()->CreateEditObject(500, 500, 3500, 1000);
    View()->CreateEditObject(4000, 500, 7000, 1000);
    Settle();
    Main()->RouteCommand(ID_FORM_FILL_IN_TEST);
    Settle();
    ASSERT_EQ(Main()->WorkMode(), kModeFill);
    OffOnPurpose off = {
        {ID_EDIT_UNDO, "nothing typed yet"},
        {ID_FILL_ZOOM_BOX, "the zoom box takes the button's place"},
        {ID_DATA_FIRST_RECORD_SET, "the only record set is current"},
        {ID_DATA_PREVIOUS_RECORD_SET, "the only record set is current"},
        {ID_DATA_NEXT_RECORD_SET, "the only record set is current"},
        {ID_DATA_LAST_RECORD_SET, "the only record set is current"},
        {ID_FORM_UNLOCK, "the form is not protected"},
        {ID_FILE_PRINT_SETUP, "the filler sets the printer up only while it previews"},
    };
    off = Merged(off, kOffWithAForm);
    off.erase(ID_OLE_INSERT_NEW); // design commands, not offered here
    off.erase(ID_FORM_DATA_EXCHANGE);
    off.erase(ID_FILE_MRU_FILE1);
    ExpectHandled({{kMenuFillMode}, {kAcceleratorsFill}, {kToolBarFillIn, kToolBarRecordSet}}, off);
    Main()->RouteCommand(ID_FORM_DESIGN);
    Settle();
}

TEST_F(EndToEndCommandTable, WithoutAForm)
{
    m_child->Document()->SetModifiedFlag(false);
    Main()->MdiArea()->closeAllSubWindows();
    Settle();
    ASSERT_EQ(Main()->ActiveChildFrame(), nullptr);
    const OffOnPurpose off = {
        {ID_VIEW_STANDARD_BAR, "the design and fill-in bars are off without a form"},
        {ID_VIEW_DRAWING_BAR, "the design and fill-in bars are off without a form"},
        {ID_VIEW_SCRAPBOOK, "the scrapbook bar works while designing"},
        {ID_FILE_MRU_FILE1, "no recent forms yet"},
    };
    ExpectHandled({{kMenuNoDocument}, {}, {kToolBarMain}}, off);

    // The status bar switch and the printer set-up work without a form.
    QStatusBar* status = Main()->statusBar();
    const bool shown = status->isVisibleTo(Main());
    Main()->RouteCommand(ID_VIEW_STATUS_BAR);
    EXPECT_NE(status->isVisibleTo(Main()), shown);
    Main()->RouteCommand(ID_VIEW_STATUS_BAR);
    EXPECT_EQ(status->isVisibleTo(Main()), shown);

    const vlxtest::HookGuard guard;
    const plat::PrinterSettings before = DesignerPrinter();
    DWORD flags = 0;
    plat::SetModalHook([&flags](const plat::ModalRequest& request) {
        if (request.kind != "print-setup") return plat::IDCANCEL;
        auto* dialog = static_cast<plat::PrintDialog*>(request.dialog);
        flags = dialog->flags;
        dialog->settings->devMode.paperSize = plat::DMPAPER_A5;
        return plat::IDOK;
    });
    Main()->RouteCommand(ID_FILE_PRINT_SETUP);
    EXPECT_TRUE(flags & plat::PD_PRINTSETUP);
    EXPECT_EQ(DesignerPrinter().devMode.paperSize, plat::DMPAPER_A5);
    DesignerPrinter() = before;
}

} // namespace
