// Printing and preview through the embedded print control: the filler switches between
// its fill view and the preview, hands the print control its printer and page range and
// draws every page the print control asks for.
#include "common/VlxPageBase.h"
#include "controls/filler/CFillView.h"
#include "controls/filler/CVlxFillerCtrl.h"
#include "controls/filler/api/Fillpane.h"
#include "controls/print/api/Pressbox.h"
#include "database/api/IDBRecordSet.h"
#include "document/api/IFileComponent.h"
#include "platform/core/GlobalMemory.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/print/PaperSizes.h"
#include "platform/print/PrinterSettings.h"
#include "platform/ui/ControlSite.h"
#include "platform/ui/WindowApi.h"

#include <QPageLayout>

#include <cstring>

using namespace plat;

namespace {

// Runs printing and preview through m_pressbox, which is steered by dispatch calls and answers
// with events. ConnectPressboxEvents routes those events to the handlers that set up the printer,
// measure it, draw pages and report repeats and zoom. Printer settings cross this border as global
// memory blocks holding DEVNAMES and DEVMODE bytes. m_preview says which view the filler shows,
// and OnPreparePrinting does nothing while it is set, so the point at which it changes matters.
// After a print or a printer setup the control's printer is read back and becomes the
// application's printer.
HGLOBAL BlockOf(const std::vector<uint8_t>& bytes)
{
    // GHND memory is movable, so the handle has to be locked before its bytes can be written.
    // Empty input skips the copy, as a block of size zero has no memory to lock.
    HGLOBAL block = GlobalAlloc(GHND, bytes.size());
    if (block && !bytes.empty()) {
        std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
        GlobalUnlock(block);
    }
    return block;
}

// Copies the content and leaves the block with its owner. GlobalSize may report more than was
// asked for at allocation, so the vector can carry extra bytes behind the structure.
std::vector<uint8_t> BytesOf(HGLOBAL block)
{
    std::vector<uint8_t> bytes(GlobalSize(block));
    if (!bytes.empty()) {
        std::memcpy(bytes.data(), GlobalLock(block), bytes.size());
        GlobalUnlock(block);
    }
    return bytes;
}

} // namespace

// Without a print control the result stays a default Variant, so callers can read a property
// without testing m_pressbox first.
Variant CVlxFillerCtrl::Pressbox(DISPID id, uint16_t flags, std::initializer_list<Variant> args)
{
    Variant result;
    if (m_pressbox) m_pressbox->InvokeHelper(id, flags, &result, args);
    return result;
}

// Asks the print control for its own state, which can differ from m_preview: PrintPreview sets
// that flag only after the control's preview call has returned.
bool CVlxFillerCtrl::PressboxPreviewing() { return Pressbox(DISPID_PRESSBOX_ISPREVIEW, DISPATCH_METHOD).AsBool(); }

// The application's printer: the one the user chose last, in the designer or here.
PrinterSettings& CVlxFillerCtrl::DefaultPrinter() { return ApplicationPrinter(); }

// This method owns both blocks and frees them only after both property puts have returned.
void CVlxFillerCtrl::HandPrinterToPressbox(const PrinterSettings& settings)
{
    HGLOBAL names = BlockOf(settings.names.ToBytes());
    HGLOBAL mode = BlockOf(settings.devMode.ToBytes());
    Pressbox(DISPID_PRESSBOX_DEVNAMES, DISPATCH_PROPERTYPUT, {Variant::IntPtr(reinterpret_cast<intptr_t>(names))});
    Pressbox(DISPID_PRESSBOX_DEVMODE, DISPATCH_PROPERTYPUT, {Variant::IntPtr(reinterpret_cast<intptr_t>(mode))});
    GlobalFree(names);
    GlobalFree(mode);
}

