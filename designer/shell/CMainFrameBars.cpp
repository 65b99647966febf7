// The main frame's tool bars, their boxes, dock layouts and the working-mode switch.
#include "designer/model/FrameMessages.h"
#include "designer/shell/CChildFrame.h"
#include "designer/shell/CGlobal.h"
#include "designer/shell/CImportObjectBar.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/shell/DefaultBarLayout.h"
#include "designer/shell/MenuBuilder.h"
#include "designer/shell/CScrapbookBar.h"
#include "designer/shell/ToolBarBoxes.h"
#include "platform/registry/Registry.h"

#include "designer/pages/CFontNameCombo.h"
#include "designer/pages/NumberEdits.h"
#include "designer/view/CFillerCtrlHost.h"
#include "designer/view/CVellumixView.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"
#include "resources/panelry/api/CommandIds.h"

#include <QAction>
#include <QComboBox>
#include <QDockWidget>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <optional>
#include <utility>

namespace {

// The width of a tool-bar button; boxes take the width of a number of them.
constexpr int kButtonWidth = 23;

// One tool bar to build: its control id, which is also its key in m_bars, the resource of its
// button table and the string id of its title.
struct BarSpec {
    int id;
    unsigned resource;
    unsigned title;
};
// CreateBars works through this table from first to last, so the bars enter the top area in this
// order; only the left and right bars move to the sides afterwards.
constexpr BarSpec kBars[] = {
    {kMainBar, kToolBarMain, 40001},           {kStandardBar, kToolBarStandard, 40001},
    {kZoomBar, kToolBarZoom, 40002},           {kLeftBar, kToolBarDrawing, 40003},
    {kRightBar, kToolBarFormFields, 40004},    {kFillBar, kToolBarFillIn, 40001},
    {kRecordSetBar, kToolBarRecordSet, 40005}, {kTextBar, kToolBarText, 40006},
};

// Puts box in place of the bar's button for command.
void ReplaceButton(QToolBar* bar, QAction* button, QWidget* box)
{
    // The button marks the place, so the box goes in before the button is taken out; the other way
    // round the box would land at the end of the bar. From then on the bar owns the box.
    if (!bar || !button) return;
    bar->insertWidget(button, box);
    bar->removeAction(button);
}

// The dock that holds the scrapbook bar; null without the bar.
QDockWidget* ScrapbookDock(const CScrapbookBar* bar)
{
    // The bar's widget sits directly inside its dock. The cast gives null when the parent is no
    // dock, so callers test the result.
    return bar ? qobject_cast<QDockWidget*>(bar->GetWidget()->parentWidget()) : nullptr;
}

// Width of the screen the window is on, used to choose the default rows of bars; 0 when the window
// has no screen.
int ScreenWidth(const QWidget& window)
{
    const QScreen* shownOn = window.screen();
    return shownOn ? shownOn->geometry().width() : 0;
}

} // namespace

QToolBar* CMainFrame::ToolBar(int controlId) const
{
    // Looked up with find because operator[] would add a null entry for an unknown id. Callers get
    // null for a bar that was not created.
    const auto found = m_bars.find(controlId);
    return found == m_bars.end() ? nullptr : found->second;
}

// Builds a bar from its button table, puts it in the top area and registers it in m_bars. Without
// a table the bar is still made, only empty.
QToolBar* CMainFrame::CreateBar(int controlId, unsigned resource, unsigned title)
{
    const PanelryLibrary& panelry = GetApp()->Panelry();
    const PanelryToolBar* table = panelry.ToolBar(resource);
    auto* bar = new QToolBar(QString::fromStdString(panelry.String(title)), this);
    // saveState and restoreState recognise a bar by its object name, so a changed name or control
    // id loses that bar's place in layouts already stored. Id 2002 gives "ToolBar2002".
    bar->setObjectName(QStringLiteral("ToolBar%1").arg(controlId));
    if (table) FillToolBar(bar, *table, panelry, [this](unsigned id) { return Action(id); });
    const CGlobal* global = GetGlobal();
    // Without the global settings the bars count as flat and keep the style's own buttons.
    bar->setStyleSheet(global && !global->FlatToolBars() ? QStringLiteral("QToolButton { border: 1px outset #a0a0a0; }")
                                                         : QString());
    addToolBar(Qt::TopToolBarArea, bar);
    // The other bars start hidden and appear when the layout of their mode is loaded.
    bar->setVisible(controlId == kMainBar);
    m_bars[controlId] = bar;
    return bar;
}

