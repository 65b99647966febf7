// The main frame's tool bars, their boxes, dock layouts and the working-mode switch.
#include "designer/shell/CChildFrame.h"
#include "designer/shell/CGlobal.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/shell/MenuBuilder.h"
#include "designer/shell/ShellCommands.h"
#include "designer/shell/ToolBarBoxes.h"
#include "platform/registry/Registry.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QToolBar>

namespace {

enum : int {
    kMainBar = 30000,
    kStandardBar = 30001,
    kZoomBar = 30002,
    kLeftBar = 30003,
    kRightBar = 30004,
    kFillBar = 30005,
    kRecordSetBar = 30006,
    kTextBar = 30007,
};

struct BarSpec {
    int id;
    unsigned resource;
    unsigned title;
};
constexpr BarSpec kBars[] = {{kMainBar, 100, 40001},     {kStandardBar, 105, 40001}, {kZoomBar, 106, 40002},
                             {kLeftBar, 107, 40003},     {kRightBar, 109, 40004},    {kFillBar, 108, 40001},
                             {kRecordSetBar, 111, 40005}, {kTextBar, 112, 40006}};

// Puts box in place of the bar's button for command.
void ReplaceButton(QToolBar* bar, QAction* button, QWidget* box)
{
    if (!bar || !button) return;
    bar->insertWidget(button, box);
    bar->removeAction(button);
}

bool WideScreen()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->geometry().width() >= 1024;
}

} // namespace

QToolBar* CMainFrame::ToolBar(int controlId) const
{
    const auto found = m_bars.find(controlId);
    return found == m_bars.end() ? nullptr : found->second;
}

QToolBar* CMainFrame::CreateBar(int controlId, unsigned resource, unsigned title)
{
    const PanelryLibrary& panelry = GetApp()->Panelry();
    const PanelryToolBar* table = panelry.ToolBar(resource);
    auto* bar = new QToolBar(QString::fromStdString(panelry.String(title)), this);
    bar->setObjectName(QStringLiteral("ToolBar%1").arg(controlId));
    if (table) FillToolBar(bar, *table, panelry, [this](unsigned id) { return Action(id); });
    const CGlobal* global = GetGlobal();
    bar->setStyleSheet(global && !global->FlatToolBars() ? QStringLiteral("QToolButton { border: 1px outset #a0a0a0; }")
                                                          : QString());
    addToolBar(Qt::TopToolBarArea, bar);
    bar->setVisible(controlId == kMainBar);
    m_bars[controlId] = bar;
    return bar;
}

void CMainFrame::CreateBars()
{
    for (const BarSpec& spec : kBars) CreateBar(spec.id, spec.resource, spec.title);

    m_cmbZoom = new QComboBox(this);
    m_cmbFillZoom = new QComboBox(this);
    for (QComboBox* box : {m_cmbZoom, m_cmbFillZoom}) {
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->addItems(ZoomBoxItems());
        box->setCurrentIndex(-1);
        box->lineEdit()->setMaxLength(5);
        box->setMinimumContentsLength(5);
        connect(box, &QComboBox::activated, this, [this, box] { OnZoomBox(box); });
        connect(box->lineEdit(), &QLineEdit::returnPressed, this, [this, box] { OnZoomBox(box); });
    }
    ReplaceButton(ToolBar(kZoomBar), Action(ID_ZOOM_BOX), m_cmbZoom);
    ReplaceButton(ToolBar(kFillBar), Action(ID_FILL_ZOOM_BOX), m_cmbFillZoom);

    auto* fontSize = new NumberComboBox(1, 128, this);
    fontSize->addItems(FontSizeBoxItems());
    fontSize->setCurrentIndex(-1);
    fontSize->setMinimumContentsLength(3);
    m_cmbFontSize = fontSize;
    ReplaceButton(ToolBar(kTextBar), Action(ID_FONT_SIZE_BOX), m_cmbFontSize);

    addToolBar(Qt::LeftToolBarArea, ToolBar(kLeftBar));
    addToolBar(Qt::RightToolBarArea, ToolBar(kRightBar));
}

void CMainFrame::OnZoomBox(QComboBox* box)
{
    const double zoom = ZoomFromText(box->currentText());
    CChildFrame* child = ActiveChildFrame();
    if (zoom < 0.1 || zoom > 8.0 || !child) return;
    child->SetZoom(zoom);
    m_nZoom = static_cast<int>(zoom * 100 + 1e-9);
}

void CMainFrame::SaveBarState(const char* name, std::initializer_list<int> hide)
{
    const QByteArray state = saveState();
    if (const auto key = plat::RegistryKey::Create(plat::Hive::CurrentUser, std::string(plat::kProductKey) + "\\" + name))
        key->SetBinary("State", std::vector<uint8_t>(state.begin(), state.end()));
    for (int id : hide)
        if (QToolBar* bar = ToolBar(id)) bar->hide();
}

bool CMainFrame::LoadBarState(const char* name)
{
    const auto key = plat::RegistryKey::Open(plat::Hive::CurrentUser, std::string(plat::kProductKey) + "\\" + name);
    const auto state = key ? key->GetBinary("State") : std::nullopt;
    if (!state || state->empty()) return false;
    // A damaged layout counts as none.
    return restoreState(QByteArray(reinterpret_cast<const char*>(state->data()), static_cast<qsizetype>(state->size())));
}

void CMainFrame::LoadMainBarState()
{
    if (!LoadBarState("Main")) ToolBar(kMainBar)->show();
}

void CMainFrame::LoadDesignBarState()
{
    if (LoadBarState("DesignBar")) return;
    ToolBar(kStandardBar)->show();
    if (WideScreen()) addToolBar(Qt::TopToolBarArea, ToolBar(kZoomBar));
    else insertToolBarBreak(ToolBar(kZoomBar));
    ToolBar(kZoomBar)->show();
    addToolBar(Qt::LeftToolBarArea, ToolBar(kLeftBar));
    ToolBar(kLeftBar)->show();
    addToolBar(Qt::RightToolBarArea, ToolBar(kRightBar));
    ToolBar(kRightBar)->show();
    insertToolBarBreak(ToolBar(kTextBar));
    ToolBar(kTextBar)->show();
}

void CMainFrame::LoadFillerBarState()
{
    if (LoadBarState("FillerBar")) return;
    ToolBar(kFillBar)->show();
    if (!WideScreen()) insertToolBarBreak(ToolBar(kRecordSetBar));
    ToolBar(kRecordSetBar)->show();
}

void CMainFrame::SetWorkMode(int mode, bool delayed)
{
    (void)delayed; // Qt applies show and hide at the next layout either way.
    if (mode == m_nWorkMode) return;
    switch (m_nWorkMode) {
    case kModeNone: SaveBarState("Main", {kMainBar}); break;
    case kModeDesign:
        SaveBarState("DesignBar", {kStandardBar, kZoomBar, kLeftBar, kRightBar, kTextBar});
        break;
    case kModeFill: SaveBarState("FillerBar", {kFillBar, kRecordSetBar}); break;
    default: break;
    }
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
