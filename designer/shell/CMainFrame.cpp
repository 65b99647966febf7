/*
 * Runs the designer's main window: an MDI area of child frames with the menus, bars, status line
 * and shortcuts around it. Commands from actions and WM_COMMAND meet in RouteCommand, which offers
 * them to the active child, then to this frame, then to the application. IsCommandHandled asks in
 * the same order, and a timer uses its answers to enable the actions. The active child also
 * decides which menu and accelerators are shown. Create has to succeed before the frame is used,
 * since it makes the MDI area and the widgets the other methods work on.
 */
#include "designer/shell/CMainFrame.h"

#include "designer/model/FrameMessages.h"
#include "designer/shell/CChildFrame.h"
#include "designer/shell/CDropDownChooser.h"
#include "designer/shell/CFormObjectBar.h"
#include "designer/shell/CImportObjectBar.h"
#include "designer/shell/CUndoRedoButton.h"
#include "designer/shell/CMainFrameText.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/shell/CScrapbookBar.h"
#include "designer/shell/DefaultBarLayout.h"
#include "designer/shell/FrameMessageWindow.h"
#include "designer/shell/MenuBuilder.h"
#include "designer/shell/TileSubWindows.h"
#include "designer/shell/ToolBarBoxes.h"
#include "designer/model/TableDialogs.h"
#include "designer/pages/CFontNameCombo.h"
#include "designer/pages/NumberEdits.h"
#include "designer/view/CVellumixView.h"
#include "designer/view/edit/ClipBuffer.h"
#include "platform/ui/KeyState.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"
#include "resources/panelry/api/CommandIds.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

namespace {

// The status bar's lock-key indicators, in pane order.
struct IndicatorSpec {
    int virtualKey;
    const char* text;
};
// CreateIndicators and UpdateCommandUI index m_indicators by position in this table, so that array
// needs room for every row.
constexpr IndicatorSpec kIndicators[] = {
    {plat::VK_CAPITAL, "CAP"}, {plat::VK_NUMLOCK, "NUM"}, {plat::VK_SCROLL, "SCRL"}};

} // namespace

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame()
{
    // Create installs the filter as one of its last steps; Qt ignores the removal when Create
    // returned before that.
    qApp->removeEventFilter(this);
    // The presenter set in Create captures this frame, so it is replaced by an empty one before
    // the frame goes.
    SetTableCellsPresenter({});
    // The clip buffer's copies hold their documents' components: they go first.
    GetClipBuffer().RemoveAll();
    // Child frames own their documents; they go before the frame's members.
    if (m_mdiArea) {
        // subWindowList returns a list of its own, so deleting the windows does not disturb the
        // loop.
        for (QMdiSubWindow* sub : m_mdiArea->subWindowList()) delete sub;
    }
    // Clears the main window only while it is still this one, so another frame's registration is
    // left alone.
    if (plat::GetMainWindow() == Handle()) plat::SetMainWindow(nullptr);
}

