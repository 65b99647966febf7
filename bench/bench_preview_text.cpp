// The print preview painting a page of 3,000 characters at ZoomRate 100: the host answers
// Draw with 30 lines of 100 characters in a 10-point face on the preview's device context,
// and each iteration repaints the control's window. The reference, run beside it in each
// iteration (outside its timing), is QPainter drawing the same lines at the same pixel
// size into a QImage of the window's size.
//
// Reported: ratio (preview paint time / reference time; target <= 3) and baseline_ms.
//
// The control is created through the runtime: build the component libraries (the default
// target) before running this program.
#include "bench/BenchCheck.h"
#include "bench/QtBenchmarkMain.h"
#include "controls/print/api/Pressbox.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/core/GlobalMemory.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/print/PaperSizes.h"
#include "platform/print/PrintDialog.h"
#include "platform/ui/ControlSite.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kLines = 30;
constexpr int kCharactersPerLine = 100;
constexpr int kPrinterDpi = 600;
constexpr int kPoints = 10;
constexpr int kWindowWidth = 1000;
constexpr int kWindowHeight = 1200;
// Printer pixels from the paper's corner to the first line, and between lines.
constexpr int kMargin = kPrinterDpi;
constexpr int kLineStep = kPrinterDpi / 5;

const std::vector<std::string>& Lines()
{
    static const std::vector<std::string> lines = [] {
        const std::string words = "The quick brown fox jumps over the lazy dog while the form fills itself in. ";
        std::vector<std::string> result;
        for (int line = 0; line < kLines; ++line) {
            std::string text;
            while (text.size() < size_t(kCharactersPerLine)) text += words[(text.size() + line * 7) % words.size()];
            result.push_back(text);
        }
        return result;
    }();
    return lines;
}

plat::HGLOBAL BlockWith(const std::vector<uint8_t>& bytes)
{
    plat::HGLOBAL block = plat::GlobalAlloc(plat::GHND, bytes.size());
    std::memcpy(plat::GlobalLock(block), bytes.data(), bytes.size());
    plat::GlobalUnlock(block);
    return block;
}

void PutPrinter(plat::ControlSite& site)
{
    plat::PrinterSettings pdf;
    pdf.names = plat::DevNames{"pdf", plat::kPdfPrinterName, "FILE:", false};
    pdf.devMode.deviceName = plat::kPdfPrinterName;
    pdf.devMode.paperSize = plat::DMPAPER_LETTER;
    pdf.devMode.printQuality = pdf.devMode.yResolution = kPrinterDpi;
    pdf.devMode.fields = plat::DM_PAPERSIZE | plat::DM_PRINTQUALITY | plat::DM_YRESOLUTION;
    plat::HGLOBAL mode = BlockWith(pdf.devMode.ToBytes());
    plat::HGLOBAL names = BlockWith(pdf.names.ToBytes());
    site.InvokeHelper(DISPID_PRESSBOX_DEVMODE, DISPATCH_PROPERTYPUT, nullptr,
                      {plat::Variant::IntPtr(reinterpret_cast<intptr_t>(mode))});
    site.InvokeHelper(DISPID_PRESSBOX_DEVNAMES, DISPATCH_PROPERTYPUT, nullptr,
                      {plat::Variant::IntPtr(reinterpret_cast<intptr_t>(names))});
    plat::GlobalFree(mode);
    plat::GlobalFree(names);
}

// The text as the host draws it, in printer pixels.
void DrawText(plat::DeviceContext& dc)
{
    plat::LogFont face;
    face.lfHeight = -kPoints * kPrinterDpi / 72;
    std::strcpy(face.lfFaceName, "Arial");
    plat::Font font(face);
    plat::Font* previous = dc.SelectObject(&font);
    dc.SetBkMode(plat::TRANSPARENT);
    for (int line = 0; line < kLines; ++line) dc.TextOut(kMargin, kMargin + line * kLineStep, Lines()[line]);
    dc.SelectObject(previous);
}