void CMainFrame::CreateBars()
{
    // The bars have to exist before the boxes are made: ReplaceButton does nothing for a missing
    // bar, and the box would never get its place.
    for (const BarSpec& spec : kBars) CreateBar(spec.id, spec.resource, spec.title);
    CreateZoomBoxes();
    CreateTextBarBoxes();
    CreateRecordSetBox();
    CreateImportObjectBar();
    // Adding a bar that the window already holds moves it, so these two leave the top area for the
    // sides.
    addToolBar(Qt::LeftToolBarArea, ToolBar(kLeftBar));
    addToolBar(Qt::RightToolBarArea, ToolBar(kRightBar));
}

void CMainFrame::CreateZoomBoxes()
{
    m_cmbZoom = NewEditableBox(this, QStringLiteral("ZoomBox"), ZoomBoxItems(), 5);
    m_cmbFillZoom = NewEditableBox(this, QStringLiteral("FillZoomBox"), ZoomBoxItems(), 5);
    for (QComboBox* box : {m_cmbZoom, m_cmbFillZoom}) {
        box->setMinimumContentsLength(5);
        // activated comes only from a choice by the user. Text set by the program, as in
        // ShowFillZoom, does not come back here as a zoom request.
        connect(box, &QComboBox::activated, this, [this, box] { OnZoomBox(box); });
    }
    ReplaceButton(ToolBar(kZoomBar), Action(ID_ZOOM_BOX), m_cmbZoom);
    ReplaceButton(ToolBar(kFillBar), Action(ID_FILL_ZOOM_BOX), m_cmbFillZoom);
    m_editZoom = std::make_unique<CZoomEdit>();
    m_editFillZoom = std::make_unique<CZoomEdit>();
    // Leaving either box shows the active form view's zoom again.
    const auto activeZoom = [this]() -> std::optional<int> {
        CChildFrame* child = ActiveChildFrame();
        CVellumixView* view = child ? child->View() : nullptr;
        if (!view) return std::nullopt;
        double magnification = 0;
        // Outside design mode the filler control knows the magnification. Without one it stays 0,
        // and ZoomPercent gets it together with the view's mode and own zoom.
        if (view->WorkingMode() != 0 && child->FillerControl())
            child->FillerControl()->GetMagnification(&magnification);
        return ZoomPercent(view->WorkingMode(), magnification, view->Zoom());
    };
    m_editZoom->m_activeZoom = activeZoom;
    m_editFillZoom->m_activeZoom = activeZoom;
    m_editZoom->SubclassEdit(m_cmbZoom->lineEdit(), ID_ZOOM_BOX);
    m_editFillZoom->SubclassEdit(m_cmbFillZoom->lineEdit(), ID_FILL_ZOOM_BOX);
}

