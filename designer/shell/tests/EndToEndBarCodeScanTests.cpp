// Bar codes exported to PDF from the running designer must scan as the printed form does:
// every symbology with its narrowest bars at a hundredth of an inch, rendered as a printer
// would at 300 dpi, read back by zbar.
#include "addins/oddments/api/IBarCodeAddIn.h"
#include "common/VlxObjectBase.h"
#include "designer/model/ObjectInterface.h"
#include "designer/shell/tests/AddInDrawingFixture.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IExternalObject.h"
#include "platform/com/ComPtr.h"
#include "platform/tests/RunTool.h"
#include "platform/tests/TestSupport.h"

#include <QImage>
#include <QStandardPaths>
#include <QString>

#include <string>
#include <vector>

namespace end_to_end_bar_code_scan {

constexpr int kBarCodeType = 0; // the add-in bar's first type button
constexpr int kPdfFilter = 1;   // the typed name's extension chooses PDF
constexpr int kRenderDpi = 300;
constexpr int32_t kHundredthInch = 13; // document units, 1270 an inch
constexpr LONG kFrameWidth = 3810;     // three inches
constexpr LONG kFrameHeight = 1000;
constexpr LONG kRowStep = 1200;

struct Symbol {
    int32_t symbology;
    const char* data;
    const char* scanned; // what zbarimg reads: its type name and the decoded text
};

// The symbologies zbar reads, with data each takes; zbar reports UPC-A and UPC-E as the
// EAN-13 number they stand for, with its check digit.
const Symbol kSymbols[] = {
    {1, "01234567890", "EAN-13:0012345678905"},
    {2, "01234500005", "EAN-13:0012345000058"},
    {3, "590123412345", "EAN-13:5901234123457"},
    {4, "9638507", "EAN-8:96385074"},
    {5, "VELLUMIX", "CODE-39:VELLUMIX"},
    {7, "12345678", "I2/5:12345678"},
    {8, "Vellumix-128", "CODE-128:Vellumix-128"},
    {9, "A40156B", "Codabar:A40156B"},
    {12, "VELLUMIX93", "CODE-93:VELLUMIX93"},
    {20, "Vellumix", "CODE-128:Vellumix"},
    {21, "12345678", "CODE-128:12345678"},
};

class EndToEndBarCodeScan : public AddInDrawingFixture {
protected:
    void TearDown() override
    {
        Doc()->SetWorkingMode(0);
        AddInDrawingFixture::TearDown();
    }
    static plat::Rect FrameAt(size_t index)
    {
        const LONG left = index % 2 == 0 ? 600 : 5200;
        const LONG top = 600 + static_cast<LONG>(index / 2) * kRowStep;
        return {left, top, left + kFrameWidth, top + kFrameHeight};
    }
    // A bar code field of the symbology in hundredth-inch bars, drawn with the mouse.
    CVlxObjectBase* DrawBarCodeField(const plat::Rect& frame, int32_t symbology)
    {
        const size_t before = Objects().size();
        DrawType(kBarCodeType, ClientOf(frame.TopLeft()), ClientOf(frame.BottomRight()));
        const std::vector<CVlxObjectBase*> after = Objects();
        if (after.size() != before + 1) return nullptr;
        const auto external = QueryObjectInterface<IExternalObject>(after.back(), IID_IExternalObject);
        IUnknown* addIn = nullptr;
        if (!external || FAILED(external->GetAddIn(&addIn)) || !addIn) return nullptr;
        plat::ComPtr<IBarCodeAddIn> barCode;
        addIn->QueryInterface(IID_IBarCodeAddIn, barCode.PutVoid());
        if (!barCode) return nullptr;
        BarCodeParams params;
        barCode->GetBarCodeParams(&params, nullptr);
        params.symbology = symbology;
        params.barWidth = kHundredthInch;
        params.barHeight = 600;
        params.fillInField = 1;
        barCode->SetBarCodeParams(&params);
        return after.back();
    }
    // The part of the rendered page under a frame, with a quiet margin round it.
    static QImage Cut(const QImage& page, const plat::Rect& frame)
    {
        const auto px = [](LONG units) { return static_cast<int>(units * kRenderDpi / 1270); };
        const int margin = kRenderDpi / 10;
        return page.copy(px(frame.left) - margin, px(frame.top) - margin, px(frame.Width()) + 2 * margin,
                         px(frame.Height()) + 2 * margin);
    }
};

TEST_F(EndToEndBarCodeScan, EverySymbologyInHundredthInchBarsScansFromTheExportedPdf)
{
    const QString zbarimg = QStandardPaths::findExecutable("zbarimg");
    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (zbarimg.isEmpty() || pdftoppm.isEmpty()) GTEST_SKIP() << "zbarimg or pdftoppm is not installed";
    std::vector<CVlxObjectBase*> fields;
    for (size_t i = 0; i < std::size(kSymbols); ++i) {
        fields.push_back(DrawBarCodeField(FrameAt(i), kSymbols[i].symbology));
        ASSERT_NE(fields.back(), nullptr) << kSymbols[i].symbology;
    }
    OpenRecordSetWithRows(1);
    if (HasFatalFailure()) return;
    for (size_t i = 0; i < fields.size(); ++i) {
        const std::string value = std::string(kSymbols[i].data) + ";" + kSymbols[i].data;
        ASSERT_EQ(Doc()->SetFieldText(fields[i]->Core(), 0, value.c_str()), S_OK);
    }
    Doc()->SetWorkingMode(1);
    Settle();

    const std::string folder = vlxtest::MakeTempDir();
    vlxtest::TakeShownMessages();
    ExportAs(folder + "/codes.pdf", kPdfFilter);
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty()) << "a bar code was reported cut off";
    const vlxtest::ToolRun render = vlxtest::RunTool(
        pdftoppm, {"-r", QString::number(kRenderDpi), "-gray", "-png", "-singlefile",
                   QString::fromStdString(folder + "/codes.pdf"), QString::fromStdString(folder + "/page")});
    ASSERT_EQ(render.exitCode, 0) << render.err;
    const QImage page(QString::fromStdString(folder + "/page.png"));
    ASSERT_FALSE(page.isNull());
    for (size_t i = 0; i < std::size(kSymbols); ++i) {
        const QString cut = QString::fromStdString(folder + "/code" + std::to_string(i) + ".png");
        ASSERT_TRUE(Cut(page, FrameAt(i)).save(cut));
        const vlxtest::ToolRun scan = vlxtest::RunTool(zbarimg, {"-q", cut});
        EXPECT_EQ(scan.out, std::string(kSymbols[i].scanned) + "\n") << "symbology " << kSymbols[i].symbology;
    }
}

} // namespace end_to_end_bar_code_scan
