// Getting a form into the control (file, stream, memory block), preparing it for filling,
// closing and saving it.
#include "common/VlxPageBase.h"
#include "controls/filler/CFillView.h"
#include "controls/filler/CPageStatusWnd.h"
#include "controls/filler/CVlxFillerCtrl.h"
#include "controls/filler/FillerWindow.h"
#include "controls/filler/api/Fillpane.h"
#include "controls/filler/StreamReader.h"
#include "database/api/IDBRecordSet.h"
#include "document/api/IFileComponent.h"
#include "formula/api/IVlxFormulaCo.h"
#include "objects/api/IDrawObject.h"
#include "platform/archive/Archive.h"
#include "platform/archive/Exceptions.h"
#include "platform/com/Runtime.h"
#include "platform/com/Stream.h"
#include "platform/core/GlobalMemory.h"
#include "platform/ui/ControlSite.h"
#include "platform/ui/WindowApi.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QCursor>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QString>

#include <cstring>

using namespace plat;

// Brings a form into the control and takes it out again. OpenFile, OpenFileEx and OpenFromHandle
// turn their source into a byte stream for OpenFrom, which closes the current form, creates and
// wires a document component, loads it and has PrepareDocument set up record sets, order and
// windows. m_inLifecycle is held during loading and saving and makes Busy() true, so that a nested
// open or save is refused. m_document is assigned only after a successful load; a null m_document
// means an empty control.
Q_LOGGING_CATEGORY(lcFillpane, "vellumix.fillpane")

bool CVlxFillerCtrl::Busy() const { return m_inLifecycle || m_printing; }

bool CVlxFillerCtrl::OpenFile(const std::string& path)
{
    if (Busy()) return false;
    std::unique_ptr<FileStream> file;
    try {
        file = FileStream::Open(path, FileStream::Mode::Read);
    } catch (const FileException& error) {
        // A file that cannot be opened is reported as a failure with the control left empty,
        // not as a successful load of an empty form: a host would take that for the form.
        CloseFile();
        m_lastError.SetFrom(lcFillpane(), error, "cannot open " + path);
        return false;
    }
    // Only a form opened by path has its missing add-ins reported; the stream and memory routes
    // pass false.
    if (!OpenFrom(file.get(), true)) return false;
    // Only the last suffix is dropped: "invoice.v2.frm" gives "invoice.v2". The name is set after
    // OpenFrom because CloseFile, called in there, clears it.
    m_formName = QFileInfo(QString::fromStdString(path)).completeBaseName().toStdString();
    return true;
}

bool CVlxFillerCtrl::OpenFileEx(IUnknown* source)
{
    if (Busy()) return false;
    ComPtr<IStream> stream;
    if (!source || FAILED(source->QueryInterface(IID_IStream, stream.PutVoid())) || !stream) {
        // A source that offers no stream is turned down before OpenFrom runs, so the form already
        // open stays, whereas OpenFile closes it when the file cannot be opened.
        m_lastError.Set(lcFillpane(), "OpenFileEx needs a stream");
        return false;
    }
    filler::StreamReader reader(stream.Get());
    return OpenFrom(&reader, false);
}

bool CVlxFillerCtrl::OpenFromHandle(intptr_t handle)
{
    if (Busy()) return false;
    auto* block = reinterpret_cast<HGLOBAL>(handle);
    if (!block || !IsGlobalBlock(block)) {
        m_lastError.Set(lcFillpane(), "OpenFromHandle needs a live global memory block");
        return false;
    }
    // A copy: the block stays the caller's, who may free it once this returns.
    const size_t size = GlobalSize(block);
    // The block can be unlocked straight after this line only because the stream has its own copy
    // of the bytes. GlobalSize gives the allocated size, which may exceed what the caller asked
    // for, so bytes can follow the form's data.
    MemoryStream bytes(GlobalLock(block), size);
    GlobalUnlock(block);
    return OpenFrom(&bytes, false);
}