void CMainFrame::CreateTextBarBoxes()
{
    const PanelryLibrary& panelry = GetApp()->Panelry();
    m_cmbFontName = std::make_unique<CFontNameCombo>();
    QComboBox* names = m_cmbFontName->CreateCombo(this, ID_FONT_NAME_BOX, Handle());
    names->setObjectName(QStringLiteral("FontNameBox"));
    FillFontNames(*m_cmbFontName);
    // No font is shown as chosen until one is set.
    names->setCurrentIndex(-1);
    // 7 * 23 + 4 = 165 pixels.
    names->setFixedWidth(7 * kButtonWidth + 4);
    ReplaceButton(ToolBar(kTextBar), Action(ID_FONT_NAME_BOX), names);

    m_cmbFontSize = NewEditableBox(this, QStringLiteral("FontSizeBox"), FontSizeBoxItems(), 5);
    m_cmbFontSize->setFixedWidth(2 * kButtonWidth + 14);
    ReplaceButton(ToolBar(kTextBar), Action(ID_FONT_SIZE_BOX), m_cmbFontSize);
    // Its edit field takes the keys typed into it: the frame's Return checks the size there,
    // and Delete edits the text instead of deleting the selection.
    m_editFontSize = std::make_unique<CAttachedEdit>();
    m_editFontSize->SubclassEdit(m_cmbFontSize->lineEdit(), ID_FONT_SIZE_BOX);

    QStringList spacings;
    for (unsigned id : {41020u, 41021u, 41022u}) spacings << QString::fromStdString(panelry.String(id));
    m_cmbLineSpacing = NewEditableBox(this, QStringLiteral("LineSpacingBox"), spacings, 20);
    m_cmbLineSpacing->lineEdit()->setModified(false);
    // Wide enough for the longest entry, "288 pt(Exactly)" and the like.
    const QFontMetrics metrics(m_cmbLineSpacing->font());
    int widest = 0;
    for (const QString& text : spacings) widest = std::max(widest, metrics.horizontalAdvance(text));
    // These two strings fill the brackets of the longest entries. They are not in the list but can
    // stand in the edit field, so they are measured as well.
    for (unsigned id : {41023u, 41024u})
        widest = std::max(widest, metrics.horizontalAdvance(
                                      QStringLiteral("288 pt(%1)").arg(QString::fromStdString(panelry.String(id)))));
    // Room for the arrow and the margins is added to the text, with three buttons (69 pixels) as
    // the least. A widest text of 90 with a scroll bar of 16 gives 120; one of 30 gives 60 and so
    // becomes 69.
    const int measured = widest + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 14;
    m_cmbLineSpacing->setFixedWidth(std::max(3 * kButtonWidth, measured));
    // A picked spacing takes the same route as any other command, so whoever handles that command
    // applies it.
    connect(m_cmbLineSpacing, &QComboBox::activated, this, [this] { RouteCommand(ID_LINE_SPACING_BOX); });
    ReplaceButton(ToolBar(kTextBar), Action(ID_LINE_SPACING_BOX), m_cmbLineSpacing);
    m_editLineSpacing = std::make_unique<CToolBarEdit>();
    m_editLineSpacing->m_designViewActive = [this] {
        CChildFrame* child = ActiveChildFrame();
        return child && child->View() && child->View()->WorkingMode() == 0;
    };
    m_editLineSpacing->SubclassEdit(m_cmbLineSpacing->lineEdit(), ID_LINE_SPACING_BOX);
}

void CMainFrame::CreateRecordSetBox()
{
    m_editRecordSet = std::make_unique<CRecordSetEdit>();
    QLineEdit* edit = m_editRecordSet->CreateEdit(this, ID_RECORD_SET_BOX);
    edit->setAlignment(Qt::AlignCenter);
    // Five characters make 99999 the largest number that fits.
    edit->setMaxLength(5);
    edit->setFixedWidth(2 * kButtonWidth - 6);
    ReplaceButton(ToolBar(kRecordSetBar), Action(ID_RECORD_SET_BOX), edit);
}

QComboBox* CMainFrame::FontNameBox() const { return m_cmbFontName ? m_cmbFontName->Combo() : nullptr; }

QLineEdit* CMainFrame::RecordSetBox() const { return m_editRecordSet ? m_editRecordSet->Edit() : nullptr; }

