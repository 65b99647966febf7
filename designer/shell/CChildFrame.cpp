// The child frame's creation, its bars and their rules, the working mode and activation.
#include "designer/shell/CChildFrame.h"

#include "designer/model/FrameMessages.h"
#include "designer/shell/CChildStatusBar.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/shell/CVellumixDoc.h"
#include "designer/shell/CVellumixDocTemplate.h"
#include "designer/view/CFillerCtrlHost.h"
#include "designer/shell/ChildFrameBars.h"
#include "designer/shell/FrameMessageWindow.h"
#include "designer/shell/KeyboardOwner.h"
#include "designer/view/CSelection.h"
#include "designer/view/CVellumixView.h"
#include "designer/view/DesignTool.h"
#include "objects/api/IDrawObject.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"
#include "resources/panelry/api/CommandIds.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMetaObject>
#include <QStatusBar>
#include <QStyle>

#include <algorithm>

namespace {

constexpr int kHorzRulerId = 1000;
constexpr int kVertRulerId = 1001;
constexpr int kStatusBarId = 1002;
constexpr int kObjectBarId = 1003;
constexpr int kFillerControlId = 1005;
// Small enough that twelve forms tile side by side on a 1024-pixel screen: tiled forms never
// overlap one another or run under the main window's bars.
constexpr QSize kFrameMinimum(200, 160);

// The events of the filler control.
const IID& FillerEventsIid()
{
    static const IID iid = GuidFromString("{42CFB0A7-9758-11D3-9239-0080C846FE20}");
    return iid;
}
constexpr DISPID kFillerEvents[] = {1, 2, 3, 4, 5};

CMainFrame* TheMainFrame() { return GetApp() ? GetApp()->MainFrame() : nullptr; }

// A bar's thickness is its window's as the bar created it; the layout keeps it.
void PlaceBar(QGridLayout* grid, plat::Window& bar, int row, int column, int rowSpan, int columnSpan,
              Qt::Orientation thickness)
{
    QWidget* widget = bar.GetWidget();
    if (!widget) return;
    if (thickness == Qt::Vertical) widget->setFixedHeight(std::max(widget->height(), 1));
    else widget->setFixedWidth(std::max(widget->width(), 1));
    grid->addWidget(widget, row, column, rowSpan, columnSpan);
}

} // namespace

ChildFrameBarMakers& RegisteredChildFrameBars()
{
    static ChildFrameBarMakers makers;
    return makers;
}

CChildFrame::CChildFrame(std::unique_ptr<CVellumixDoc> document, CVellumixDocTemplate& docTemplate)
    : m_document(std::move(document)), m_template(docTemplate)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(kFrameMinimum);
    // Ctrl+F4 is the designer's File > Close, which every desktop gets alike; the window
    // menu's own close keeps the desktop's other keys, as one key held by two actions
    // would answer neither.
    if (QMenu* menu = systemMenu())
        for (QAction* action : menu->actions()) {
            QList<QKeySequence> keys = action->shortcuts();
            if (keys.removeAll(QKeySequence(Qt::CTRL | Qt::Key_F4)) > 0) action->setShortcuts(keys);
        }
    // The edit commands of fill mode go to the field editor the Edit menu was opened over.
    keyboard_owner::Follow();
    m_document->SetFrame(this);
    // The template's menus and accelerators; the frame installs them and never frees them.
    if (const CVellumixApp* app = GetApp()) {
        m_designMenu = app->Panelry().Menu(kMenuDocument);
        m_designAccelerators = app->Panelry().Accelerators(kAcceleratorsMain);
    }
    m_fillMenu = m_template.FillMenu();
    m_fillAccelerators = m_template.FillAccelerators();
    m_accelerators = m_designAccelerators;

    m_inner = new QMainWindow(nullptr, Qt::Widget);
    // The frame's window is its client area (the sub-window closes the inner window, which
    // therefore stays a plain widget); the view, the control and the bars are its children.
    auto* client = new QWidget(m_inner);
    m_window = std::make_unique<FrameMessageWindow>(
        [this](UINT message, plat::WPARAM wParam, plat::LPARAM lParam) { return OnMessage(message, wParam, lParam); });
    m_window->Attach(client);
    m_grid = new QGridLayout(client);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(0);
    m_grid->setRowStretch(1, 1);
    m_grid->setColumnStretch(1, 1);
    m_inner->setCentralWidget(client);
    setWidget(m_inner);

    CreateStatusBar();
    CreateBars();

    CMainFrame* main = TheMainFrame();
    m_view = std::make_unique<CVellumixView>(*m_document);
    if (m_view->CreateView(client, main ? main->Handle() : nullptr)) m_grid->addWidget(m_view->GetWidget(), 1, 1);

    // The filler control waits hidden for the fill-in test, in the view's place.
    m_filler = std::make_unique<CFillerCtrlHost>();
    for (DISPID id : kFillerEvents)
        m_filler->Site().OnEvent(FillerEventsIid(), id,
                                 [this, id](const std::vector<plat::Variant>& args) { OnFillerEvent(id, args); });
    if (m_filler->Create("", plat::WS_CHILD, plat::Rect(0, 0, 1, 1), Handle(), kFillerControlId)) {
        if (QWidget* control = plat::WidgetFromHandle(m_filler->GetSafeHwnd())) {
            m_grid->addWidget(control, 1, 1);
            control->hide();
        }
        m_filler->SetFrameWndHandle(main ? main->Handle() : nullptr);
        m_filler->SetZoomStatus(2);
        m_filler->SetShowToolBar(FALSE);
    }
    ApplyBarRules();
    UpdateStatusPanes();
    UpdateTitle();
}

