// The child frame's commands (its bars, the fill-mode commands on the filler control, the
// edit commands in fill mode) and the filler control's events.
#include "common/TextEditorMessages.h"
#include "controls/filler/api/Fillpane.h"
#include "designer/model/FrameMessages.h"
#include "designer/shell/CChildFrame.h"

#include "designer/shell/CMainFrame.h"
#include "designer/shell/CVellumixApp.h"
#include "designer/shell/CVellumixDoc.h"
#include "designer/view/CFillerCtrlHost.h"
#include "designer/shell/ChildFrameBars.h"
#include "designer/shell/KeyboardOwner.h"
#include "designer/shell/ToolBarBoxes.h"
#include "designer/view/CVellumixView.h"
#include "designer/view/zoom/ZoomPrintCommands.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IDrawObject.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Variant.h"
#include "platform/ui/Messages.h"
#include "platform/ui/WindowApi.h"
#include "resources/panelry/api/CommandIds.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMimeData>
#include <array>

namespace {

// What a fill-mode command asks of the filler control before it is enabled.
enum Need : unsigned {
    kRecords = 1 << 0,      // count >= 1
    kLoaded = 1 << 1,       // not IsEmpty
    kNoPreview = 1 << 2,    // not IsPreview
    kDataFields = 1 << 3,   // HasDBField
    kFillable = 1 << 4,     // IsFillable
    kCurrentValid = 1 << 5, // 0 <= current < count
    kNotFirst = 1 << 6,     // current != 0
    kHasPrevious = 1 << 7,  // 0 < current < count
    kHasNext = 1 << 8,      // 0 <= current < count - 1
    kNotLast = 1 << 9,      // current >= 0 and current + 1 != count
};

struct FillerCommand {
    unsigned id;
    HRESULT (CFillerCtrlHost::*action)();
    unsigned needs;
};

constexpr unsigned kEditRecords = kLoaded | kNoPreview | kDataFields | kFillable;
constexpr unsigned kBrowse = kRecords | kLoaded | kDataFields;
constexpr std::array kFillerCommands = {
    FillerCommand{ID_DATA_SHOW_DATA, &CFillerCtrlHost::ShowData, kRecords | kLoaded | kDataFields},
    FillerCommand{ID_DATA_APPEND_RECORD_SET, &CFillerCtrlHost::AppendRecordSet, kEditRecords},
    FillerCommand{ID_DATA_INSERT_RECORD_SET, &CFillerCtrlHost::InsertRecordSet, kEditRecords},
    FillerCommand{ID_DATA_DUPLICATE_RECORD_SET, &CFillerCtrlHost::DuplicateRecordSet,
                  kEditRecords | kRecords | kCurrentValid},
    FillerCommand{ID_DATA_DELETE_RECORD_SET, &CFillerCtrlHost::DeleteCurrentRecordSet,
                  kEditRecords | kRecords | kCurrentValid},
    FillerCommand{ID_DATA_DELETE_ALL_RECORD_SETS, &CFillerCtrlHost::DeleteAllRecordSets, kEditRecords | kRecords},
    FillerCommand{ID_DATA_SEARCH, &CFillerCtrlHost::Search, kBrowse | kNoPreview},
    FillerCommand{ID_DATA_SEARCH_NEXT, &CFillerCtrlHost::SearchNext, kBrowse | kNoPreview},
    FillerCommand{ID_DATA_SORT, &CFillerCtrlHost::Sort, kBrowse | kNoPreview},
    FillerCommand{ID_DATA_FIRST_RECORD_SET, &CFillerCtrlHost::GotoFirstRecordSet, kBrowse | kNotFirst},
    FillerCommand{ID_DATA_PREVIOUS_RECORD_SET, &CFillerCtrlHost::GotoPreviousRecordSet, kBrowse | kHasPrevious},
    FillerCommand{ID_DATA_NEXT_RECORD_SET, &CFillerCtrlHost::GotoNextRecordSet, kBrowse | kHasNext},
    FillerCommand{ID_DATA_LAST_RECORD_SET, &CFillerCtrlHost::GotoLastRecordSet, kBrowse | kNotLast},
    FillerCommand{ID_DATA_IMPORT, &CFillerCtrlHost::ImportData, kEditRecords},
    FillerCommand{ID_DATA_EXPORT, nullptr, kBrowse | kNoPreview}, // ExportData with no file name: the control asks
};

constexpr unsigned kFillOutMode = ID_DATA_FILL_OUT;
constexpr unsigned kRecordSetLocked = ID_DATA_LOCK_RECORD_SETS;
constexpr unsigned kMoveNext = ID_FORM_NEXT_FIELD;
constexpr unsigned kMovePrev = ID_FORM_PREVIOUS_FIELD;

const FillerCommand* FindFillerCommand(unsigned id)
{
    for (const FillerCommand& command : kFillerCommands)
        if (command.id == id) return &command;
    return nullptr;
}

// The control's answers, read once per check.
struct FillerState {
    bool window = false;
    LONG count = 0;
    LONG current = 0;
    BOOL empty = TRUE;
    BOOL preview = FALSE;
    BOOL dataFields = FALSE;
    BOOL fillable = FALSE;