// Replaces the list but keeps what the box shows. Filling the empty box can select its first item,
// and setting the index to -1 blanks the field, so the saved text goes back last.
void CMainFrame::SetFillZoomItems(const QStringList& items)
{
    const QString text = m_cmbFillZoom->currentText();
    m_cmbFillZoom->clear();
    m_cmbFillZoom->addItems(items);
    m_cmbFillZoom->setCurrentIndex(-1);
    m_cmbFillZoom->setEditText(text);
}

void CMainFrame::ShowFillZoom(int percent)
{
    m_cmbFillZoom->setEditText(QStringLiteral("%1%").arg(percent));
    SelectWhenFocused(m_cmbFillZoom);
}

void CMainFrame::OnZoomBox(QComboBox* box)
{
    const int percent = PercentOfText(box->currentText());
    CChildFrame* child = ActiveChildFrame();
    if (!child) return;
    // Picking the value already shown changes nothing (not even the view's fit mode).
    if (box == m_cmbFillZoom) {
        double magnification = 0;
        child->FillerControl()->GetMagnification(&magnification);
        // The control takes a factor: 150 percent becomes 1.5. A percentage below 10 or above 800
        // is ignored.
        if (percent >= 10 && percent <= 800 && percent != static_cast<int>(magnification * 100))
            child->FillerControl()->SetMagnification(percent / 100.0);
        return;
    }
    if (percent == m_nZoom) return;
    // The view gets the zoom first. If there is no view or it does not take the value, the frame
    // posts itself FFM_SETZOOM, which is handled after this signal has returned.
    if (!child->View() || !child->View()->SetZoomPercent(percent))
        plat::PostMessage(Handle(), FFM_SETZOOM, static_cast<plat::WPARAM>(percent), 0);
}

QMenu* CMainFrame::createPopupMenu()
{
    // While designing, the bars' context menu is the designer's own list of bars.
    if (m_nWorkMode != kModeDesign) return QMainWindow::createPopupMenu();
    QMenu* menu = BuildPopupMenu(
        GetApp()->Panelry().Menu(kMenuBars), [this](unsigned id) { return Action(id); }, this);
    return menu ? menu : QMainWindow::createPopupMenu();
}

void CMainFrame::SaveBarState(const char* name, std::initializer_list<int> hide)
{
    // Taken before any bar is hidden; otherwise the stored layout would bring the mode's bars back
    // hidden. It covers the docks too, and hiding goes ahead even when the key cannot be made.
    const QByteArray state = saveState();
    if (const auto key =
            plat::RegistryKey::Create(plat::Hive::CurrentUser, std::string(plat::kProductKey) + "\\" + name))
        key->SetBinary("State", std::vector<uint8_t>(state.begin(), state.end()));
    for (int id : hide)
        if (QToolBar* bar = ToolBar(id)) bar->hide();
}

// False when there is no key, no value, an empty value or a state that Qt refuses; the callers
// then fall back to the default layout.
bool CMainFrame::LoadBarState(const char* name)
{
    const auto key = plat::RegistryKey::Open(plat::Hive::CurrentUser, std::string(plat::kProductKey) + "\\" + name);
    const auto state = key ? key->GetBinary("State") : std::nullopt;
    if (!state || state->empty()) return false;
    // A damaged layout counts as none.
    return restoreState(
        QByteArray(reinterpret_cast<const char*>(state->data()), static_cast<qsizetype>(state->size())));
}

void CMainFrame::ApplyDefaultBarLayout(int mode, int screenWidth)
{
    // Each row goes below what the top area holds; a bar added again moves to its new place.
    for (const std::vector<int>& row : DefaultTopBarRows(mode, screenWidth)) {
        // The break starts a new line, so two rows of ids give two lines of bars. Ids without a
        // bar are skipped.
        addToolBarBreak(Qt::TopToolBarArea);
        for (int id : row) {
            QToolBar* bar = ToolBar(id);
            if (!bar) continue;
            addToolBar(Qt::TopToolBarArea, bar);
            bar->show();
        }
    }
}