CChildFrame::~CChildFrame()
{
    // The control, the view and the bars go before the frame's own window.
    m_filler.reset();
    m_view.reset();
    m_objectBar.reset();
    m_vertRuler.reset();
    m_horzRuler.reset();
    m_window.reset();
    if (CMainFrame* main = TheMainFrame()) main->ChildFrameClosed(this);
}

plat::HWND CChildFrame::Handle() const { return m_window ? m_window->GetSafeHwnd() : nullptr; }

QStatusBar* CChildFrame::StatusBar() const { return m_statusBar; }

void CChildFrame::CreateStatusBar()
{
    // The page tabs talk to the status bar, which passes their requests on to the frame.
    m_statusBar = new CChildStatusBar(Handle(), m_inner);
    m_statusBar->setObjectName(QStringLiteral("StatusBar%1").arg(kStatusBarId));
    m_inner->setStatusBar(m_statusBar);
    // However narrow the frame is tiled, the bar keeps to its width and cuts its own panes
    // off, rather than holding the frame wide or running past its edge.
    m_statusBar->setSizePolicy(QSizePolicy::Ignored, m_statusBar->sizePolicy().verticalPolicy());
    const ChildFrameBarMakers& makers = RegisteredChildFrameBars();
    m_statusBar->Create(kStatusBarId, makers.pageTabs ? makers.pageTabs() : nullptr);
    m_pagePane = m_statusBar->Pane(1);
    m_layerPane = m_statusBar->Pane(2);
    m_zoomPane = m_statusBar->Pane(3);
}

void CChildFrame::CreateBars()
{
    const ChildFrameBarMakers& makers = RegisteredChildFrameBars();
    constexpr DWORD style = plat::WS_CHILD | plat::WS_VISIBLE;
    // A bar that cannot be made is simply absent.
    if (makers.objectList) {
        m_objectBar = makers.objectList();
        if (m_objectBar && m_objectBar->Create("Objects", style, plat::Rect(0, 0, 180, 200), Handle(), kObjectBarId))
            PlaceBar(m_grid, *m_objectBar, 0, 2, 2, 1, Qt::Horizontal);
        else m_objectBar.reset();
    }
    if (makers.ruler) {
        m_horzRuler = makers.ruler(true);
        if (m_horzRuler && m_horzRuler->Create("Horz", style, plat::Rect(0, 0, 200, 23), Handle(), kHorzRulerId))
            PlaceBar(m_grid, *m_horzRuler, 0, 0, 1, 2, Qt::Vertical); // over the corner too
        else m_horzRuler.reset();
        m_vertRuler = makers.ruler(false);
        if (m_vertRuler && m_vertRuler->Create("Vert", style, plat::Rect(0, 0, 23, 200), Handle(), kVertRulerId))
            PlaceBar(m_grid, *m_vertRuler, 1, 0, 1, 1, Qt::Horizontal);
        else m_vertRuler.reset();
    }
}

