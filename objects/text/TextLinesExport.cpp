// The PDF filter writes text one line at a time: the data object's RTF is laid out in a
// hidden rich-text window as the label shows it, and each laid-out line is measured (in
// the label's layout where the line alone would lay out the same, else moved on its own
// into a second, single-line window; both are kept from label to label) and sent as a text line
// (kind 9, phase 6) with its RTF and its place in the data object's margins.
#include "common/RichTextStream.h"
#include "common/RichTextWnd.h"
#include "common/TextEditorMessages.h"
#include "objects/ObjectExport.h"
#include "objects/text/KeptExportWindow.h"
#include "objects/text/LabelLineMeasure.h"
#include "objects/text/PdfTextLines.h"
#include "objects/text/TextExportWindow.h"
#include "platform/core/LengthUnits.h"
#include "platform/richedit/RichEditCtrl.h"
#include "platform/richtext/TwipsLayout.h"

#include <QFont>
#include <QFontMetricsF>
#include <QSizeF>
#include <QTextBlock>
#include <QTextDocument>

#include <cmath>
#include <map>
#include <optional>
#include <utility>

namespace objexport {

namespace {

constexpr int kLinesWindowId = 32001;
constexpr int kLineWindowId = 32002;
constexpr uint32_t kSingleSpacing = 240;
// Line-spacing rules (the word's high byte) that add to a line's height.
constexpr uint32_t kRuleAtLeast = 3;
constexpr uint32_t kRuleExactly = 4;

// The text box: the rectangle less the margins; a side pair whose margins do not fit
// collapses to its centre line.
void Deflate(int32_t& low, int32_t& high, int32_t marginLow, int32_t marginHigh)
{
    if (high - low > marginLow + marginHigh) {
        low += marginLow;
        high -= marginHigh;
    } else {
        low = high = static_cast<int32_t>((static_cast<int64_t>(low) + high) / 2);
    }
}

// The ascent (with internal leading) of the line's largest character, in units; the
// metrics are taken of the character's face at an em height of its size in twips.
class AscentMeter {
public:
    std::optional<double> LargestAscent(QTextDocument* document)
    {
        double largest = 0;
        QString face;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextFragment fragment = it.fragment();
                if (!fragment.isValid() || fragment.length() == 0) continue;
                const QTextCharFormat format = fragment.charFormat();
                const double points = format.fontPointSize();
                if (points > largest) {
                    largest = points;
                    const QStringList families = format.fontFamilies().toStringList();
                    face = families.isEmpty() ? QString() : families.first();
                }
            }
        }
        if (largest <= 0) return std::nullopt;
        return Ascent(face, largest);
    }

    double Ascent(const QString& face, double largest)
    {
        const int twips = static_cast<int>(std::lround(largest * 20));
        const auto key = std::make_pair(face, twips);
        auto found = m_cache.find(key);
        if (found == m_cache.end()) {
            QFont font(face);
            font.setPixelSize(twips);
            const QFontMetricsF metrics(font);
            const double internalLeading = metrics.ascent() + metrics.descent() - twips;
            found = m_cache.emplace(key, plat::TwipsToUnits(metrics.ascent() + std::max(0.0, internalLeading))).first;
        }
        return found->second;
    }

private:
    std::map<std::pair<QString, int>, double> m_cache;
};

AscentMeter& SharedAscentMeter()
{
    static AscentMeter meter;
    return meter;
}

} // namespace

PdfTextLines::PdfTextLines(IUnknown* sink, CExportObjData& data) : m_data(data)
{
    if (!sink || FAILED(sink->QueryInterface(IID_IExportPDF, m_pdf.PutVoid())) || !m_pdf) return;
    const TextFormat& format = data.Format();
    RectBlock box = data.Rect().rect;
    Deflate(box.left, box.right, format.marginLeft, format.marginRight);
    Deflate(box.top, box.bottom, format.marginTop, format.marginBottom);
    const LONG left = UnitsToPixels(box.left);
    const LONG top = UnitsToPixels(box.top);
    const LONG right = UnitsToPixels(box.right);
    const LONG bottom = UnitsToPixels(box.bottom);
    if (right == left || bottom == top) return;
    m_pixels = plat::Rect(left, top, right + 1, bottom + 1);
    m_lines.emplace(m_pixels, kLinesWindowId, format.multiLine != 0);
    if (!m_lines->Open(data.RtfText(), {format.lineSpacing, kTextAlignLeft, format.vAlign, format.bullet}))
        m_lines.reset();
}

std::optional<std::string> PdfTextLines::PlainText() const
{
    if (!m_lines || m_data.Format().multiLine == 0) return std::nullopt;
    const plat::RichEditCtrl* control = m_lines->Get()->GetControl();
    if (!control) return std::nullopt;
    return control->GetText();
}