    explicit FillerState(CFillerCtrlHost& control)
    {
        window = control.GetSafeHwnd() != nullptr;
        if (!window) return;
        control.GetRecordSetCount(&count);
        control.GetCurrentRecordSet(&current);
        control.IsEmpty(&empty);
        control.IsPreview(&preview);
        control.HasDBField(&dataFields);
        control.IsFillable(&fillable);
    }

    bool Meets(unsigned needs) const
    {
        if (!window) return false;
        const bool checks[] = {
            !(needs & kRecords) || count >= 1,
            !(needs & kLoaded) || !empty,
            !(needs & kNoPreview) || !preview,
            !(needs & kDataFields) || dataFields,
            !(needs & kFillable) || fillable,
            !(needs & kCurrentValid) || (current >= 0 && current < count),
            !(needs & kNotFirst) || current != 0,
            !(needs & kHasPrevious) || (current > 0 && current < count),
            !(needs & kHasNext) || (current >= 0 && current < count - 1),
            !(needs & kNotLast) || (current >= 0 && current + 1 != count),
        };
        for (bool ok : checks)
            if (!ok) return false;
        return true;
    }
};

// Whether the DataChanged the control fires reports a real change of the filled-in data: it
// fires after every move of the fill-in focus and every closed field window, also when no
// value changed. A control that cannot tell (no answer, or no BOOL) counts every one as real.
bool FillerDataReallyChanged(CFillerCtrlHost& control)
{
    plat::Variant real;
    if (FAILED(control.Site().InvokeHelper(DISPID_FILLER_ISREALDATACHANGE, DISPATCH_METHOD, &real)) ||
        real.Type() != plat::VT_BOOL)
        return true;
    return real.AsBool();
}

bool IsEditCommand(unsigned command)
{
    return command == ID_EDIT_COPY || command == ID_EDIT_CUT || command == ID_EDIT_PASTE || command == ID_EDIT_UNDO;
}

// The commands besides the table whose state depends on the filler control.
bool IsFillerStateCommand(unsigned command)
{
    switch (command) {
    case kFillOutMode:
    case kRecordSetLocked:
    case kMoveNext:
    case kMovePrev:
    case ID_RECORD_SET_BOX:
    case ID_EXPORT_XML:
    case ID_FILL_ZOOM_IN:
    case ID_FILL_ZOOM_OUT:
    case ID_FILL_WHOLE_PAGE:
    case ID_FILL_PAGE_WIDTH: return true;
    default: return false;
    }
}

} // namespace