// Writes to settings only once both blocks exist and the names have parsed, so on false the
// caller's settings are unchanged. Neither handle is freed here.
bool CVlxFillerCtrl::PressboxPrinter(PrinterSettings* settings)
{
    auto* mode = reinterpret_cast<HGLOBAL>(Pressbox(DISPID_PRESSBOX_DEVMODE, DISPATCH_PROPERTYGET).AsIntPtr());
    auto* names = reinterpret_cast<HGLOBAL>(Pressbox(DISPID_PRESSBOX_DEVNAMES, DISPATCH_PROPERTYGET).AsIntPtr());
    if (!mode || !names) return false;
    const std::vector<uint8_t> modeBytes = BytesOf(mode);
    const std::vector<uint8_t> nameBytes = BytesOf(names);
    const auto parsedNames = DevNames::FromBytes(nameBytes.data(), nameBytes.size());
    if (!parsedNames) return false;
    settings->devMode = DevMode::FromBytes(modeBytes.data(), modeBytes.size());
    settings->names = *parsedNames;
    return true;
}

void CVlxFillerCtrl::PrintPreview()
{
    if (m_preview || !m_document || !m_pressbox || !m_pressbox->GetSafeHwnd()) return;
    // Ends a running field edit first, so that the preview is drawn from the finished input.
    SendEndEdit();
    Pressbox(DISPID_PRESSBOX_PRINTPREVIEW, DISPATCH_METHOD);
    m_previewFitType = 0;
    // Set only after the preview call: a prepare event raised during that call must still find the
    // flag false, or OnPreparePrinting would return before handing over the printer and the form's
    // paper.
    m_preview = true;
    RecalcLayout();
    ResetPreviewZoom();
    SendMessage(Hwnd(), FLM_UPDATEUI, 0, 0);
    FireEvent(DISPID_FILLEREVENT_VIEWSTATECHANGED);
    FireEvent(DISPID_FILLEREVENT_ZOOMCHANGED);
}

// Sends the fit type as false, which is what SetFitMode sends for m_previewFitType 0. Both callers
// set the field to 0 beforehand, so field and control agree.
void CVlxFillerCtrl::ResetPreviewZoom()
{
    Pressbox(DISPID_PRESSBOX_SETFITTYPE, DISPATCH_METHOD, {Variant::Bool(false)});
    Pressbox(DISPID_PRESSBOX_LOCK, DISPATCH_PROPERTYPUT, {Variant::Bool(false)});
    Pressbox(DISPID_PRESSBOX_AUTOZOOM, DISPATCH_PROPERTYPUT, {Variant::Bool(false)});
}

// m_preview stays true all the way through, so OnPreparePrinting returns early and the control
// keeps the printer it holds, for example the one just picked in PrintSetup. The view itself does
// not change, hence only the zoom event.
void CVlxFillerCtrl::RebuildPreview()
{
    Pressbox(DISPID_PRESSBOX_CLOSEPRINTPREVIEW, DISPATCH_METHOD);
    Pressbox(DISPID_PRESSBOX_PRINTPREVIEW, DISPATCH_METHOD);
    m_previewFitType = 0;
    RecalcLayout();
    ResetPreviewZoom();
    FireEvent(DISPID_FILLEREVENT_ZOOMCHANGED);
}

void CVlxFillerCtrl::FillForm()
{
    if (!m_document) return;
    if (m_preview) {
        // Cleared before RecalcLayout, so that the layout is worked out for the fill view.
        m_preview = false;
        RecalcLayout();
        FireEvent(DISPID_FILLEREVENT_VIEWSTATECHANGED);
        FireEvent(DISPID_FILLEREVENT_ZOOMCHANGED);
    } else {
        SendEndEdit();
    }
    m_fillTool = true;
    SendMessage(Hwnd(), FLM_UPDATEUI, 0, 0);
}

void CVlxFillerCtrl::Print()
{
    if (!m_document || !m_pressbox || !m_pressbox->GetSafeHwnd() || m_printing) return;
    // Leaves the preview first, because OnPreparePrinting skips the printer and page range while
    // m_preview is set.
    if (m_preview) FillForm();
    SendEndEdit();
    // Keeps a second Print from starting while the print call is still running.
    m_printing = true;
    Pressbox(DISPID_PRESSBOX_PRINT, DISPATCH_METHOD, {Variant::Str("")});
    m_printing = false;
    // The printer chosen in the print dialog is the one the next print starts from.
    PrinterSettings chosen;
    if (PressboxPrinter(&chosen)) DefaultPrinter() = chosen;
}

