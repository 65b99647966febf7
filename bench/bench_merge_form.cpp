// A mail merge of an everyday A4 form printed through the print control to PDF: a title, a
// rule under it, 4 boxes, 6 labels, 5 fields bound to 5 columns and a Code 39 bar code, one
// record set per page, 1,000 and 10,000 record sets. The floor is a plain QPdfWriter loop
// drawing the same page: the texts, the rule, the boxes and the bars. What the case reports,
// and its targets: bench/MergePrintJob.h. The same merge of names and places beyond Latin
// letters (German, Russian, Chinese) runs as its own case; its target is to stay within
// 1.05x of the Latin one.
#include "addins/oddments/api/IBarCodeAddIn.h"
#include "addins/oddments/api/OddmentsClasses.h"
#include "bench/BenchCheck.h"
#include "bench/FormDocumentFixture.h"
#include "bench/GlobalBlock.h"
#include "bench/MergePrintJob.h"
#include "bench/OddmentsRegistration.h"
#include "bench/QtBenchmarkMain.h"
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "database/api/IDBRecordSet.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IExternalObject.h"
#include "objects/api/ILineShape.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ITextObject.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/com/ComPtr.h"
#include "platform/print/PaperSizes.h"

#include <QApplication>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

namespace {

// Document units: 50 to the millimetre; the page is A4.
constexpr LONG kMm = 50;
constexpr LONG kPageWidth = 210 * kMm;
constexpr LONG kPageHeight = 297 * kMm;
// The margins are 20 mm, so the usable width runs from 20 mm to 190 mm, or 1000 to 9500 in
// document units.
constexpr LONG kLeft = 20 * kMm;
constexpr LONG kRight = kPageWidth - 20 * kMm;

const plat::Rect kTitle{kLeft, 20 * kMm, kRight, 32 * kMm};
constexpr LONG kRuleY = 35 * kMm;
// The first box frames the rows made by LabelRect and FieldRect. The sixth label ends at 50 + 5 *
// 10 + 7 = 107 mm, inside the box's lower edge at 110 mm, so another row or a larger step would
// run out of it.
const std::array<plat::Rect, 4> kBoxes{{{kLeft, 45 * kMm, kRight, 110 * kMm},
                                        {kLeft, 115 * kMm, 100 * kMm, 160 * kMm},
                                        {110 * kMm, 115 * kMm, kRight, 160 * kMm},
                                        {kLeft, 170 * kMm, kRight, 200 * kMm}}};
const std::array<const char*, 6> kLabels{"Name", "Street", "City", "Member number", "Renewal date", "Amount due"};
// One fewer than the labels: the last label, "Amount due", has no field beside it.
constexpr int kFields = 5;
const plat::Rect kBarCode{kLeft, 210 * kMm, 110 * kMm, 235 * kMm};

plat::Rect LabelRect(int i)
{
    const LONG top = 50 * kMm + i * 10 * kMm;
    return {kLeft + 5 * kMm, top, kLeft + 45 * kMm, top + 7 * kMm};
}

// Uses the same tops as LabelRect, so field i sits on the line of label i, starting 5 mm to the
// right of where the label ends.
plat::Rect FieldRect(int i)
{
    const LONG top = 50 * kMm + i * 10 * kMm;
    return {kLeft + 50 * kMm, top, kRight - 5 * kMm, top + 7 * kMm};
}

// RTF counts font sizes in half points, so 36 gives the 18 pt title and 20 the 10 pt labels, the
// sizes the floor sets on its fonts. The text goes in unescaped and must hold no backslash or
// brace.
std::string Rtf(const std::string& text, int halfPoints, bool bold)
{
    return "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\f0" + std::string(bold ? "\\b" : "") + "\\fs" +
           std::to_string(halfPoints) + " " + text + "\\par}";
}

// Depends on nothing but its arguments, so the form and the floor get the same texts for a record.
// Record 0 gives "Member 1", "1 Harbour Street", "Town 0", "100000" and "1.03.2027".
std::string ValueOf(int record, int field)
{
    switch (field) {
    case 0: return "Member " + std::to_string(record + 1);
    case 1: return std::to_string(record % 200 + 1) + " Harbour Street";
    case 2: return "Town " + std::to_string(record % 97);
    case 3: return std::to_string(100000 + record);
    // The remainder keeps the day within 1 to 28, so record 27 gives day 28 and record 28 starts
    // again at 1.
    default: return std::to_string(record % 28 + 1) + ".03.2027";
    }
}

// The same values with names and places in other alphabets.
std::string NonLatinValueOf(int record, int field)
{
    // These must be compiled to UTF-8 bytes, because the floor reads the values back with
    // QString::fromStdString, which expects UTF-8.
    static const std::array<const char*, 3> kNames{"M\u00fcller", "\u0418\u0432\u0430\u043d\u043e\u0432",
                                                   "\u738b\u5c0f\u660e"};
    static const std::array<const char*, 3> kStreets{"Stra\u00dfe", "\u0443\u043b\u0438\u0446\u0430", "\u8def"};
    switch (field) {
    case 0: return std::string(kNames[record % 3]) + " " + std::to_string(record + 1);
    case 1: return std::to_string(record % 200 + 1) + " " + kStreets[record % 3];
    // Shifted by one from the name, so a single record mixes alphabets: record 0 has a German name
    // and street but a Russian city.
    case 2: return std::string(kNames[(record + 1) % 3]) + " " + std::to_string(record % 97);
    default: return ValueOf(record, field);
    }
}

using ValueFn = std::string (*)(int record, int field);

// Holds the form with its record sets for the whole case. The constructor builds everything once,
// and PrintRecord then only changes the current record set and prints the same page again.
class MergeForm {
public:
    MergeForm(int records, ValueFn valueOf)
    {
        RegisterOddmentsOnce();
        m_doc = NewFormDocument(&m_records);
        // The page comes before any object, since Add and AddBarCode put their objects into
        // m_layer.
        m_layer = AddPage(m_doc.Get(), kPageWidth, kPageHeight);
        AddText(kKindStatic, kTitle)->SetRtfHandle(BlockOf(Rtf("Membership renewal", 36, true)));
        AddRule();
        for (const plat::Rect& box : kBoxes) Add(kKindRect, box);
        for (int i = 0; i < static_cast<int>(kLabels.size()); ++i)
            AddText(kKindStatic, LabelRect(i))->SetRtfHandle(BlockOf(Rtf(kLabels[i], 20, false)));
        for (int i = 0; i < kFields; ++i) {
            IObjComponent* field = Add(kKindEdit, FieldRect(i));
            plat::ComPtr<IDrawObject> draw;
            field->QueryInterface(IID_IDrawObject, draw.PutVoid());
            draw->RegisterField();
            m_fields.push_back(field);
        }
        AddBarCode();
        // Comes after the loop because it takes the finished m_fields, whose order matches the
        // field numbers valueOf understands.
        merge::FillRecordSets(m_doc.Get(), m_records, m_fields, records, valueOf);
    }
    ~MergeForm() { m_doc->ClearDocument(); }