void CChildFrame::ApplyBarRules(bool statusBarByMode)
{
    const bool design = m_mode == kModeDesign && !m_preview;
    for (plat::Window* ruler :
         {static_cast<plat::Window*>(m_horzRuler.get()), static_cast<plat::Window*>(m_vertRuler.get())})
        if (ruler) plat::ShowWindow(ruler->GetSafeHwnd(), m_rulersOn && design ? plat::SW_SHOW : plat::SW_HIDE);
    if (m_objectBar)
        plat::ShowWindow(m_objectBar->GetSafeHwnd(), m_objectBarOn && design ? plat::SW_SHOW : plat::SW_HIDE);
    bool status = m_statusBarOn && !m_preview;
    if (statusBarByMode) status = status && m_mode != kModeFill && m_mode != kModeOleActive;
    m_statusBar->setVisible(status);
}

void CChildFrame::UpdateStatusPanes()
{
    IFileComponent* core = m_view ? m_view->Component() : nullptr;
    m_pagePane->setEnabled(core != nullptr);
    m_layerPane->setEnabled(core != nullptr);
    m_pagePane->setText(QString::fromStdString(m_view ? m_view->CurrentPageName() : std::string()));
    m_layerPane->setText(m_mode == kModeFill || !m_view ? QString()
                                                        : QString::fromStdString(m_view->CurrentLayerName()));
    const std::string format = GetApp() ? GetApp()->Panelry().String(40019) : std::string();
    m_zoomPane->setText(QString::asprintf(format.empty() ? "%d%%" : format.c_str(), m_zoom));
}

QSize CChildFrame::sizeHint() const
{
    const QWidget* shown = parentWidget();
    const auto* area = shown ? qobject_cast<const QMdiArea*>(shown->parentWidget()) : nullptr;
    if (!area) return QMdiSubWindow::sizeHint();
    const QList<QMdiSubWindow*> forms = area->subWindowList();
    const auto staggered = std::count_if(forms.begin(), forms.end(), [](const QMdiSubWindow* form) {
        return form->isVisible() && !form->isMinimized();
    });
    // A step as deep as a title bar, which no cascade step exceeds.
    const int step = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this) +
                     style()->pixelMetric(QStyle::PM_FocusFrameVMargin, nullptr, this);
    const int steps = static_cast<int>(std::max<qsizetype>(staggered - 1, 0));
    return (shown->size() - QSize(step, step) * steps).expandedTo(minimumSize());
}

void CChildFrame::OnInitialUpdate()
{
    if (m_view) m_view->OnInitialUpdate();
}

void CChildFrame::SetWorkMode(int mode)
{
    CMainFrame* main = TheMainFrame();
    m_mode = mode;
    if (main && mode != kModeOleActive) main->UpdateMenus();
    ApplyBarRules();
    QWidget* view = m_view ? m_view->GetWidget() : nullptr;
    QWidget* control = m_filler->GetSafeHwnd() ? plat::WidgetFromHandle(m_filler->GetSafeHwnd()) : nullptr;
    if (mode == kModeFill) {
        SendToMainFrame(FFM_SETMODE, kModeFill, kDelayedShow);
        if (control) control->show();
        if (view) view->hide();
        // After the view has set the control's tool, which ends any field editing.
        QMetaObject::invokeMethod(
            this, [this] { FocusFirstField(); }, Qt::QueuedConnection);
        return;
    }
    // Leaving fill mode ends the test: the control's FileClose event hands its data back.
    m_filler->StopEdit();
    BOOL closed = FALSE;
    m_filler->CloseFile(&closed);
    if (control) control->hide();
    if (view) view->show();
    SendToMainFrame(FFM_SETMODE, static_cast<plat::WPARAM>(mode), kDelayedShow);
    // The hidden control's focus would otherwise pass on to the next window in the chain,
    // the main frame's zoom box, and the user's keys with it.
    if (m_view) m_view->SetFocus();
}

void CChildFrame::FocusFirstField()
{
    if (m_mode != kModeFill) return;
    // Opening the first field is no change of the form, though the control reports one.
    m_openingFirstField = true;
    m_filler->MoveNext();
    m_openingFirstField = false;
    // A form without fillable fields keeps the keys in the control all the same.
    plat::HWND control = m_filler->GetSafeHwnd();
    QWidget* focus = QApplication::focusWidget();
    if (control && !(focus && plat::WidgetFromHandle(control)->isAncestorOf(focus))) plat::SetFocus(control);
}