void CVlxFillerCtrl::PrintSetup()
{
    if (!m_document || !m_pressbox) return;
    // Outside the preview the print control starts from the application's printer; in it,
    // from the printer it previews on.
    if (!m_preview) HandPrinterToPressbox(DefaultPrinter());
    Pressbox(DISPID_PRESSBOX_DOPRINTSETUP, DISPATCH_METHOD);
    // The choice is the application's printer, which a rebuilt preview starts from too.
    PrinterSettings chosen;
    if (PressboxPrinter(&chosen)) DefaultPrinter() = chosen;
    if (m_preview) RebuildPreview();
}

void CVlxFillerCtrl::SetupPrintTuner()
{
    if (!m_document) return;
    SendEndEdit();
    // Read before the dialog opens, so that the comparison afterwards shows whether the user
    // changed it. Only such a change rebuilds the preview.
    const BOOL shrink = m_document->GetShrinkToFit();
    m_document->DoPrintTuneDialog();
    if (m_preview && shrink != m_document->GetShrinkToFit()) RebuildPreview();
}

void CVlxFillerCtrl::OnPreparePrinting()
{
    if (!m_document || m_preview) return;
    // Works on a copy: the form's paper and orientation go to the print control without altering
    // the application's printer here.
    PrinterSettings settings = DefaultPrinter();
    LONG paper = 0;
    m_document->GetPaperCode(&paper);
    settings.devMode.paperSize = static_cast<int16_t>(paper);
    // A DEVMODE member counts only if its bit is set in fields, so each value written needs its
    // flag.
    settings.devMode.fields |= DM_PAPERSIZE | DM_ORIENTATION;
    if (paper == DMPAPER_USER) {
        LONG width = 0, height = 0;
        m_document->GetPageSize(&width, &height);
        // DEVMODE measures paper in tenths of a millimetre, so dividing by 5 takes the page size
        // as fiftieths: a height of 14850 becomes 2970, which is 297 mm.
        settings.devMode.paperLength = static_cast<int16_t>(height / 5);
        settings.devMode.paperWidth = static_cast<int16_t>(width / 5);
        settings.devMode.fields |= DM_PAPERLENGTH | DM_PAPERWIDTH;
    }
    int16_t orientation = DMORIENT_PORTRAIT;
    m_document->GetOrientation(&orientation);
    settings.devMode.orientation = orientation;
    HandPrinterToPressbox(settings);
    // The page range below is needed for a real print only. In the preview OnDraw takes the
    // document's current page instead.
    if (PressboxPreviewing()) return;
    VlxPageList* pages = nullptr;
    m_document->GetPageList(&pages);
    LONG current = 0;
    m_document->GetCurrentPage(&current);
    Pressbox(DISPID_PRESSBOX_MINPAGE, DISPATCH_PROPERTYPUT, {Variant::I4(1)});
    Pressbox(DISPID_PRESSBOX_MAXPAGE, DISPATCH_PROPERTYPUT,
             {Variant::I4(pages ? static_cast<int32_t>(pages->size()) : 1)});
    // The print control counts pages from 1 and the document from 0: current page 2 is sent as 3,
    // and OnDraw subtracts the 1 again.
    Pressbox(DISPID_PRESSBOX_CURPAGE, DISPATCH_PROPERTYPUT, {Variant::I4(current + 1)});
}

void CVlxFillerCtrl::OnBeginPrinting()
{
    PrinterSettings settings;
    if (!m_document || !PressboxPrinter(&settings)) return;
    // Built from the printer the control holds now, which may differ from the one
    // OnPreparePrinting handed over if the user picked another in the print dialog. Without a
    // printer or a context the document keeps its scale and margins.
    const auto dc = DeviceContext::ForPrinterInformation(PageLayoutOf(settings), ResolutionOf(settings));
    if (!dc) return;
    m_document->UpdatePrintScale(dc->GetSafeHdc());
    m_document->UpdatePrinterMargins(dc->GetSafeHdc());
}

