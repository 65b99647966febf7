// Thin lines in both print previews: the underlines of edit fields, the inner column lines of
// tables and every side of a rectangle, a check box's square and a comb have width on paper,
// so each must show at every zoom and every screen scale, in the designer's preview and in
// the fill-in test's preview alike.
#include "designer/model/FrameMessages.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/shell/tests/EndToEndSweepKinds.h"
#include "designer/view/CFillerCtrlHost.h"
#include "designer/view/print/DesignerPrinter.h"
#include "objects/api/ICheckBoxObject.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/print/PrinterSettings.h"

#include <QGraphicsView>
#include <QGuiApplication>
#include <QImage>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QScreen>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace end_to_end_preview_lines {

constexpr LONG kUnitsPerInch = 1270;
// Edit fields in rows a quarter inch apart, each at another fraction of a printer pixel.
constexpr LONG kFieldLeft = 2000;
constexpr LONG kFieldTop = 2000;
constexpr LONG kFieldRows = 5;
constexpr LONG kFieldPitch = 457;
// Tables of three 1200-unit columns, a label row and two data rows of 300 units.
constexpr LONG kTableLeft = 2000;
constexpr LONG kTableTop = 5000;
constexpr LONG kTablePitch = 1300;
constexpr LONG kTables = 3;
constexpr LONG kRowHeight = 300;
// Rectangles, check boxes and a comb to the right of them.
constexpr LONG kShapeLeft = 6500;
constexpr LONG kShapeTop = 2000;
constexpr LONG kShapePitch = 1500;
constexpr LONG kBoxObject = 500;
constexpr LONG kBoxSize = 300;

// The zooms (percent) and screen scales both previews are checked at.
const std::vector<int> kZooms = {25, 29, 33, 35, 38, 41, 45, 50, 58, 66, 75, 83, 91, 100};
const std::vector<double> kScales = {1.0, 1.5, 2.0};

// A rule on paper: a horizontal one at y from x to x2, or a vertical one at x from y to y2,
// in document units.
struct Rule {
    std::string name;
    bool vertical;
    LONG at;
    LONG from;
    LONG to;
};

// A preview rendered as the screen shows it: the image at the screen's pixels, where the
// paper's top-left corner lies in it, and its pixels per inch of paper.
struct Shown {
    QImage image;
    QPointF paper;
    double pixelsPerInch;
};

// Ink, clearly darker than the paper (a table's lines are grey).
bool Dark(QRgb pixel) { return qGray(pixel) < 200; }

// The top-left corner of the paper: the first pure white pixel, row by row.
QPointF PaperCorner(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == qRgb(255, 255, 255)) return QPointF(x, y);
    return QPointF(-1, -1);
}

// The rules of which no dark pixel lies on or beside the row (column) where the rule falls,
// looked for at the middle of each of the spans between the given stops along it.
std::vector<std::string> MissingRules(const Shown& shown, const std::vector<Rule>& rules)
{
    std::vector<std::string> missing;
    const double scale = shown.pixelsPerInch / kUnitsPerInch;
    for (const Rule& rule : rules) {
        const double across = (rule.vertical ? shown.paper.x() : shown.paper.y()) + rule.at * scale;
        bool found = true;
        for (int step = 1; step <= 3 && found; ++step) {
            const LONG along = rule.from + (rule.to - rule.from) * (2 * step - 1) / 6;
            const int a = static_cast<int>((rule.vertical ? shown.paper.y() : shown.paper.x()) + along * scale);
            bool dark = false;
            for (int d = -2; d <= 2 && !dark; ++d) {
                const int c = static_cast<int>(across) + d;
                const QPoint p = rule.vertical ? QPoint(c, a) : QPoint(a, c);
                dark = shown.image.valid(p) && Dark(shown.image.pixel(p));
            }
            found = dark;
        }
        if (!found) missing.push_back(rule.name);
    }
    return missing;
}

