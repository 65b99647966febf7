// The text colour: the utility component's picker, its result and the colour button.
#include "designer/shell/CMainFrameText.h"

#include "common/TextEditorMessages.h"
#include "designer/model/ModelMessages.h"
#include "designer/shell/CGlobal.h"
#include "designer/shell/CMainFrame.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/view/CSelection.h"
#include "designer/view/CVellumixView.h"
#include "document/api/IFileComponent.h"
#include "objects/api/ITextObject.h"
#include "objects/api/TextFormat.h"
#include "platform/ui/WindowApi.h"
#include "resources/panelry/api/CommandIds.h"
#include "services/utility/api/IQorColorPopup.h"

#include <QAction>
#include <QToolBar>

namespace {

// Lets the user pick a text colour and applies it in two stages joined by window messages.
// OnShowColourPicker opens the picker, and the choice comes back as PKN_RESULT, which OnMessage
// hands to OnPickerResult. The flat button skips the picker by posting PKN_RESULT itself with the
// last colour. For a selection, a pending undo record is opened in the first stage and committed
// in the second, before the colour is written.
constexpr unsigned kColourCommand = ID_TEXT_COLOR;
// Also the initial value of m_crLastColor, where it means that no colour has been chosen yet.
constexpr COLORREF kNoColour = static_cast<COLORREF>(-1);

// The selection case: no editor and at least one selected object.
bool SelectionCase(CVellumixView* view) { return view && !view->GetEditingWindow() && !view->Selection().IsEmpty(); }

// Records the selection as it is now, before the colour is known. The TRUE differs from the FALSE
// of the other commands, and OnPickerResult follows up with CommitUndoRecord. The view is used
// untested, so callers check SelectionCase first.
void OpenPendingUndo(CVellumixView* view)
{
    VlxObjectList objects(view->Selection().Objects().begin(), view->Selection().Objects().end());
    view->AddUndoRecord(kUndoModifyProperty, &objects, TRUE);
}

} // namespace

// Returns 0 when the picker component cannot be had and 1 once the picker has been shown.
plat::LRESULT CMainFrameText::OnShowColourPicker()
{
    IUnknown* utility = GetApp() ? GetApp()->UtilityComponent() : nullptr;
    plat::ComPtr<IQorColorPopup> picker;
    if (!utility || FAILED(utility->QueryInterface(IID_IQorColorPopup, picker.PutVoid())) || !picker) return 0;
    CVellumixView* view = ActiveView();
    // Comes after the picker has been obtained, so a missing component does not leave an undo
    // record pending.
    if (SelectionCase(view)) OpenPendingUndo(view);
    plat::Rect button;
    QToolBar* bar = m_frame.ToolBar(kTextBar);
    if (QWidget* widget = bar ? bar->widgetForAction(m_frame.Action(kColourCommand)) : nullptr) {
        const QPoint origin = widget->mapToGlobal(QPoint(0, 0));
        // The picker gets the button's rectangle in screen coordinates. If the button has no
        // widget, the default rectangle is passed.
        button = plat::Rect(origin.x(), origin.y(), origin.x() + widget->width(), origin.y() + widget->height());
    }
    const plat::HPALETTE palette = view && view->Component() ? view->Component()->GetPalette() : nullptr;
    picker->ShowColorPopup(m_cache.m_crTextColor, nullptr, &button, m_frame.Handle(), m_frame.Handle(), palette);
    return 1;
}

void CMainFrameText::OnColourButton()
{
    const CGlobal* global = GetGlobal();
    if (global && !global->FlatToolBars()) {
        // Posted, so the picker opens only after the button's command has been handled.
        plat::PostMessage(m_frame.Handle(), MFM_SHOWCOLORPICKER, 0, 0);
        return;
    }
    // The flat button applies the last colour chosen.
    CVellumixView* view = ActiveView();
    // Without an earlier colour no record is opened, because OnPickerResult returns before writing
    // when it receives kNoColour.
    if (m_cache.m_crLastColor != kNoColour && SelectionCase(view)) OpenPendingUndo(view);
    plat::PostMessage(m_frame.Handle(), PKN_RESULT, 1, static_cast<plat::LPARAM>(m_cache.m_crLastColor));
}

// A chosen value of 0 leaves everything as it was. A real colour is remembered as the last one
// even when no target exists, so the flat button can apply it later.
plat::LRESULT CMainFrameText::OnPickerResult(plat::WPARAM chosen, COLORREF colour)
{
    if (chosen == 0) return 0;
    m_cache.m_crTextColor = colour;
    if (colour == kNoColour) return 0;
    m_cache.m_crLastColor = colour;
    auto targets = FindTargets();
    if (!targets) return 1;
    if (targets->InPlace()) {
        const plat::LRESULT modified = plat::SendMessage(targets->editor, TEM_SETCOLOR, colour, 0);
        plat::SetFocus(targets->editor);
        Finish(*targets, modified != 0);
        return 1;
    }
    // Takes the place of the AddUndoRecord call in the other commands: the record was opened
    // before the message was posted or the picker shown.
    targets->view->CommitUndoRecord();
    const bool modified = ApplyToSelection(*targets, kApplyColour, [colour](TextFormat& format) {
        format.textColour = colour;
        return true;
    });
    Finish(*targets, modified);
    return 1;
}