bool CChildFrame::FillerCommandEnabled(unsigned command) const
{
    const FillerCommand* found = FindFillerCommand(command);
    if (!found && !IsFillerStateCommand(command)) return false;
    const FillerState state(*m_filler);
    if (found) return state.Meets(found->needs);
    double magnification = 0;
    switch (command) {
    case kFillOutMode: return m_mode != kModeOleActive && state.Meets(kLoaded | kDataFields);
    case kRecordSetLocked: return state.Meets(kRecords | kNoPreview | kDataFields);
    case kMoveNext:
    case kMovePrev: return state.window;
    case ID_RECORD_SET_BOX: return state.Meets(kRecords | kLoaded | kDataFields);
    case ID_EXPORT_XML: return state.window && GetApp() && static_cast<bool>(GetApp()->XmlDriver());
    case ID_FILL_ZOOM_IN:
        m_filler->GetMagnification(&magnification);
        return m_mode == kModeFill && state.Meets(kLoaded) && magnification < (state.preview ? 5.0 : 8.0);
    case ID_FILL_ZOOM_OUT:
        m_filler->GetMagnification(&magnification);
        return m_mode == kModeFill && state.window && magnification > 0.1;
    case ID_FILL_WHOLE_PAGE:
    case ID_FILL_PAGE_WIDTH: return m_mode == kModeFill && state.Meets(kLoaded);
    default: return false;
    }
}

bool CChildFrame::RunFillerCommand(unsigned command)
{
    if (!m_filler->GetSafeHwnd()) return false;
    if (const FillerCommand* found = FindFillerCommand(command)) {
        if (found->action) (m_filler.get()->*found->action)();
        else m_filler->ExportData(std::string());
        // A new record set is filled in from its first field: the keys go on there.
        if (command == ID_DATA_APPEND_RECORD_SET || command == ID_DATA_INSERT_RECORD_SET) FocusFirstField();
        return true;
    }
    BOOL flag = FALSE;
    double magnification = 0;
    switch (command) {
    case kFillOutMode:
        m_filler->GetFillOutMode(&flag);
        m_filler->SetFillOutMode(!flag);
        return true;
    case kRecordSetLocked: {
        m_filler->GetRecordSetLocked(&flag);
        m_filler->SetRecordSetLocked(!flag);
        // The lock lives in the record set's header, which the form's file keeps: a lock set
        // or lifted is a change to save, or closing would drop it without a word.
        BOOL locked = flag;
        m_filler->GetRecordSetLocked(&locked);
        if ((locked != FALSE) != (flag != FALSE)) m_document->SetModifiedFlag(true);
        return true;
    }
    case kMoveNext:
    case kMovePrev:
        if (m_filler->IsFillable(&flag) == S_OK && flag)
            command == kMoveNext ? m_filler->MoveNext() : m_filler->MovePrev();
        return true;
    case ID_EXPORT_XML:
        if (m_view) m_view->SendMessage(FVM_ENDEDIT, 0, 0);
        m_filler->ExportXML();
        return true;
    case ID_FILL_ZOOM_IN:
    case ID_FILL_ZOOM_OUT:
        if (m_mode == kModeFill && m_filler->GetMagnification(&magnification) == S_OK)
            m_filler->SetMagnification(command == ID_FILL_ZOOM_IN ? magnification * 1.5 : magnification * 2 / 3);
        return true;
    case ID_FILL_WHOLE_PAGE:
    case ID_FILL_PAGE_WIDTH:
        if (m_mode == kModeFill) m_filler->SetZoomStatus(command == ID_FILL_WHOLE_PAGE ? 1 : 2);
        return true;
    default: return false;
    }
}

bool CChildFrame::DesignEditEnabled(unsigned command) const
{
    if (const plat::HWND editor = m_view->GetEditingWindow()) {
        switch (command) {
        case ID_EDIT_UNDO: return plat::SendMessage(editor, TEM_CANUNDO, 0, 0) != 0;
        case ID_EDIT_PASTE: {
            const QMimeData* data = QGuiApplication::clipboard()->mimeData();
            return data && data->hasText();
        }
        default: return m_view->TextSelected();
        }
    }
    switch (command) {
    case ID_EDIT_UNDO: return !m_preview && m_view->CanEditUndo();
    case ID_EDIT_PASTE: return m_view->CanEditPaste();
    default: return m_view->CanEditCopy();
    }
}