void CVlxFillerCtrl::OnDraw(DeviceContext* dc)
{
    if (!m_document || !dc) return;
    if (PressboxPreviewing()) {
        LONG page = 0;
        m_document->GetCurrentPage(&page);
        m_document->PrintPage(dc, page);
        return;
    }
    const auto rs = RecordSets();
    RecordSetHeader header;
    const LONG repeats = rs && SUCCEEDED(rs->GetRecordSetHeader(&header)) ? header.repeatedPageCount : 0;
    LONG repeat = Pressbox(DISPID_PRESSBOX_GETCURREPEAT, DISPATCH_METHOD).AsI4();
    // Repeats count from 0, so with 3 repeated pages the valid values are 0 to 2. Anything higher
    // falls back to the first, and so does every value when no header can be read.
    if (repeat >= repeats) repeat = 0;
    const LONG page = Pressbox(DISPID_PRESSBOX_CURPAGE, DISPATCH_PROPERTYGET).AsI4() - 1;
    // PrintPage is given a page but no repeat, so the repeat must be set on the document. Page and
    // repeat are both saved here and put back afterwards, so the fill view stays where the user
    // left it.
    const LONG savedRepeat = m_document->GetCurrentRepeat();
    LONG savedPage = 0;
    m_document->GetCurrentPage(&savedPage);
    m_document->SetCurrentRepeat(repeat);
    m_document->SetCurrentPage(page);
    m_document->PrintPage(dc, page);
    m_document->SetCurrentPage(savedPage);
    m_document->SetCurrentRepeat(savedRepeat);
}

// Tells the print control how often to print a page; page is an index from 0. With a count of 3, a
// page whose repeatFlag is set gives 3 and any other page gives 1. Indexes outside the list also
// give 1.
LONG CVlxFillerCtrl::OnGetRepeat(LONG page)
{
    if (!m_document || PressboxPreviewing()) return 1;
    VlxPageList* pages = nullptr;
    if (FAILED(m_document->GetPageList(&pages)) || !pages || page < 0 || page >= static_cast<LONG>(pages->size()))
        return 1;
    const auto rs = RecordSets();
    RecordSetHeader header{0, 0};
    if (!rs || FAILED(rs->GetRecordSetHeader(&header))) header = RecordSetHeader{0, 0};
    return (*pages)[static_cast<size_t>(page)]->GetRecord()->repeatFlag ? header.repeatedPageCount : 1;
}

void CVlxFillerCtrl::OnPressboxZoomChanged()
{
    if (CFillerZoomCombo* zoom = m_children.zoom.get()) {
        // Without a view or a document the zoom box is disabled and emptied, so it shows no stale
        // rate.
        const bool enabled = m_view && m_document;
        EnableWindow(zoom->GetSafeHwnd(), enabled);
        zoom->SetText(enabled ? std::to_string(Pressbox(DISPID_PRESSBOX_ZOOMRATE, DISPATCH_PROPERTYGET).AsI4()) + "%"
                              : std::string());
    }
    FireEvent(DISPID_FILLEREVENT_ZOOMCHANGED);
}

// Needs m_pressbox to exist. The handlers hold a plain pointer to this object, so the print
// control must not raise events after it is gone.
void CVlxFillerCtrl::ConnectPressboxEvents()
{
    const auto on = [this](DISPID id, ControlSite::EventHandler handler) {
        m_pressbox->OnEvent(DIID__DPressboxEvents, id, std::move(handler));
    };
    const auto dcOf = [](const std::vector<Variant>& args) {
        // The draw event carries the device context as an integer. Without arguments this yields
        // null, which OnDraw rejects.
        return reinterpret_cast<DeviceContext*>(args.empty() ? 0 : args[0].AsIntPtr());
    };
    on(DISPID_PRESSBOXEVENT_DRAW, [this, dcOf](const std::vector<Variant>& args) { OnDraw(dcOf(args)); });
    on(DISPID_PRESSBOXEVENT_PREPAREPRINTING, [this](const std::vector<Variant>&) { OnPreparePrinting(); });
    on(DISPID_PRESSBOXEVENT_BEGINPRINTING, [this](const std::vector<Variant>&) { OnBeginPrinting(); });
    on(DISPID_PRESSBOXEVENT_ZOOMCHANGED, [this](const std::vector<Variant>&) { OnPressboxZoomChanged(); });
    on(DISPID_PRESSBOXEVENT_GETREPEAT, [this](const std::vector<Variant>& args) {
        if (args.size() < 2) return;
        // The handler returns nothing, so the count goes back through the event's second argument.
        // It is assigned through a copy because args is const.
        Variant target = args[1];
        target.Assign(Variant::I4(OnGetRepeat(args[0].AsI4())));
    });
}