class EndToEndPreviewLines : public sweep::KindFixture {
protected:
    void SetUp() override
    {
        KindFixture::SetUp();
        m_printer = DesignerPrinter();
        DesignerPrinter() = plat::PdfPrinterSettings();
        for (LONG row = 0; row < kFieldRows; ++row) {
            const LONG bottom = kFieldTop + row * kFieldPitch + 300 + row * 7;
            View()->CreateEditObject(kFieldLeft, bottom - 300, kFieldLeft + 3000, bottom);
            m_rules.push_back({"field row " + std::to_string(row + 1), false, bottom, kFieldLeft, kFieldLeft + 3000});
        }
        for (LONG t = 0; t < kTables; ++t) {
            const LONG left = kTableLeft + t * 11;
            const LONG top = kTableTop + t * kTablePitch;
            View()->CreateTableObject(left, top, left + 3600, top + 3 * kRowHeight);
            for (LONG column = 1; column < 3; ++column)
                m_rules.push_back({"table " + std::to_string(t + 1) + " column line " + std::to_string(column), true,
                                   left + column * 1200, top + kRowHeight, top + 3 * kRowHeight});
        }
        // Every side of a rectangle, of a check box's square and of a comb, each at another
        // fraction of a printer pixel.
        for (LONG t = 0; t < 2; ++t) {
            const LONG left = kShapeLeft + t * 7;
            const LONG top = kShapeTop + t * kShapePitch;
            View()->CreateRectObject(left, top, left + 2000, top + 800);
            AddSides("rectangle " + std::to_string(t + 1), {left, top, left + 2000, top + 800});
        }
        for (LONG t = 0; t < 3; ++t) {
            const LONG left = kShapeLeft + t * 611;
            const LONG top = kShapeTop + 3 * kShapePitch + t * 7;
            View()->CreateCheckBoxObject(left, top, left + kBoxObject, top + kBoxObject);
            // A square large enough to tell its sides apart at 25%, without
            // the shadow that would darken its right and bottom sides.
            const auto box = QueryObjectInterface<ICheckBoxObject>(PageObjects().back(), IID_ICheckBoxObject);
            ASSERT_TRUE(box);
            CheckBoxBlock block;
            ASSERT_EQ(box->GetCheckBoxData(&block), S_OK);
            block.boxSize = kBoxSize;
            block.shadowStyle = 0;
            ASSERT_EQ(box->SetCheckBoxData(&block), S_OK);
            const LONG inset = (kBoxObject - kBoxSize) / 2; // the square is centred
            AddSides("check box " + std::to_string(t + 1),
                     {left + inset, top + inset, left + inset + kBoxSize, top + inset + kBoxSize});
        }
        LONG x = kShapeLeft, y = kShapeTop + 2 * kShapePitch;
        Doc()->DocToClient(&x, &y);
        const std::vector<CVlxObjectBase*> combs = Draw(sweep::KindNamed("Comb"), QPoint(x, y));
        ASSERT_EQ(combs.size(), 1u);
        plat::Rect comb;
        combs.front()->Core()->GetPosition(&comb.left, &comb.top, &comb.right, &comb.bottom);
        AddSides("comb", comb);
        Settle();
    }
    void AddSides(const std::string& name, const plat::Rect& r)
    {
        m_rules.push_back({name + " left", true, r.left, r.top, r.bottom});
        m_rules.push_back({name + " right", true, r.right, r.top, r.bottom});
        m_rules.push_back({name + " top", false, r.top, r.left, r.right});
        m_rules.push_back({name + " bottom", false, r.bottom, r.left, r.right});
    }
    void TearDown() override
    {
        DesignerPrinter() = m_printer;
        KindFixture::TearDown();
    }

    // Every zoom at every scale: the rules that did not show, one line each.
    std::string Check(const std::function<Shown(int zoom, double scale)>& show) const
    {
        std::string report;
        for (const double scale : kScales)
            for (const int zoom : kZooms) {
                const Shown shown = show(zoom, scale);
                if (const char* folder = std::getenv("VLX_SAVE_GRABS"))
                    shown.image.save(QString("%1/%2-%3-%4.png")
                                         .arg(folder, testing::UnitTest::GetInstance()->current_test_info()->name())
                                         .arg(zoom)
                                         .arg(scale));
                for (const std::string& name : MissingRules(shown, m_rules))
                    report +=
                        std::to_string(zoom) + "% at " + QString::number(scale).toStdString() + "x: " + name + "\n";
            }
        return report;
    }

    // The widget drawn into an image of its size at the screen scale.
    static QImage Render(QWidget* widget, double scale)
    {
        QImage image(widget->size() * scale, QImage::Format_RGB32);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::black);
        widget->render(&image);
        image.setDevicePixelRatio(1);
        return image;
    }
    static double ScreenDpi() { return QGuiApplication::primaryScreen()->logicalDotsPerInchY(); }

    std::vector<Rule> m_rules;
    plat::PrinterSettings m_printer;
};

TEST_F(EndToEndPreviewLines, TheDesignersPreviewShowsEveryRuleAtEveryZoomAndScale)
{
    std::string report = "no preview";
    plat::SetModalHook([&](const plat::ModalRequest& request) {
        if (request.kind != "print-preview") return plat::IDCANCEL;
        auto* dialog = static_cast<QPrintPreviewDialog*>(request.dialog);
        dialog->resize(1100, 1300);
        dialog->show();
        Settle();
        auto* preview = dialog->findChild<QPrintPreviewWidget*>();
        auto* view = preview ? preview->findChild<QGraphicsView*>() : nullptr;
        if (!view) return plat::IDCANCEL;
        report = Check([&](int zoom, double scale) {
            preview->setZoomFactor(zoom / 100.0);
            Settle();
            const QImage image = Render(view->viewport(), scale);
            return Shown{image, PaperCorner(image), zoom / 100.0 * preview->logicalDpiY() * scale};
        });
        dialog->hide();
        return plat::IDCANCEL;
    });
    Main()->RouteCommand(ID_FILE_PRINT_PREVIEW);
    Settle();
    EXPECT_EQ(report, "");
}

TEST_F(EndToEndPreviewLines, TheFillInPreviewShowsEveryRuleAtEveryZoomAndScale)
{
    Main()->RouteCommand(ID_FORM_FILL_IN_TEST);
    Settle();
    ASSERT_EQ(m_child->WorkMode(), kModeFill);
    Main()->RouteCommand(ID_FILE_PRINT_PREVIEW);
    Settle();
    BOOL previewing = FALSE;
    m_child->FillerControl()->IsPreview(&previewing);
    ASSERT_TRUE(previewing);
    QWidget* pages = nullptr;
    for (QWidget* widget : plat::WidgetFromHandle(m_child->FillerControl()->GetSafeHwnd())->findChildren<QWidget*>())
        if (plat::GetDlgCtrlID(plat::HandleFromWidget(widget)) == 10009 && widget->isVisible()) pages = widget;
    ASSERT_NE(pages, nullptr);
    const std::string report = Check([&](int zoom, double scale) {
        // The control takes whole percents.
        m_child->FillerControl()->SetMagnification((zoom + 0.5) / 100.0);
        Settle();
        const QImage image = Render(pages, scale);
        return Shown{image, PaperCorner(image), zoom / 100.0 * ScreenDpi() * scale};
    });
    EXPECT_EQ(report, "");
}

} // namespace end_to_end_preview_lines