bool CMainFrame::Create()
{
    CVellumixApp* app = GetApp();
    // The title, icon, menus and prompts come from the resource library, so the frame is not built
    // without it.
    if (!app || !app->Panelry().IsLoaded()) return false;
    const PanelryLibrary& panelry = app->Panelry();
    setObjectName(QStringLiteral("Vellumix_Main"));
    m_window = std::make_unique<FrameMessageWindow>(
        [this](UINT message, plat::WPARAM wParam, plat::LPARAM lParam) { return OnMessage(message, wParam, lParam); });
    // The handle comes from this window, so registering the main window has to wait until it is
    // attached.
    if (!m_window->Attach(this)) return false;
    plat::SetMainWindow(Handle());
    setWindowTitle(QString::fromStdString(panelry.String(100)));
    setMinimumSize(320, 320);
    const QPixmap icon = panelry.Picture(PANELRY_ICON, 100);
    if (!icon.isNull()) setWindowIcon(QIcon(icon));

    m_mdiArea = new QMdiArea(this);
    m_mdiArea->setBackground(QColor(0x80, 0x80, 0x80));
    m_mdiArea->setViewMode(QMdiArea::SubWindowView);
    setCentralWidget(m_mdiArea);
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &CMainFrame::OnSubWindowActivated);

    ShowMessageString(kStringIdleMessage, 0);
    CreateIndicators();
    CreateBars();
    m_scrapBar = CreateScrapbookBar(*this);
    CreateUndoRedoButtons();
    m_text = std::make_unique<CMainFrameText>(*this);
    m_text->ConnectBoxes();
    m_text->AddDropDowns();
    // A table whose pages changed its cells shows them again in the active form's object bar.
    SetTableCellsPresenter([this] {
        CChildFrame* child = ActiveChildFrame();
        if (auto* bar = child ? dynamic_cast<CFormObjectBar*>(child->ObjectListBar()) : nullptr) bar->ShowTableCells();
    });
    UpdateMenus();
    LoadMainBarState();
    // Installed late, so the filter does not see events while the bars and boxes are still being
    // made.
    qApp->installEventFilter(this);

    // Commands are enabled by their route, checked while the program is idle.
    auto* idle = new QTimer(this);
    connect(idle, &QTimer::timeout, this, [this] { UpdateCommandUI(); });
    idle->start(250);
    // Sets the command states once now, so they need not wait 250 ms for the first tick.
    UpdateCommandUI();
    return true;
}

// Null until Create has made the message window, so callers that may run earlier have to expect
// that.
plat::HWND CMainFrame::Handle() const { return m_window ? m_window->GetSafeHwnd() : nullptr; }

void CMainFrame::BringToFront()
{
    // Raising and activating do not restore a minimised window, so that comes first.
    if (isMinimized()) showNormal();
    raise();
    activateWindow();
}

void CMainFrame::CreateIndicators()
{
    for (size_t i = 0; i < std::size(kIndicators); ++i) {
        auto* pane = new QLabel(QString::fromLatin1(kIndicators[i].text), statusBar());
        pane->setFrameShape(QFrame::Panel);
        pane->setFrameShadow(QFrame::Sunken);
        pane->setAlignment(Qt::AlignCenter);
        pane->setMinimumWidth(pane->sizeHint().width() + 6);
        statusBar()->addPermanentWidget(pane);
        m_indicators[i] = pane;
    }
}

// A nonzero id names a resource string and wins over text. With id 0, text is a pointer to a char
// string, copied here, so it has to stay valid during the call. Both zero blank the line.
void CMainFrame::ShowMessageString(plat::WPARAM id, plat::LPARAM text)
{
    std::string shown;
    if (id != 0) {
        shown = GetApp() ? GetApp()->Panelry().String(static_cast<unsigned>(id)) : std::string();
        // The idle message is never blank, even without the resource library's text.
        if (shown.empty() && id == kStringIdleMessage) shown = "Ready";
    } else if (text != 0) {
        shown = reinterpret_cast<const char*>(text);
    }
    statusBar()->showMessage(QString::fromStdString(shown));
}