bool CVlxFillerCtrl::OpenFrom(ByteStream* source, bool reportAddIns)
{
    CloseFile();
    // Set only after CloseFile, which refuses to close an open form while Busy(). Each way out
    // below has to reset it, or later opens and saves would be refused.
    m_inLifecycle = true;
    ComPtr<IFileComponent> document;
    if (FAILED(com::CreateInstanceByProgId(ProgId_VlxFileComponent, IID_IFileComponent, document.PutVoid())) ||
        !document) {
        m_inLifecycle = false;
        m_lastError.Set(lcFillpane(), "the form document component is not available");
        return false;
    }
    m_oleItems = std::make_unique<std::vector<CYmrCntrItem*>>();
    if (m_view) m_view->SetDocument(document.Get());
    document->CreateDatabase();
    document->SetOleItemList(m_oleItems.get());
    document->CreateFormulaComponent();
    document->CreateNotepadComponent();
    // A window given through SetFrameWndHandle takes precedence over the control's parent.
    const HWND owner = m_ownerWindow ? m_ownerWindow : GetParent(Hwnd());
    document->SetFrameWindow(Window::FromHandle(owner));
    document->SetViewWindow(m_view.get());
    document->SetWorkingMode(1);
    IDBRecordSet* rs = nullptr;
    if (SUCCEEDED(document->GetDBRecordSet(&rs)) && rs) rs->Open(TRUE);

    try {
        Archive archive(*source, Archive::Mode::Load);
        document->Serialize(&archive);
    } catch (const std::exception& error) {
        // A damaged form: nothing of it stays, and the reason is kept for the host.
        if (const auto* archiveError = dynamic_cast<const ArchiveException*>(&error))
            m_lastError.Set(lcFillpane(), std::string("the form is damaged: ") + error.what(),
                            static_cast<int64_t>(archiveError->Offset()));
        else m_lastError.SetFrom(lcFillpane(), error, "the form cannot be read");
        // m_document was never assigned, so CloseFile would find nothing to close, and the wiring
        // is undone here. The document was given a bare pointer to the item list, so it is cleared
        // before the list is freed.
        document->ClearDocument();
        if (m_view) m_view->SetDocument(nullptr);
        m_oleItems.reset();
        m_inLifecycle = false;
        return false;
    }
    m_document = document;
    PrepareDocument();
    if (reportAddIns) m_document->ReportMissingAddIns(owner);
    m_lastError.Clear();
    m_inLifecycle = false;
    return true;
}

// Expects m_document to be set and runs inside OpenFrom with m_inLifecycle still true.
void CVlxFillerCtrl::PrepareDocument()
{
    IFileComponent* document = m_document.Get();
    document->SetZoom(m_view->FitMode(), m_view->Zoom());
    m_view->UpdateZoom();
    document->UpdateScrollBars(TRUE);

    if (IDispatch* formulas = document->GetFormulaDispatch()) {
        DispatchDriver driver(formulas);
        driver.Call(DISPID_FML_RESETFIELDLIST, {});
        driver.Call(DISPID_FML_RESETMAP, {});
    }

    document->UpdateRepeatCounts();
    document->GetDocSetup(&m_setup);
    m_repeatDocument = false;
    VlxPageList* pages = nullptr;
    if (SUCCEEDED(document->GetPageList(&pages)) && pages) {
        // One repeating page is enough to make the whole form count as repeating.
        for (CVlxPageBase* page : *pages) m_repeatDocument = m_repeatDocument || page->GetRecord()->repeatFlag != 0;
    }

    bool dataChanged = false;
    const auto rs = RecordSets();
    // A form without any record set gets one with rows, calculated values and a header, so that
    // there is something to fill in. The count read below is then 1, and the host is told that the
    // data changed.
    if (rs && rs->GetRecordSetCount() == 0 && SUCCEEDED(rs->InsertRecordSet(-1))) {
        AppendNewRows(rs.Get());
        Recalculate();
        const RecordSetHeader header{1, 0};
        rs->SetRecordSetHeader(&header);
        dataChanged = true;
    }
    const LONG count = rs ? rs->GetRecordSetCount() : 0;
    // The display order starts as the database order: three record sets give 0, 1, 2.
    m_order.resize(static_cast<size_t>(count));
    for (LONG i = 0; i < count; ++i) {
        m_order[static_cast<size_t>(i)] = i;
        rs->SetCurrentRecordSet(i);
        // NormaliseLoaded stands to the left of the || so that it runs for every record set; the
        // other way round, the first change would skip the rest.
        dataChanged = NormaliseLoaded(rs.Get()) || dataChanged;
    }
    m_position = 0;
    // The loop leaves the last record set current, so the first is selected again to agree with
    // m_position.
    if (rs && count > 0) rs->SetCurrentRecordSet(0);
    document->SetCurrentRepeat(0);
    m_hasDBField = rs && rs->GetColumnCount() > 0;
    m_unlocked = W56() != 0;

    if (m_children.pages) m_children.pages->PostMessage(PTM_SETPAGE, 0, pages ? static_cast<LPARAM>(pages->size()) : 0);
    if (m_children.number) m_children.number->UpdateRecordSetNumber();
    SendMessage(Hwnd(), FLM_UPDATEUI, 0, 0);
    if (m_view && !m_preview) {
        ShowWindow(m_view->GetSafeHwnd(), SW_SHOW);
        m_view->Invalidate();
    }
    document->SetFocusField(0, 0);
    // A handler that tries to open, close or save from here gets false, because the load is not
    // over yet.
    FireEvent(DISPID_FILLEREVENT_CURRENTRECORDSETCHANGED);
    if (m_window) m_window->SetFocus();
    if (dataChanged) FireDataChanged();
}