void CMainFrame::LoadMainBarState()
{
    if (!LoadBarState("Main")) ApplyDefaultBarLayout(kModeNone, ScreenWidth(*this));
}

void CMainFrame::LoadDesignBarState()
{
    // A stored layout already holds the side bars and the scrapbook dock, so the steps below run
    // only without one.
    if (LoadBarState("DesignBar")) return;
    ApplyDefaultBarLayout(kModeDesign, ScreenWidth(*this));
    // The default rows cover just the top area; the side bars are placed and shown here.
    addToolBar(Qt::LeftToolBarArea, ToolBar(kLeftBar));
    ToolBar(kLeftBar)->show();
    addToolBar(Qt::RightToolBarArea, ToolBar(kRightBar));
    ToolBar(kRightBar)->show();
    if (QToolBar* addIns = ToolBar(CImportObjectBar::kBarId)) addIns->show();
    if (QDockWidget* scrapbook = ScrapbookDock(m_scrapBar.get())) scrapbook->hide();
}

void CMainFrame::LoadFillerBarState()
{
    if (!LoadBarState("FillerBar")) ApplyDefaultBarLayout(kModeFill, ScreenWidth(*this));
}

// Stores the layout without hiding anything, hence the empty lists. The other modes have no layout
// of their own and store nothing.
void CMainFrame::SaveCurrentBarState()
{
    switch (m_nWorkMode) {
    case kModeNone: SaveBarState("Main", {}); break;
    case kModeDesign: SaveBarState("DesignBar", {}); break;
    case kModeFill: SaveBarState("FillerBar", {}); break;
    default: break;
    }
}

void CMainFrame::SetWorkMode(int mode, bool delayed)
{
    (void)delayed; // Qt applies show and hide at the next layout either way.
    // Hiding the old mode's bars moves the focus, which can activate another form that asks
    // for its mode meanwhile. That request waits for this switch to end: taken at once, it
    // would save a layout half switched, with the user's bars hidden.
    if (m_switchingMode) {
        // Only the latest request is kept: if fill and then none are asked for during a switch,
        // only none is taken up.
        m_waitingMode = mode;
        return;
    }
    if (mode == m_nWorkMode) return;
    m_switchingMode = true;
    SwitchWorkMode(mode);
    m_switchingMode = false;
    // The request is cleared before the nested call, so one that arrives during that switch can
    // wait in turn. A request for the mode just reached ends at the check above.
    if (const std::optional<int> waiting = std::exchange(m_waitingMode, std::nullopt)) SetWorkMode(*waiting);
}

void CMainFrame::SwitchWorkMode(int mode)
{
    switch (m_nWorkMode) {
    case kModeNone: SaveBarState("Main", {kMainBar}); break;
    case kModeDesign:
        // Every bar that design mode may show has to be in this list, or it stays visible in the
        // next mode.
        SaveBarState("DesignBar", {kStandardBar, kZoomBar, kLeftBar, kRightBar, CImportObjectBar::kBarId, kTextBar});
        // The scrapbook is a dock and not a tool bar, so the hide list cannot reach it. It is
        // hidden after saving, which keeps its visibility in the layout.
        if (QDockWidget* scrapbook = ScrapbookDock(m_scrapBar.get())) scrapbook->hide();
        break;
    case kModeFill: SaveBarState("FillerBar", {kFillBar, kRecordSetBar}); break;
    default: break;
    }
    // Read before the mode is overwritten. Entering the preview loads no layout, and leaving it
    // loads one only for design; from the preview to none, just the mode number changes here.
    const bool fromPreview = m_nWorkMode == kModePreview;
    m_nWorkMode = mode;
    if (fromPreview && mode != kModeDesign) return;
    switch (mode) {
    case kModeNone: LoadMainBarState(); break;
    case kModeDesign: LoadDesignBarState(); break;
    case kModeFill: LoadFillerBarState(); break;
    default: break;
    }
}