void CChildFrame::SetPreview(bool preview)
{
    m_preview = preview;
    ApplyBarRules(false);
}

void CChildFrame::OnActivated()
{
    if (CMainFrame* main = TheMainFrame()) main->UpdateMenus();
    if (m_view) {
        m_view->SendMessage(FVM_REALIZEPALETTE, 1, 0);
        if (m_mode == kModeFill) {
            m_filler->Activate();
        } else {
            m_view->Selection().UpdateAttributeBars();
            LineUpToolWithView();
        }
        // Once the activation has been handled, and only while this form is still the active
        // one: focusing a form another has replaced meanwhile would make it active again, and
        // the two forms would take turns without end.
        QMetaObject::invokeMethod(
            this,
            [this] {
                const CMainFrame* main = TheMainFrame();
                if (main && main->MdiArea()->currentSubWindow() == this) TakeKeys();
            },
            Qt::QueuedConnection);
    }
    SendToMainFrame(FFM_SETMODE, static_cast<plat::WPARAM>(m_mode), kDelayedShow);
    SendToMainFrame(FFM_RECORDSETCHANGED, static_cast<plat::WPARAM>(m_curRecordSet), m_recordSetCount);
    // The zoom box shows this form's zoom from now on.
    if (m_mode == kModeDesign && m_zoom > 0)
        SendToMainFrame(FFM_SETZOOM, static_cast<plat::WPARAM>(m_zoom), plat::HandleToParam(Handle()));
}

void CChildFrame::LineUpToolWithView()
{
    // The tools are shared by every form; the rotate tool belongs to a selection in rotate mode.
    const bool rotating = m_view->Selection().RotateMode();
    const LONG tool = CVellumixView::CurrentToolId();
    if (tool == kToolSelect && rotating) m_view->SetCurrentTool(kToolRotate);
    else if (tool == kToolRotate && !rotating) m_view->SetCurrentTool(kToolSelect);
}

void CChildFrame::TakeKeys()
{
    // A form the user turns to takes the keys from the tool-bar boxes; a click inside the
    // frame keeps the focus where it put it. A hidden widget of the frame holds no keys the
    // user can see: the sub-window hands the focus to the first one in its chain (the lists
    // of the object bar that is off) when a maximised form is brought forward.
    QWidget* focus = QApplication::focusWidget();
    if (focus && focus != this && isAncestorOf(focus) && focus->isVisible()) return;
    if (m_mode == kModeFill) {
        if (const plat::HWND control = m_filler->GetSafeHwnd()) plat::SetFocus(control);
    } else if (m_mode == kModeDesign && m_view) {
        m_view->SetFocus();
    }
}

void CChildFrame::OnDeactivated()
{
    if (m_mode == kModeDesign && m_view) m_view->SendMessage(FVM_ENDEDIT, 0, 0);
    if (m_mode == kModeFill) m_filler->StopEdit();
}

void CChildFrame::SetZoom(double zoom)
{
    if (m_view) m_view->SetZoom(0, zoom);
}

void CChildFrame::UpdateTitle()
{
    setWindowTitle(QString::fromStdString(m_document->Title()) +
                   (m_document->IsModified() ? QStringLiteral(" *") : QString()));
}

void CChildFrame::changeEvent(QEvent* event)
{
    QMdiSubWindow::changeEvent(event);
    if (event->type() == QEvent::StyleChange) plat::SendMessage(Handle(), plat::WM_SETTINGCHANGE, 0, 0);
}

void CChildFrame::closeEvent(QCloseEvent* event)
{
    if (m_document->IsModified()) {
        const std::string text = "Save changes to " + m_document->Title() + "?";
        switch (plat::MessageBox(nullptr, text, "Vellumix", plat::MB_YESNOCANCEL | plat::MB_ICONEXCLAMATION)) {
        case plat::IDCANCEL: return event->ignore();
        case plat::IDYES:
            if (!m_document->DoSave(m_document->PathName(), true)) return event->ignore();
            break;
        default: break;
        }
    }
    QMdiSubWindow::closeEvent(event);
}