void CChildFrame::RunDesignEdit(unsigned command)
{
    if (const plat::HWND editor = m_view->GetEditingWindow()) {
        plat::PostMessage(editor, TEM_EDITCOMMAND, command, 0);
        return;
    }
    switch (command) {
    case ID_EDIT_COPY: m_view->EditCopy(); break;
    case ID_EDIT_CUT: m_view->EditCut(); break;
    case ID_EDIT_PASTE: m_view->EditPaste(); break;
    case ID_EDIT_UNDO: m_view->EditUndo(); break;
    default: break;
    }
}

bool CChildFrame::RouteHandles(unsigned command) const { return HandlesCommand(command); }

bool CChildFrame::RouteCommand(unsigned command)
{
    if (!HandlesCommand(command)) return false;
    OnCommand(command);
    return true;
}

bool CChildFrame::HandlesCommand(unsigned command) const
{
    const bool design = m_mode == kModeDesign && !m_preview;
    // The fill-in test, the way back, printing and export answer in every mode; the view's
    // rules decide, and in the fill-in mode they pass printing on to the filler control.
    if (m_view && m_view->IsViewCommand(command))
        return (design || CVellumixView::IsFillInModeCommand(command) || IsFillInPrintCommand(command) ||
                command == kCommandExport || CVellumixView::IsViewOptionFillInCommand(command)) &&
               m_view->IsViewCommandEnabled(command);
    switch (command) {
    case ID_FILE_SAVE:
    case ID_FILE_SAVE_AS:
    case ID_FILE_SAVE_AS_TEMPLATE:
    case ID_FILE_CLOSE:
    case ID_HIDE_OBJECT_BAR:
    case ID_OBJECT_BAR_DATA_FIELDS: return true;
    case ID_VIEW_RULERS: return design;
    case ID_VIEW_STATUS_BAR:
    case ID_HIGHLIGHT_COLOR: return !m_preview && m_mode != kModeOleActive;
    case ID_VIEW_OBJECT_BAR: return design && m_view;
    default: break;
    }
    // In fill mode the edit commands go to the field editor that has the keyboard, also while
    // the menu bar borrows it to open the Edit menu.
    if (IsEditCommand(command)) {
        if (!m_view) return false;
        if (m_mode == kModeDesign) return DesignEditEnabled(command);
        if (m_mode != kModeFill) return false;
        const plat::HWND focus = keyboard_owner::Window();
        if (!focus) return false;
        if (command == ID_EDIT_UNDO) return plat::SendMessage(focus, TEM_CANUNDO, 0, 0) != 0;
        return true;
    }
    return FillerCommandEnabled(command);
}

std::optional<bool> CChildFrame::CommandChecked(unsigned command) const
{
    if (m_view && m_view->IsViewCommand(command)) return m_view->IsViewCommandChecked(command);
    BOOL flag = FALSE;
    int16_t zoomStatus = 0;
    switch (command) {
    case ID_VIEW_RULERS: return m_rulersOn;
    case ID_VIEW_STATUS_BAR: return m_statusBarOn;
    case ID_VIEW_OBJECT_BAR: return m_objectBarOn;
    case ID_OBJECT_BAR_DATA_FIELDS:
        if (!m_objectBar) return std::nullopt;
        return m_objectBar->DataFieldsOnly();
    case kFillOutMode: return m_filler->GetFillOutMode(&flag) == S_OK && flag;
    case kRecordSetLocked: return m_filler->GetRecordSetLocked(&flag) == S_OK && flag;
    case ID_FILL_WHOLE_PAGE:
    case ID_FILL_PAGE_WIDTH:
        m_filler->GetZoomStatus(&zoomStatus);
        return zoomStatus == (command == ID_FILL_WHOLE_PAGE ? 1 : 2);
    default: return std::nullopt;
    }
}