// The same lines at 100 percent on the screen: the paper's corner at the window's.
void DrawReference(QImage& image)
{
    const double scale = 96.0 / kPrinterDpi;
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font("Arial");
    font.setPixelSize(int(kPoints * 96 / 72.0 + 0.5));
    painter.setFont(font);
    const int ascent = painter.fontMetrics().ascent();
    for (int line = 0; line < kLines; ++line)
        painter.drawText(QPointF(kMargin * scale, (kMargin + line * kLineStep) * scale + ascent),
                         QString::fromStdString(Lines()[line]));
}

class PreviewHost {
public:
    PreviewHost()
    {
        Check(m_parent.Create("host", plat::WS_OVERLAPPED, plat::Rect(0, 0, kWindowWidth, kWindowHeight), nullptr));
        m_site.OnEvent(DIID__DPressboxEvents, DISPID_PRESSBOXEVENT_PREPAREPRINTING, [this](const auto&) {
            m_site.InvokeHelper(DISPID_PRESSBOX_MAXPAGE, DISPATCH_PROPERTYPUT, nullptr, {plat::Variant::I4(1)});
            m_site.InvokeHelper(DISPID_PRESSBOX_MINPAGE, DISPATCH_PROPERTYPUT, nullptr, {plat::Variant::I4(1)});
            PutPrinter(m_site);
        });
        m_site.OnEvent(DIID__DPressboxEvents, DISPID_PRESSBOXEVENT_DRAW,
                       [this](const std::vector<plat::Variant>& args) {
                           DrawText(*reinterpret_cast<plat::DeviceContext*>(args.at(0).AsIntPtr()));
                           ++m_draws;
                       });
        Check(m_site.CreateControl(ProgId_PrintXCtrl, "", plat::WS_CHILD, plat::Rect(0, 0, kWindowWidth, kWindowHeight),
                                   m_parent.GetSafeHwnd(), 1));
        m_site.InvokeHelper(DISPID_PRESSBOX_PRINTPREVIEW, DISPATCH_METHOD, nullptr);
        // Putting the rate the control already holds changes nothing: another rate first
        // switches the preview to zooming by rate.
        for (const int rate : {50, 100})
            m_site.InvokeHelper(DISPID_PRESSBOX_ZOOMRATE, DISPATCH_PROPERTYPUT, nullptr, {plat::Variant::I4(rate)});
        plat::WidgetFromHandle(m_parent.GetSafeHwnd())->show();
        plat::ShowWindow(m_site.GetSafeHwnd(), plat::SW_SHOW);
        plat::Variant status;
        m_site.InvokeHelper(DISPID_PRESSBOX_GETZOOMSTATUS, DISPATCH_METHOD, &status);
        Check(status.AsI4() == PRESSBOX_ZOOM_RATE);
    }
    ~PreviewHost()
    {
        m_site.DestroyControl();
        m_parent.DestroyWindow();
    }

    // One paint of the preview window into image; the host must have drawn its page.
    void Paint(QImage& image)
    {
        const int before = m_draws;
        plat::WidgetFromHandle(m_site.GetSafeHwnd())->render(&image);
        Check(m_draws > before);
    }

    QSize Size() const { return plat::WidgetFromHandle(m_site.GetSafeHwnd())->size(); }

private:
    plat::Window m_parent;
    plat::ControlSite m_site;
    int m_draws = 0;
};

void BM_PreviewText(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    PreviewHost host;
    QImage preview(host.Size(), QImage::Format_RGB32);
    QImage reference(host.Size(), QImage::Format_RGB32);
    double previewSeconds = 0;
    double referenceSeconds = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        host.Paint(preview);
        previewSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        state.PauseTiming();
        const Clock::time_point referenceStart = Clock::now();
        DrawReference(reference);
        referenceSeconds += std::chrono::duration<double>(Clock::now() - referenceStart).count();
        state.ResumeTiming();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["baseline_ms"] = 1000 * referenceSeconds / iterations;
    state.counters["ratio"] = referenceSeconds > 0 ? previewSeconds / referenceSeconds : 0;
    state.SetItemsProcessed(state.iterations() * kLines * kCharactersPerLine);
}
BENCHMARK(BM_PreviewText)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks<QApplication>(argc, argv); }
