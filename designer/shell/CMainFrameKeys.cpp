// The main frame's keyboard filter: every key pressed in the program passes here before the
// window with the focus sees it. Return in a tool-bar box applies the box; Delete stays with
// a box or an editor that has the focus; the arrows move the selection.
#include "designer/model/FrameMessages.h"
#include "designer/shell/CChildFrame.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/ChildFrameBars.h"
#include "designer/view/CFillerCtrlHost.h"
#include "designer/shell/ToolBarBoxes.h"
#include "designer/view/CSelection.h"
#include "designer/view/DesignTool.h"
#include "designer/view/CVellumixView.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IDrawObject.h"
#include "platform/ui/KeyMapping.h"
#include "platform/ui/Messages.h"
#include "platform/ui/VirtualKeys.h"
#include "platform/ui/WindowApi.h"
#include "resources/panelry/api/CommandIds.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenuBar>

namespace {

QWidget* EditOf(QComboBox* box) { return box ? box->lineEdit() : nullptr; }

// Whether the document has a field or text open for editing in place.
bool HasEditWindow(CVellumixView* view)
{
    plat::HWND edit = nullptr;
    return view && view->Component() && SUCCEEDED(view->Component()->GetEditWindow(&edit)) && edit;
}

} // namespace

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    const bool press = event->type() == QEvent::KeyPress;
    if ((press || event->type() == QEvent::ShortcutOverride) && watched->isWidgetType()) {
        auto* key = static_cast<QKeyEvent*>(event);
        QWidget* focus = QApplication::focusWidget();
        // One event reaches the filter once per widget it passes; take it at the focus only.
        if (watched == focus && (focus == this || isAncestorOf(focus))) {
            if (!press) {
                if (KeepsOwnKey(focus, *key)) {
                    key->accept();
                    return true;
                }
                RefreshShortcutOwners(*key);
                return QMainWindow::eventFilter(watched, event);
            }
            const int virtualKey = plat::VirtualKeyFromQt(key->key(), key->modifiers());
            if (virtualKey && FilterKeyDown(focus, virtualKey)) return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

bool CMainFrame::KeepsOwnKey(QWidget* focus, const QKeyEvent& key) const
{
    CChildFrame* child = ActiveChildFrame();
    if (!child) return false;
    const int code = key.key();
    const bool plain = (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (m_nWorkMode == kModeFill) {
        // The field being filled in moves on with Tab and Shift+Tab itself, keeping its value.
        CFillerCtrlHost* filler = child->FillerControl();
        QWidget* control = filler && filler->GetSafeHwnd() ? plat::WidgetFromHandle(filler->GetSafeHwnd()) : nullptr;
        return (code == Qt::Key_Tab || code == Qt::Key_Backtab) && control && control->isAncestorOf(focus);
    }
    CVellumixView* view = child->View();
    if (m_nWorkMode != kModeDesign || !view) return false;
    // Escape abandons the shape a tool is drawing out, or the label being renamed.
    ChildObjectListBar* objectBar = child->ObjectListBar();
    const bool labelEditing = objectBar && objectBar->IsEditingLabel();
    const CDesignTool* tool = CVellumixView::CurrentDesignTool();
    if (code == Qt::Key_Escape && plain) return labelEditing || (tool && tool->IsDragging());
    // Delete and select all in a box, a label being renamed or a field or text edited in
    // place work on the text there, not on the form's objects.
    if (!(code == Qt::Key_Delete && plain) && !key.matches(QKeySequence::SelectAll)) return false;
    const bool inBox = focus == EditOf(m_cmbFontSize) || focus == EditOf(m_cmbZoom) || focus == EditOf(m_cmbFillZoom) ||
                       focus == EditOf(m_cmbLineSpacing);
    return inBox || labelEditing || HasEditWindow(view);
}

void CMainFrame::RefreshShortcutOwners(const QKeyEvent& key)
{
    // Shift+Tab comes as Backtab.
    const int code = key.key() == Qt::Key_Backtab ? Qt::Key_Tab : key.key();
    const QKeySequence pressed(QKeyCombination(key.modifiers(), static_cast<Qt::Key>(code)));
    for (const auto& [command, action] : m_actions)
        if (action->shortcuts().contains(pressed)) action->setEnabled(IsCommandHandled(command));
}

bool CMainFrame::FilterKeyDown(QWidget* focus, int virtualKey)
{
    CChildFrame* child = ActiveChildFrame();
    if (m_nWorkMode == kModeFill) {
        if (virtualKey != plat::VK_RETURN || !child) return false;
        if (focus == RecordSetBox()) {
            if (CVellumixView* view = child->View()) view->SendMessage(FVM_ENDEDIT, 0, 0);
            const int number = PercentOfText(RecordSetBox()->text());
            if (number >= 1 && number <= m_nRecordSetCount)
                plat::PostMessage(child->Handle(), FFM_SETRECORDSET, static_cast<plat::WPARAM>(number - 1), 0);
            else ShowRangeMessage(QStringLiteral("1"), QString::number(m_nRecordSetCount));
            return true;
        }
        return focus == EditOf(m_cmbFillZoom) && ApplyFillZoom();
    }
    if (m_nWorkMode != kModeDesign || !child || !child->View()) return false;
    CVellumixView* view = child->View();
    // The undo/redo chooser takes its own keys while it is open.
    if (view->IsChooserOpen()) return false;
    ChildObjectListBar* objectBar = child->ObjectListBar();
    const bool labelEditing = objectBar && objectBar->IsEditingLabel();
    switch (virtualKey) {
    case plat::VK_LEFT:
    case plat::VK_UP:
    case plat::VK_RIGHT:
    case plat::VK_DOWN: {
        // The boxes, the object bar's lists and the scrapbook keep their arrow keys.
        const bool protectedFocus =
            focus == EditOf(m_cmbFontSize) || focus == EditOf(m_cmbZoom) || focus == EditOf(m_cmbFillZoom) ||
            focus == EditOf(m_cmbLineSpacing) || focus == FontNameBox() || focus == m_cmbFontSize ||
            (objectBar && objectBar->IsListWindow(plat::HandleFromWidget(focus))) ||
            qobject_cast<QComboBox*>(focus) != nullptr || qobject_cast<QMenuBar*>(focus) != nullptr;
        if (protectedFocus || labelEditing || HasEditWindow(view) || view->Selection().IsEmpty()) return false;
        view->Selection().OnKeyDown(static_cast<UINT>(virtualKey));
        return true;
    }
    case plat::VK_RETURN: return FilterReturn(focus);
    default: return false;
    }
}

bool CMainFrame::FilterReturn(QWidget* focus)
{
    CChildFrame* child = ActiveChildFrame();
    CVellumixView* view = child->View();
    if (focus == EditOf(m_cmbFontSize)) {
        const int size = PercentOfText(m_cmbFontSize->currentText());
        if (size >= 1 && size <= 128) {
            RouteCommand(ID_FONT_SIZE_BOX);
            m_cmbFontSize->lineEdit()->selectAll();
        } else {
            ShowRangeMessage(QStringLiteral("1"), QStringLiteral("128"));
        }
        return true;
    }
    if (focus == EditOf(m_cmbZoom)) {
        const int percent = PercentOfText(m_cmbZoom->currentText());
        if (percent != m_nZoom) {
            if (!view->SetZoomPercent(percent)) {
                // The frame writes the current zoom back into the box.
                plat::PostMessage(Handle(), FFM_SETZOOM, static_cast<plat::WPARAM>(percent), 0);
                ShowRangeMessage(QStringLiteral("10%"), QStringLiteral("800%"));
            }
            return true;
        }
    }
    if (focus == EditOf(m_cmbFillZoom) && ApplyFillZoom()) return true;
    if (focus == EditOf(m_cmbLineSpacing)) {
        if (m_cmbLineSpacing->lineEdit()->isModified()) RouteCommand(ID_LINE_SPACING_BOX);
        return true;
    }
    ChildObjectListBar* objectBar = child->ObjectListBar();
    QWidget* bar = objectBar ? objectBar->GetWidget() : nullptr;
    if (bar && bar->isAncestorOf(focus) && objectBar->IsListWindow(plat::HandleFromWidget(focus))) {
        view->SetFocus();
        return true;
    }
    return false;
}

bool CMainFrame::ApplyFillZoom()
{
    CChildFrame* child = ActiveChildFrame();
    CFillerCtrlHost* control = child ? child->FillerControl() : nullptr;
    double magnification = 0;
    if (!control || FAILED(control->GetMagnification(&magnification))) return false;
    const int percent = PercentOfText(m_cmbFillZoom->currentText());
    if (percent == static_cast<int>(magnification * 100 + 1e-9)) return false;
    control->SetMagnification(percent / 100.0);
    return true;
}