void CChildFrame::OnCommand(unsigned command)
{
    if (m_view && m_view->IsViewCommand(command)) {
        m_view->OnViewCommand(command);
        return;
    }
    const auto focusView = [this] {
        if (m_view) m_view->SetFocus();
    };
    switch (command) {
    case ID_FILE_SAVE: m_document->DoSave(m_document->PathName(), true); break;
    case ID_FILE_SAVE_AS: m_document->DoSave({}, true); break;
    case ID_FILE_SAVE_AS_TEMPLATE: m_document->OnSaveAsTemplate(); break;
    case ID_FILE_CLOSE: close(); return;
    case ID_VIEW_RULERS:
        focusView();
        m_rulersOn = !m_rulersOn;
        ApplyBarRules();
        break;
    case ID_VIEW_STATUS_BAR:
        focusView();
        m_statusBarOn = !m_statusBarOn;
        ApplyBarRules(false);
        break;
    case ID_VIEW_OBJECT_BAR:
    case ID_HIDE_OBJECT_BAR:
        focusView();
        m_objectBarOn = command == ID_VIEW_OBJECT_BAR && !m_objectBarOn;
        ApplyBarRules();
        break;
    case ID_OBJECT_BAR_DATA_FIELDS:
        focusView();
        if (m_objectBar) {
            m_objectBar->SetDataFieldsOnly(!m_objectBar->DataFieldsOnly());
            // The selection may hold objects the filtered list no longer shows.
            if (m_view) m_view->ClearSelection();
            plat::PostMessage(Handle(), FFM_REFRESHOBJECTBAR, 0, 0);
        }
        break;
    case ID_HIGHLIGHT_COLOR:
        if (IFileComponent* core = m_view ? m_view->Component() : nullptr;
            core && core->ChooseHighlightColor() == S_OK) {
            if (CMainFrame* main = GetApp() ? GetApp()->MainFrame() : nullptr) main->RedrawAllFrames();
        }
        break;
    default:
        if (IsEditCommand(command) && m_mode == kModeDesign) {
            RunDesignEdit(command);
        } else if (IsEditCommand(command)) {
            if (const plat::HWND focus = keyboard_owner::Window())
                plat::PostMessage(focus, TEM_EDITCOMMAND, command, 0);
        } else {
            RunFillerCommand(command);
        }
        break;
    }
    UpdateTitle();
}

void CChildFrame::OnFillerEvent(DISPID id, const std::vector<plat::Variant>& args)
{
    CMainFrame* main = GetApp() ? GetApp()->MainFrame() : nullptr;
    switch (id) {
    case 1: { // CurrentRecordSetChanged
        // The control's CurrentRecordSet is the place in the order it shows, which a sort
        // changes; the main frame's number box shows that place, as the control's own does.
        LONG count = 0;
        LONG displayPosition = 0;
        m_filler->GetRecordSetCount(&count);
        m_filler->GetCurrentRecordSet(&displayPosition);
        if (count != m_recordSetCount || displayPosition != m_curRecordSet) {
            m_recordSetCount = count;
            m_curRecordSet = displayPosition;
            if (main)
                plat::PostMessage(main->Handle(), FFM_RECORDSETCHANGED, static_cast<plat::WPARAM>(displayPosition),
                                  count);
        }
        break;
    }
    case 2: { // FileClose: the data and the protection password entered during the test come back
        IUnknown* source = args.empty() ? nullptr : args.front().AsUnknown();
        plat::ComPtr<IFileComponent> form;
        if (!m_view || !source || FAILED(source->QueryInterface(IID_IFileComponent, form.PutVoid()))) break;
        m_document->TakeFilledForm(form.Get());
        break;
    }
    case 3: { // ViewStateChanged: a preview zooms only up to 500%
        BOOL preview = FALSE;
        m_filler->IsPreview(&preview);
        if (main) main->SetFillZoomItems(FillZoomBoxItems(preview != FALSE));
        break;
    }
    case 4: { // ZoomChanged
        double magnification = 0;
        m_filler->GetMagnification(&magnification);
        if (main) main->ShowFillZoom(static_cast<int>(magnification * 100 + 1e-9));
        break;
    }
    case 5: // DataChanged
        // The control reports the record set it adds while the fill-in test opens the form;
        // only what changes once the test runs is a change of the form.
        if (m_view && m_mode == kModeFill && !m_openingFirstField && FillerDataReallyChanged(*m_filler))
            m_document->SetModifiedFlag(true);
        break;
    default: break;
    }
}