// Offers the message to the text part, then to OnFrameMessage, then to the switch. An empty result
// means not handled; a result of 0 is an answer and ends the search.
std::optional<plat::LRESULT> CMainFrame::OnMessage(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    // Messages can arrive as soon as the window is attached, before Create has made m_text.
    if (m_text)
        if (const auto handled = m_text->OnMessage(message, wParam, lParam)) return handled;
    if (const auto handled = OnFrameMessage(message, wParam, lParam)) return handled;
    switch (message) {
    case plat::WM_COMMAND: RouteCommand(plat::LOWORD(wParam)); return 0;
    case plat::WM_CLOSE:
        // False means that a form is still open, and the program then goes on running.
        if (CloseFrame()) {
            // The frame is the program's window: with it closed the program ends.
            hide();
            QCoreApplication::exit(0);
        }
        return 0;
    case FFM_SETMODE:
        SetWorkMode(static_cast<int>(wParam), wParam == kModePreview || (lParam & kDelayedShow));
        return 0;
    case plat::WM_SETMESSAGESTRING:
        // A fill-in field's prompt while it has the focus, the idle message once it lost it.
        ShowMessageString(wParam, lParam);
        return 0;
    case MFM_SHOWTEXTBAR:
        if (QToolBar* bar = ToolBar(kTextBar)) bar->setVisible(wParam != 0);
        return 0;
    case FFM_SETZOOM:
        // A form that is not the active one keeps its zoom to itself.
        if (lParam) {
            // A nonzero lParam is the handle of the sending child frame; with 0 the zoom is taken
            // without this check.
            const CChildFrame* active = ActiveChildFrame();
            if (!active || plat::HandleToParam(active->Handle()) != lParam) return 1;
        }
        // A refused value leaves the zoom and writes the current one back.
        if (static_cast<uintptr_t>(wParam) >= 10 && static_cast<uintptr_t>(wParam) <= 800)
            m_nZoom = static_cast<int>(wParam);
        // With the zoom at 100, a message asking for 5 or 900 leaves m_nZoom alone and the box
        // reads "100%" again. A negative value is refused too, as the unsigned cast makes it huge.
        m_cmbZoom->setEditText(QStringLiteral("%1%").arg(m_nZoom));
        SelectWhenFocused(m_cmbZoom);
        return 1;
    case FFM_RECORDSETCHANGED:
        m_nRecordSetCount = static_cast<int>(lParam);
        m_nCurRecordSet = static_cast<int>(wParam);
        m_editRecordSet->m_current = m_nCurRecordSet;
        // The message counts record sets from 0 and the box from 1, so record set 0 reads "1".
        RecordSetBox()->setText(QString::number(m_nCurRecordSet + 1));
        return 0;
    default: return std::nullopt;
    }
}

// Makes a command's action on first request and hands out the same one afterwards, so the menus
// and accelerators that name a command share its state and keys. Command 0 has no action, and
// callers get null for it.
QAction* CMainFrame::Action(unsigned command)
{
    if (command == 0) return nullptr;
    auto found = m_actions.find(command);
    if (found != m_actions.end()) return found->second;
    auto* action = new QAction(this);
    const std::string prompt = GetApp() ? GetApp()->Panelry().String(command) : std::string();
    const QString text = QString::fromStdString(prompt);
    // The string holds the status prompt and the tool tip, split by a newline. Without a newline
    // the whole text is the prompt and the tip is empty.
    action->setStatusTip(text.section(QLatin1Char('\n'), 0, 0));
    action->setToolTip(text.section(QLatin1Char('\n'), 1, 1));
    connect(action, &QAction::triggered, this, [this, command] {
        // An open step chooser is a tool window of this one, where Qt lets this window's keys
        // through; the keys are the chooser's while it lists the steps they would change.
        if (m_chooser && m_chooser->GetSafeHwnd()) return;
        RouteCommand(command);
    });
    // The command's keys answer anywhere in the window, with or without a visible button.
    addAction(action);
    m_actions.emplace(command, action);
    return action;
}

// The question that belongs to RouteCommand: both check the work mode, the child, the frame and
// the application in this order. A change to one needs the same change in the other, or actions
// would be enabled for commands that go nowhere.
bool CMainFrame::IsCommandHandled(unsigned command) const
{
    if (IsBlockedByWorkMode(command)) return false;
    if (CChildFrame* child = ActiveChildFrame(); child && child->RouteHandles(command)) return true;
    if (HandlesCommand(command)) return true;
    return GetApp() && GetApp()->HandlesCommand(command);
}

void CMainFrame::RouteCommand(unsigned command)
{
    if (IsBlockedByWorkMode(command)) return;
    // The child returns true when it took the command; otherwise the search goes on outwards.
    if (CChildFrame* child = ActiveChildFrame(); child && child->RouteCommand(command)) return;
    if (HandlesCommand(command)) return OnCommand(command);
    if (GetApp() && GetApp()->HandlesCommand(command)) GetApp()->OnCommand(command);
}