// Closing an empty control counts as success; false means that the control is busy and the form is
// still open.
bool CVlxFillerCtrl::CloseFile()
{
    if (!m_document) return true;
    if (Busy()) return false;
    // The edit is ended synchronously while the document still exists, and before the host
    // receives the document with the event. The document is cleared only after that.
    SendEndEdit();
    FireEvent(DISPID_FILLEREVENT_FILECLOSE, {Variant::Unknown(m_document.Get())});
    m_document->ClearDocument();
    m_document = nullptr;
    m_formName.clear();
    m_oleItems.reset();
    if (m_view) {
        m_view->SetDocument(nullptr);
        // A field's description must not stay up over the empty view.
        m_view->PopToolTip();
        m_view->Invalidate();
    }
    // The window may already be gone when the control is being released.
    if (Hwnd()) SendMessage(Hwnd(), FLM_UPDATEUI, 0, 0);
    return true;
}

bool CVlxFillerCtrl::SaveFile(const std::string& path)
{
    if (!m_document || Busy()) return false;
    m_inLifecycle = true;
    bool saved = false;
    try {
        // Written beside the target and moved over it only once everything is written.
        const auto file = FileStream::Open(path, FileStream::Mode::Write);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
        {
            // The inner scope ends the archive before the file is committed. An exception from
            // Serialize or Flush goes to the catch and skips Commit, and the guard restores the
            // cursor on that way too.
            Archive archive(*file, Archive::Mode::Store);
            m_document->Serialize(&archive);
            archive.Flush();
        }
        file->Commit();
        saved = true;
        m_formName = QFileInfo(QString::fromStdString(path)).completeBaseName().toStdString();
        m_lastError.Clear();
    } catch (const std::exception& error) {
        m_lastError.SetFrom(lcFillpane(), error, "cannot save " + path);
    }
    m_inLifecycle = false;
    return saved;
}

void CVlxFillerCtrl::Activate()
{
    if (!m_document) return;
    IDBRecordSet* rs = nullptr;
    IDispatch* formulas = m_document->GetFormulaDispatch();
    if (formulas && SUCCEEDED(m_document->GetDBRecordSet(&rs)) && rs) {
        DispatchDriver(formulas).Call(DISPID_FML_INITFORMULA, {Variant::Unknown(rs)});
    }
    // The edit window is optional, and its handle is tested with IsWindow because it could belong
    // to a window destroyed since.
    HWND edit = nullptr;
    if (SUCCEEDED(m_document->GetEditWindow(&edit)) && edit && IsWindow(edit)) SetFocus(edit);
}
