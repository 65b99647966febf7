/*
 * Plays the host of the print control for the tests and adds helpers that draw a page and inspect
 * a finished PDF. SetUp registers the control's class, answers its dialogs through a modal hook
 * and attaches the event handlers before it creates the control. Hook and handlers read the
 * fixture's members when they run, so a test changes those members first and then drives the
 * control through Get, Put and Call. What happened is left in m_events and m_draws.
 */
#include "controls/print/tests/PressboxHost.h"

#include "controls/print/CPressboxCtrl.h"
#include "platform/com/Runtime.h"
#include "platform/com/Server.h"
#include "platform/core/DialogHook.h"
#include "platform/core/GlobalMemory.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/print/PaperSizes.h"
#include "platform/ui/FileDialog.h"
#include "platform/tests/RunTool.h"

#include <QRegularExpression>

#include <cstring>

using namespace plat;

namespace pressboxtest {
namespace {

HGLOBAL BlockWith(const std::vector<uint8_t>& bytes)
{
    HGLOBAL block = GlobalAlloc(GHND, bytes.size());
    std::memcpy(GlobalLock(block), bytes.data(), bytes.size());
    GlobalUnlock(block);
    return block;
}

} // namespace

PrinterSettings PdfPrinter()
{
    PrinterSettings settings;
    settings.names = DevNames{"pdf", kPdfPrinterName, "FILE:", false};
    settings.devMode.deviceName = kPdfPrinterName;
    // The flags tell which members count; orientation is flagged too, although its default value
    // stays in place.
    settings.devMode.fields = DM_ORIENTATION | DM_PAPERSIZE | DM_PRINTQUALITY | DM_YRESOLUTION;
    settings.devMode.paperSize = DMPAPER_LETTER;
    settings.devMode.printQuality = 600;
    settings.devMode.yResolution = 600;
    return settings;
}

void DrawHostPage(DeviceContext& dc, long page, int width, int height)
{
    Pen pen(PS_SOLID, 12, RGB(0, 0, 0));
    Brush block(RGB(30, 60, 200));
    dc.SelectObject(&pen);
    // A null brush leaves the frame hollow; the blue brush selected after it fills the block. For
    // 5100 x 6600 pixels the frame runs from (300, 300) to (4800, 6300) and the block from (600,
    // 900) to (2550, 2200).
    dc.SelectStockObject(NULL_BRUSH);
    dc.Rectangle(300, 300, width - 300, height - 300);
    dc.SelectObject(&block);
    dc.Rectangle(600, 900, width / 2, height / 3);
    LogFont face;
    face.lfHeight = -400;
    std::strcpy(face.lfFaceName, "Arial");
    Font font(face);
    Font* previous = dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(600, 600, "Page " + std::to_string(page) + " of the form");
    dc.SelectObject(previous);
    // Pen and brush are locals, so stock objects take their place before they are destroyed; the
    // font was swapped out above for the same reason.
    dc.SelectStockObject(BLACK_PEN);
    dc.SelectStockObject(WHITE_BRUSH);
}

int PdfPageCount(const std::string& path)
{
    const QString info = QString::fromUtf8(vlxtest::ToolOutput("pdfinfo", {QString::fromStdString(path)}));
    const auto match = QRegularExpression("Pages:\\s+(\\d+)").match(info);
    // Output without a Pages line gives -1, which no real page count can equal.
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

std::string PdfTitle(const std::string& path)
{
    const QString info = QString::fromUtf8(vlxtest::ToolOutput("pdfinfo", {QString::fromStdString(path)}));
    const auto match = QRegularExpression("Title:\\s+([^\\n]*)").match(info);
    return match.hasMatch() ? match.captured(1).trimmed().toStdString() : std::string();
}

bool PdfChecks(const std::string& path)
{
    // Starting at -1 makes a run that never sets the code count as failed. qpdf also exits with a
    // non-zero code for mere warnings, so those fail the check too.
    int exitCode = -1;
    vlxtest::ToolOutput("qpdf", {"--check", QString::fromStdString(path)}, &exitCode);
    return exitCode == 0;
}

void PressboxHostTest::SetUp()
{
    // Held until the end of TearDown, so the class is both registered and unregistered within its
    // lifetime.
    m_keys = std::make_unique<vlxtest::ScopedEmptyClassKeys>();
    com::RegisterInProcessClass(CLSID_PressboxCtrl, ProgId_PrintXCtrl, &com::CreateObject<CPressboxCtrl>);
    m_folder = vlxtest::MakeTempDir();
    m_saveAs = TempPath("out.pdf");
    m_printAnswer = [](PrintDialog& dialog) {
        dialog.flags |= PD_PRINTTOFILE;
        return IDOK;
    };
    SetModalHook([this](const ModalRequest& request) -> int {
        if (request.kind == "print" || request.kind == "print-setup") {
            m_events.push_back("dialog:" + request.kind);
            // The user names the file in the file dialog, not in the print dialog.
            auto* dialog = static_cast<PrintDialog*>(request.dialog);
            dialog->outputFile.clear();
            return m_printAnswer ? m_printAnswer(*dialog) : IDCANCEL;
        }
        if (request.kind == "file-save") {
            if (m_saveAs.empty()) return IDCANCEL;
            static_cast<FileDialog*>(request.dialog)->path = m_saveAs;
            return IDOK;
        }
        // A dialog of any other kind counts as cancelled.
        return IDCANCEL;
    });
    vlxtest::TakeShownMessages();

    ASSERT_TRUE(m_parent.Create("host", WS_OVERLAPPED, Rect{0, 0, 640, 480}, nullptr));
    m_site = std::make_unique<ControlSite>();
    const auto on = [this](DISPID id, ControlSite::EventHandler handler) {
        m_site->OnEvent(DIID__DPressboxEvents, id, std::move(handler));
    };
    on(DISPID_PRESSBOXEVENT_PREPAREPRINTING, [this](const std::vector<Variant>&) {
        m_events.push_back("PreparePrinting");
        Put(DISPID_PRESSBOX_MAXPAGE, Variant::I4(m_maxPage));
        Put(DISPID_PRESSBOX_MINPAGE, Variant::I4(m_minPage));
        if (!m_supplyPrinter) return;
        const PrinterSettings printer = PdfPrinter();
        HGLOBAL mode = BlockWith(printer.devMode.ToBytes());
        HGLOBAL names = BlockWith(printer.names.ToBytes());
        Put(DISPID_PRESSBOX_DEVMODE, Variant::IntPtr(reinterpret_cast<intptr_t>(mode)));
        Put(DISPID_PRESSBOX_DEVNAMES, Variant::IntPtr(reinterpret_cast<intptr_t>(names)));
        // The host still owns the blocks it handed in, so it frees them as soon as both Puts have
        // returned.
        GlobalFree(mode);
        GlobalFree(names);
    });
    on(DISPID_PRESSBOXEVENT_BEGINPRINTING,
       [this](const std::vector<Variant>&) { m_events.push_back("BeginPrinting"); });
    on(DISPID_PRESSBOXEVENT_ENDPRINTING, [this](const std::vector<Variant>&) { m_events.push_back("EndPrinting"); });
    on(DISPID_PRESSBOXEVENT_ZOOMCHANGED, [this](const std::vector<Variant>&) { m_events.push_back("ZoomChanged"); });
    on(DISPID_PRESSBOXEVENT_PREPAREDC, [this](const std::vector<Variant>& args) {
        if (m_onPrepareDC) m_onPrepareDC(reinterpret_cast<DeviceContext*>(args.at(0).AsIntPtr()));
    });
    on(DISPID_PRESSBOXEVENT_GETREPEAT, [this](const std::vector<Variant>& args) {
        m_events.push_back("GetRepeat:" + std::to_string(args.at(0).AsI4()));
        // args is const, so Assign works on a copy of the by-reference argument; the answer still
        // lands in the long that the control passed.
        Variant target = args.at(1);
        target.Assign(Variant::I4(static_cast<int32_t>(m_repeats)));
    });
    on(DISPID_PRESSBOXEVENT_DRAW, [this](const std::vector<Variant>& args) {
        auto* dc = reinterpret_cast<DeviceContext*>(args.at(0).AsIntPtr());
        // The event carries only the device context, so page and repeat are asked back from the
        // control while it is firing Draw.
        const DrawCall call{Get(DISPID_PRESSBOX_CURPAGE).AsI4(), Call(DISPID_PRESSBOX_GETCURREPEAT).AsI4()};
        m_draws.push_back(call);
        m_events.push_back("Draw");
        DrawHostPage(*dc, call.page, dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
        if (m_onDraw) m_onDraw(dc);
    });
    ASSERT_TRUE(m_site->CreateControl(ProgId_PrintXCtrl, "Print preview", WS_CHILD, Rect{0, 0, 640, 480},
                                      m_parent.GetSafeHwnd(), 100));
}

void PressboxHostTest::TearDown()
{
    // The control goes first, while its parent window and its class still exist. The modal hook
    // captures this, so the default answers are installed before the fixture object is destroyed.
    m_site.reset();
    m_parent.DestroyWindow();
    vlxtest::InstallDefaultAnswers();
    com::UnregisterInProcessClass(CLSID_PressboxCtrl);
    m_keys.reset();
}

Variant PressboxHostTest::Get(DISPID id)
{
    // The HRESULT is dropped: without a site, the caller gets a default Variant instead of an
    // error. Put is the one that reports its result.
    Variant result;
    if (m_site) m_site->InvokeHelper(id, DISPATCH_PROPERTYGET, &result);
    return result;
}

HRESULT PressboxHostTest::Put(DISPID id, const Variant& value)
{
    return m_site ? m_site->InvokeHelper(id, DISPATCH_PROPERTYPUT, nullptr, {value}) : E_UNEXPECTED;
}

Variant PressboxHostTest::Call(DISPID id, std::initializer_list<Variant> args)
{
    Variant result;
    if (m_site) m_site->InvokeHelper(id, DISPATCH_METHOD, &result, args);
    return result;
}

std::vector<std::string> PressboxHostTest::TakeEvents()
{
    // The swap leaves m_events empty for the next step of a test; m_draws is not touched and has
    // to be cleared separately.
    std::vector<std::string> events;
    events.swap(m_events);
    return events;
}

} // namespace pressboxtest