    void PrintRecord(plat::DeviceContext* dc, long record)
    {
        // The record set is selected before printing so that the bound fields show this record.
        // Page 0 is the form's only page.
        m_records->SetCurrentRecordSet(record);
        m_doc->PrintPage(dc, 0);
    }

private:
    // Creates an object, numbers it and puts it on the layer. The pointer returned carries no
    // reference for the caller to release.
    IObjComponent* Add(LONG kind, const plat::Rect& rect)
    {
        CVlxObjectBase* object = nullptr;
        Check(SUCCEEDED(m_doc->CreateObject(&object, kind)) && object);
        IObjComponent* core = object->Core();
        core->SetId(++m_lastId);
        plat::ComPtr<IRectStyle> style;
        // A kind without IRectStyle is still added, but its rectangle is then ignored.
        if (SUCCEEDED(core->QueryInterface(IID_IRectStyle, style.PutVoid()))) style->SetRect(&rect);
        core->SetLayer(m_layer);
        m_layer->GetObjectList()->push_back(object);
        return core;
    }

    plat::ComPtr<ITextObject> AddText(LONG kind, const plat::Rect& rect)
    {
        plat::ComPtr<ITextObject> text;
        Add(kind, rect)->QueryInterface(IID_ITextObject, text.PutVoid());
        Check(text.Get() != nullptr);
        return text;
    }

    void AddRule()
    {
        plat::ComPtr<ILineShape> line;
        Add(kKindLine, {kLeft, kRuleY, kRight, kRuleY})->QueryInterface(IID_ILineShape, line.PutVoid());
        Check(line.Get() != nullptr);
        LineShapeData data;
        // Reads the current data first, so that writing it back changes the end points and leaves
        // the line's other settings as they were.
        line->GetLineData(&data);
        data.points = {kLeft, kRuleY, kRight, kRuleY};
        line->SetLineData(&data);
    }

    // The bar code in its external rectangle host, as the designer makes it: data "123456".
    void AddBarCode()
    {
        // Does not go through Add, because the host is placed by the two corner points given to
        // InitNew. The identity has to be set before CreateAddIn, which needs to know what to
        // create, and InitNew follows once the add-in exists.
        CVlxObjectBase* object = nullptr;
        Check(SUCCEEDED(m_doc->CreateObject(&object, kKindExternalRect)) && object);
        IObjComponent* core = object->Core();
        core->SetId(++m_lastId);
        plat::ComPtr<IExternalObject> external;
        core->QueryInterface(IID_IExternalObject, external.PutVoid());
        Check(external.Get() != nullptr);
        AddInIdentityBlock identity;
        identity.server = CLSID_ZavuAddIns;
        identity.kind = IID_IBarCodeAddIn;
        external->SetAddInIdentity(&identity);
        // Stricter than SUCCEEDED: another success code such as S_FALSE fails the check too.
        Check(external->CreateAddIn() == S_OK);
        const plat::Point start{kBarCode.left, kBarCode.top}, end{kBarCode.right, kBarCode.bottom};
        external->InitNew(&start, &end, nullptr);
        core->SetLayer(m_layer);
        m_layer->GetObjectList()->push_back(object);
    }