void CMainFrame::UpdateCommandUI()
{
    CChildFrame* child = ActiveChildFrame();
    if (m_text) m_text->UpdateTextAttrUI();
    for (auto& [command, action] : m_actions) {
        action->setEnabled(IsCommandHandled(command));
        // The first source with an answer decides, starting with the child. An empty optional
        // means the command has no check state, which is not the same as unchecked.
        std::optional<bool> checked = child ? child->CommandChecked(command) : std::nullopt;
        if (!checked && IsFrameCommand(command)) checked = IsFrameCommandChecked(command);
        if (!checked && IsBarCommand(command)) checked = IsBarCommandChecked(command);
        if (!checked && m_text && CMainFrameText::IsTextCommand(command)) checked = m_text->Checked(command);
        if (!checked && !child && command == ID_VIEW_STATUS_BAR) checked = statusBar()->isVisibleTo(this);
        // Has to come before setChecked, which Qt ignores on an action that is not checkable. A
        // command that loses its check state also loses its mark here.
        action->setCheckable(checked.has_value());
        if (checked) action->setChecked(*checked);
    }
    const bool recordSets = child && child->HandlesCommand(ID_RECORD_SET_BOX);
    if (RecordSetBox()->isEnabled() != recordSets) RecordSetBox()->setEnabled(recordSets);
    for (size_t i = 0; i < std::size(kIndicators); ++i)
        m_indicators[i]->setEnabled((plat::GetAsyncKeyState(kIndicators[i].virtualKey) & 1) != 0);
    UpdateBarButtons();
    if (child) child->UpdateStatusPanes();
    // Can add entries to m_actions through Action, so it stays outside the loop over that map.
    UpdateMenus();
}

void CMainFrame::UpdateMenus()
{
    const PanelryLibrary& panelry = GetApp()->Panelry();
    CChildFrame* child = ActiveChildFrame();
    const std::span<const PanelryMenuItem> menu = child ? child->Menu() : panelry.Menu(kMenuNoDocument);
    const std::span<const PanelryAccelerator> keys =
        child ? child->Accelerators() : panelry.Accelerators(kAcceleratorsMain);
    const auto lookup = [this](unsigned id) { return Action(id); };
    // Menus are told apart by the address of their table. The timer calls this four times a
    // second, and the menu bar is refilled only when another table applies.
    if (menu.data() != m_shownMenu) {
        m_shownMenu = menu.data();
        FillMenuBar(menuBar(), menu, lookup);
        // The open windows and recent files are not in the resource menu, so both lists are added
        // after each refill.
        ListWindowsInWindowMenu();
        ListRecentFilesInFileMenu();
    }
    if (keys.data() != m_shownAccelerators) {
        m_shownAccelerators = keys.data();
        // Clears the keys of the earlier table first. A key left on two actions would be ambiguous
        // to Qt, and neither would be triggered.
        for (auto& [command, action] : m_actions) action->setShortcut({});
        ApplyAccelerators(keys, lookup);
    }
}

// Tells whether the frame itself can run the command now. RouteCommand calls OnCommand only after
// a true answer, so the checks for m_text and the MDI area made here cover the uses there.
bool CMainFrame::HandlesCommand(unsigned command) const
{
    if (CMainFrameText::IsTextCommand(command)) return m_text && m_text->IsEnabled(command);
    if (IsBarCommand(command)) return IsBarCommandEnabled(command);
    if (IsFrameCommand(command)) return IsFrameCommandEnabled(command);
    if (IsStepChooserCommand(command)) return ActiveChildFrame() && ActiveChildFrame()->View();
    switch (command) {
    case ID_WINDOW_CASCADE:
    case ID_WINDOW_TILE_HORZ: return m_mdiArea && !m_mdiArea->subWindowList().isEmpty();
    // A form's frame owns the status bar switch; without a form the frame's own bar toggles.
    case ID_VIEW_STATUS_BAR: return !ActiveChildFrame();
    default: return false;
    }
}

// Tests the command groups in the same order as HandlesCommand, so a command is run by the group
// that was asked whether it is enabled.
void CMainFrame::OnCommand(unsigned command)
{
    if (CMainFrameText::IsTextCommand(command)) return m_text->OnCommand(command);
    if (IsBarCommand(command)) return OnBarCommand(command);
    if (IsFrameCommand(command)) return OnFrameCommand(command);
    if (IsStepChooserCommand(command) && OpenStepChooser(command)) return m_chooser->Run();
    if (command == ID_WINDOW_CASCADE) m_mdiArea->cascadeSubWindows();
    if (command == ID_WINDOW_TILE_HORZ) TileSubWindows(m_mdiArea);
    if (command == ID_VIEW_STATUS_BAR) statusBar()->setVisible(!statusBar()->isVisibleTo(this));
}