void ExportTextLinesPdf(IUnknown* sink, CExportObjData* data)
{
    if (!data) return;
    PdfTextLines lines(sink, *data);
    lines.Send();
}

void PdfTextLines::Send()
{
    if (!m_lines) return;
    TextFormat& format = m_data.Format();
    const LONG left = m_pixels.left;
    const LONG top = m_pixels.top;
    const LONG right = m_pixels.right - 1;
    const LONG bottom = m_pixels.bottom - 1;
    TextExportWindow& lines = *m_lines->Get();
    const double free = (bottom - top) - lines.LaidOutPixels().height();
    const auto n = static_cast<int32_t>(PixelsToUnits(free));
    if (format.vAlign == kTextAlignBottom) format.marginTop += n + 1;
    else if (format.vAlign == kTextAlignCentre) format.marginTop += n / 2 + 1;

    KeptExportWindow keptLine(m_pixels, kLineWindowId, false);
    if (!keptLine.OpenEmpty()) return;
    TextExportWindow& line = *keptLine.Get();
    plat::RichEditCtrl& source = *lines.GetControl();
    plat::RichEditCtrl& target = *line.GetControl();
    // The control counts an empty text as one line.
    const auto count = static_cast<size_t>(source.GetLineCount()); // lays the text out at the window's width
    const std::vector<plat::LaidOutLine> laidOut = plat::LaidOutLines(source.Document());
    const auto firstOf = [&](size_t i) { return i < laidOut.size() ? laidOut[i].firstChar : 0; };
    // A line leaves out the blank it wrapped at or its paragraph's end; a line broken inside a
    // word or after a hyphen ends in a character of its own, which must not be lost.
    const auto endOf = [&](size_t i) {
        if (i + 1 >= count) return -1;
        const int next = firstOf(i + 1);
        return source.Document()->characterAt(next - 1).isSpace() ? next - 1 : next;
    };
    const uint32_t rule = format.lineSpacing >> 24;
    // Only the rules that add to a line's height need the single-spaced height.
    const bool adds = rule == kRuleAtLeast || rule == kRuleExactly;
    for (size_t i = 0; i < count; ++i) {
        source.SetSel(firstOf(i), endOf(i));
        // The filter reads the line's own RTF whichever way the line is measured.
        std::optional<RichTextMemoryFile> piece = StreamOut(source, plat::SF_RTF | plat::SFF_SELECTION);
        if (piece && piece->Length() > 0)
            m_data.RtfText().assign(reinterpret_cast<const char*>(piece->Data()), piece->Length());
        // A line that lays out alone as it does in the label is measured in the label:
        // moving it into the line window would read its RTF back and shape it again.
        const std::optional<LabelLineMeasure> own =
            adds ? std::nullopt : MeasureLabelLine(source.Document(), firstOf(i), endOf(i));
        double h1 = 0;
        QSizeF laid;
        std::optional<double> ascent;
        if (own) {
            laid = {TwipsToWholePixels(own->widthTwips), TwipsToWholePixels(own->heightTwips)};
            ascent = SharedAscentMeter().Ascent(own->face, own->points);
        } else {
            {
                // The line is laid out once, in the spacing it is measured in first.
                const plat::LayoutHold hold(target);
                if (piece) StreamIn(target, *piece);
                line.SendMessage(TEM_SETLINESPACING, adds ? kSingleSpacing : format.lineSpacing);
            }
            if (adds) {
                h1 = line.LaidOutPixels().height();
                line.SendMessage(TEM_SETLINESPACING, format.lineSpacing);
            }
            laid = line.LaidOutPixels();
            ascent = SharedAscentMeter().LargestAscent(target.Document());
        }
        const double h2 = laid.height();
        const double extra = adds ? PixelsToUnits(h2 - h1) : 0.0;
        const auto lineHeight = static_cast<int32_t>(PixelsToUnits(h2));
        const auto spare = static_cast<int32_t>(PixelsToUnits((right - left) - laid.width()));
        const int32_t a = ascent ? static_cast<int32_t>(*ascent) : lineHeight;

        const int32_t savedLeft = format.marginLeft;
        const int32_t drop = static_cast<int32_t>(extra) + a;
        format.marginTop += drop;
        if (format.hAlign == kTextAlignRight) format.marginLeft += spare + 1;
        else if (format.hAlign == kTextAlignCentre) format.marginLeft += spare / 2 + 1;
        m_pdf->ExportObject(&m_data, kKindStatic, kExportPhaseContent);
        format.marginTop += lineHeight - drop;
        format.marginLeft = savedLeft;
    }
}

} // namespace objexport