    plat::ComPtr<IFileComponent> m_doc;
    IDBRecordSet* m_records = nullptr;
    CVlxLayerBase* m_layer = nullptr;
    std::vector<IObjComponent*> m_fields;
    // Shared by Add and AddBarCode so that identifiers stay unique: the title gets 1, the rule 2,
    // the boxes 3 to 6, the labels 7 to 12, the fields 13 to 17 and the bar code 18.
    LONG m_lastId = 0;
};

// The floor: the same page drawn straight into a QPdfWriter, one page per record.
void PrintFloorOf(int records, const QString& path, ValueFn valueOf)
{
    QPdfWriter writer(path);
    // Zero margins put the painter's origin at the paper's corner, so document positions need only
    // scaling. Layout and resolution are set before the painter starts on the writer.
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    writer.setResolution(merge::kPdfDpi);
    QPainter painter(&writer);
    // Pixels per document unit: dots per inch over 25.4 gives pixels per millimetre, and kMm
    // divides that by 50. At 254 dpi, for example, a unit would be 0.2 pixel and kLeft 200 pixels.
    const double scale = merge::kPdfDpi / 25.4 / kMm;
    const auto box = [scale](const plat::Rect& r) {
        return QRectF(r.left * scale, r.top * scale, r.Width() * scale, r.Height() * scale);
    };
    QFont title(QStringLiteral("Arial"));
    title.setPointSizeF(18);
    title.setBold(true);
    QFont text(QStringLiteral("Arial"));
    text.setPointSizeF(10);
    // Code 39 of "*123456*": 8 characters of 5 bars, wide and narrow.
    const double narrow = 25 * scale;
    for (int record = 0; record < records; ++record) {
        // The painter has already opened the first page, so a new one here for record 0 would
        // leave a blank page in front.
        if (record > 0) writer.newPage();
        painter.setFont(title);
        painter.drawText(box(kTitle), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Membership renewal"));
        painter.drawLine(QPointF(kLeft * scale, kRuleY * scale), QPointF(kRight * scale, kRuleY * scale));
        for (const plat::Rect& r : kBoxes) painter.drawRect(box(r));
        painter.setFont(text);
        for (int i = 0; i < static_cast<int>(kLabels.size()); ++i)
            painter.drawText(box(LabelRect(i)), Qt::AlignLeft | Qt::AlignTop, QString::fromUtf8(kLabels[i]));
        for (int i = 0; i < kFields; ++i)
            painter.drawText(box(FieldRect(i)), Qt::AlignLeft | Qt::AlignTop,
                             QString::fromStdString(valueOf(record, i)));
        double x = kBarCode.left * scale;
        for (int bar = 0; bar < 40; ++bar) {
            // Every third bar is wide, a fixed pattern that does not depend on the digits. With 14
            // wide and 26 narrow bars and a narrow gap after each, the code spans 108 narrow
            // widths, or 54 mm of the 90 mm available.
            const double width = bar % 3 == 0 ? 3 * narrow : narrow;
            painter.fillRect(QRectF(x, kBarCode.top * scale, width, kBarCode.Height() * scale * 0.8), Qt::black);
            x += width + narrow;
        }
        // The bars fill the upper 80% of the rectangle, 20 of its 25 mm, and the digits take the 5
        // mm below.
        painter.drawText(QRectF(kBarCode.left * scale, (kBarCode.top + kBarCode.Height() * 0.8) * scale,
                                kBarCode.Width() * scale, kBarCode.Height() * scale * 0.2),
                         Qt::AlignHCenter, QStringLiteral("123456"));
    }
}

void RunMergeForm(benchmark::State& state, ValueFn valueOf)
{
    // Built before the case runs and captured by reference, so it has to outlive the RunMergeCase
    // call. The floor receives the same valueOf, which keeps both sides printing equal texts.
    MergeForm form(static_cast<int>(state.range(0)), valueOf);
    merge::RunMergeCase(
        state, [&form](plat::DeviceContext* dc, long record) { form.PrintRecord(dc, record); }, plat::DMPAPER_A4,
        [valueOf](int records, const QString& path) { PrintFloorOf(records, path, valueOf); });
}

void BM_MergeForm(benchmark::State& state) { RunMergeForm(state, ValueOf); }
void BM_MergeFormNonLatin(benchmark::State& state) { RunMergeForm(state, NonLatinValueOf); }
// Runs four combinations, each page count with tuned at 1 and at 0, for one iteration each.
BENCHMARK(BM_MergeForm)
    ->ArgsProduct({{1000, 10000}, {1, 0}})
    ->ArgNames({"pages", "tuned"})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);
// Keep these arguments equal to those of BM_MergeForm, so that each run has a Latin counterpart to
// be compared with.
BENCHMARK(BM_MergeFormNonLatin)
    ->ArgsProduct({{1000, 10000}, {1, 0}})
    ->ArgNames({"pages", "tuned"})
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks<QApplication>(argc, argv); }