void CMainFrame::AddChildFrame(CChildFrame* frame)
{
    // Read before the new frame is added: ActiveChildFrame can fall back to the last window in the
    // list, which would then be the new one.
    CChildFrame* previous = ActiveChildFrame();
    m_mdiArea->addSubWindow(frame);
    // A new frame is maximised when it is the first or the active one is maximised.
    if (!previous || previous->isMaximized()) frame->showMaximized();
    else frame->show();
    frame->OnInitialUpdate();
    m_mdiArea->setActiveSubWindow(frame);
    // The work mode is set only for a first frame or one whose mode differs, so opening a second
    // form in the same mode leaves the bars as they are.
    if (!previous || previous->WorkMode() != frame->WorkMode()) SetWorkMode(frame->WorkMode(), true);
    // The bars just shown must not keep the keys: the user works in the new form.
    if (CVellumixView* view = frame->View()) view->SetFocus();
    UpdateCommandUI();
}

CChildFrame* CMainFrame::ActiveChildFrame() const
{
    if (!m_mdiArea) return nullptr;
    QMdiSubWindow* sub = m_mdiArea->activeSubWindow();
    // With no active subwindow the last one in the list stands in, so commands still find a form.
    // The result is null without subwindows or when the window is not a CChildFrame.
    if (!sub && !m_mdiArea->subWindowList().isEmpty()) sub = m_mdiArea->subWindowList().constLast();
    return dynamic_cast<CChildFrame*>(sub);
}

void CMainFrame::OnSubWindowActivated(QMdiSubWindow* sub)
{
    // A repeated signal for the same window is dropped, so a frame is not activated twice in a
    // row. On a change the old frame is told before the new one.
    if (sub == m_activeSub) return;
    if (auto* old = dynamic_cast<CChildFrame*>(m_activeSub.data())) old->OnDeactivated();
    m_activeSub = sub;
    if (auto* child = dynamic_cast<CChildFrame*>(sub)) child->OnActivated();
}

void CMainFrame::ChildFrameClosed(CChildFrame* frame)
{
    // Forgets the closing frame, so the next activation does not call OnDeactivated on it.
    if (m_activeSub == frame) m_activeSub = nullptr;
    // Mode 0 once no frame is left; the closing frame is still listed now.
    QTimer::singleShot(0, this, [this] {
        // The list is read when the timer fires, so a form opened in the meantime keeps its mode.
        // With this frame as context, Qt drops the call if the frame is gone by then.
        if (m_mdiArea->subWindowList().isEmpty()) SetWorkMode(kModeNone, true);
    });
}

void CMainFrame::RedrawAllFrames()
{
    // SendMessage returns after the child has handled the message, so the children redraw one
    // after the other.
    for (QMdiSubWindow* sub : m_mdiArea->subWindowList())
        if (auto* child = dynamic_cast<CChildFrame*>(sub)) plat::SendMessage(child->Handle(), FFM_REDRAW, 0, 0);
}

void CMainFrame::SetPreviewMode(bool preview)
{
    // The main frame changes its mode first; the active child is told afterwards, and without a
    // child only the mode changes.
    SetWorkMode(preview ? kModePreview : kModeDesign, true);
    if (CChildFrame* child = ActiveChildFrame()) plat::SendMessage(child->Handle(), FFM_SETPREVIEW, preview, 0);
}

bool CMainFrame::CloseFrame()
{
    // The layout of the mode the user leaves in comes back at the next start.
    SaveCurrentBarState();
    m_mdiArea->closeAllSubWindows();
    // Subwindows still listed give false, and the WM_CLOSE handler then neither hides the window
    // nor ends the program.
    return m_mdiArea->subWindowList().isEmpty();
}
