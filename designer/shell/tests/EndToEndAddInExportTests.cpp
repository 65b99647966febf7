// Exporting forms that hold add-in objects drawn with the mouse from the add-in bar: what
// shows on the page must show in the exported file too.
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "designer/shell/CImportObjectBar.h"
#include "designer/shell/tests/AddInDrawingFixture.h"
#include "document/api/IFileComponent.h"
#include "platform/tests/CategoryLog.h"
#include "platform/tests/TestSupport.h"

#include <QImage>
#include <QEvent>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <string>
#include <vector>

namespace addin_export {

constexpr int kPdfFilter = 1;
// The add-in bar's type buttons.
constexpr int kBarCodeType = 0;
constexpr int kDateType = 6;
constexpr int kCircleType = 8;
constexpr int kCurveType = 9;
constexpr int kRenderDpi = 36;

class EndToEndAddInExport : public AddInDrawingFixture {
protected:
    void Click(plat::Point doc)
    {
        const plat::Point at = ClientOf(doc);
        Mouse(QEvent::MouseButtonPress, at);
        Mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
    }
    size_t ObjectCount() const { return Objects().size(); }
    // A circle of the sub-type by clicks: centre, the ends of both axes, then where a part of
    // the ellipse starts and ends (the upper half).
    void DrawCircle(int subType, plat::Point centre, LONG rx, LONG ry)
    {
        Main()->ImportObjectBar()->TypeWindow().ChooseVariant(kCircleType, subType);
        Main()->ImportObjectBar()->TypeWindow().PickType(kCircleType);
        Settle();
        const size_t before = ObjectCount();
        const plat::Point clicks[] = {centre,
                                      {centre.x + rx, centre.y},
                                      {centre.x, centre.y - ry},
                                      {centre.x + rx, centre.y - ry / 2},
                                      {centre.x - rx, centre.y - ry / 2}};
        for (const plat::Point& at : clicks)
            if (ObjectCount() == before) Click(at);
        ASSERT_EQ(ObjectCount(), before + 1) << "circle " << subType;
    }
    // Picks the type and drags over the rectangle (document units); the new object.
    CVlxObjectBase* DrawTypeAt(int type, const plat::Rect& doc)
    {
        DrawType(type, ClientOf(doc.TopLeft()), ClientOf(doc.BottomRight()));
        return LastObject();
    }
    CVlxObjectBase* LastObject() const
    {
        const std::vector<CVlxObjectBase*> objects = Objects();
        return objects.empty() ? nullptr : objects.back();
    }
    // A curve: a drag to the second point, clicks through the others, and a double click on
    // the last.
    void DrawCurve(const std::vector<plat::Point>& points)
    {
        Main()->ImportObjectBar()->TypeWindow().PickType(kCurveType);
        Settle();
        const size_t before = ObjectCount();
        Mouse(QEvent::MouseButtonPress, ClientOf(points.front()));
        for (size_t i = 1; i < points.size(); ++i) {
            Mouse(QEvent::MouseMove, ClientOf(points[i]), i == 1 ? Qt::LeftButton : Qt::NoButton);
            if (i == 1) Mouse(QEvent::MouseButtonRelease, ClientOf(points[i]), Qt::NoButton);
            else Click(points[i]);
        }
        Mouse(QEvent::MouseButtonDblClick, ClientOf(points.back()));
        Mouse(QEvent::MouseButtonRelease, ClientOf(points.back()), Qt::NoButton);
        ASSERT_EQ(ObjectCount(), before + 1) << "curve";
    }
    // The first page of the PDF as poppler renders it.
    static QImage Rendered(const std::string& pdf)
    {
        const std::string base = pdf + "-page";
        QProcess process;
        process.start("pdftoppm", {"-r", QString::number(kRenderDpi), "-png", "-singlefile",
                                   QString::fromStdString(pdf), QString::fromStdString(base)});
        if (!process.waitForFinished(60000) || process.exitCode() != 0) return {};
        return QImage(QString::fromStdString(base + ".png"));
    }
    // Pixels darker than mid grey inside a rectangle given in document units.
    static int DarkPixels(const QImage& page, const plat::Rect& doc)
    {
        const auto px = [](LONG units) { return static_cast<int>(units * kRenderDpi / 1270); };
        int dark = 0;
        for (int y = std::max(0, px(doc.top)); y < std::min(page.height(), px(doc.bottom)); ++y)
            for (int x = std::max(0, px(doc.left)); x < std::min(page.width(), px(doc.right)); ++x)
                if (qGray(page.pixel(x, y)) < 128) ++dark;
        return dark;
    }
};

// Circles of all four sub-types and a curve, drawn by clicks, come out in the PDF where the
// page shows them, and the filter is asked for no picture that nobody writes.
TEST_F(EndToEndAddInExport, CirclesAndCurvesDrawnByClicksAppearInThePdf)
{
    const struct {
        int subType;
        plat::Point centre;
    } circles[] = {{0, {1500, 1500}}, {1, {4000, 1500}}, {2, {1500, 3500}}, {3, {4000, 3500}}};
    constexpr LONG rx = 1000;
    constexpr LONG ry = 700;
    for (const auto& circle : circles) DrawCircle(circle.subType, circle.centre, rx, ry);
    const std::vector<plat::Point> curve = {{5500, 1000}, {6500, 3500}, {7500, 1000}, {8500, 3500}};
    DrawCurve(curve);

    vlxtest::CategoryLog sendoff("vellumix.sendoff");
    const std::string pdf = vlxtest::MakeTempDir() + "/shapes.pdf";
    ExportAs(pdf, kPdfFilter);
    const QImage page = Rendered(pdf);
    ASSERT_FALSE(page.isNull()) << pdf;
    for (const auto& circle : circles) {
        const plat::Rect area{circle.centre.x - rx - 100, circle.centre.y - ry - 100, circle.centre.x + rx + 100,
                              circle.centre.y + ry + 100};
        EXPECT_GT(DarkPixels(page, area), 0) << "circle " << circle.subType;
    }
    EXPECT_GT(DarkPixels(page, {5400, 500, 8600, 4000}), 0) << "curve";
    // Only the shapes are inked: the page beside them stays white.
    EXPECT_EQ(DarkPixels(page, {500, 4500, 9000, 6500}), 0);
    for (const std::string& message : sendoff.Messages())
        EXPECT_EQ(message.find("left out"), std::string::npos) << message;
}

// A filled-in date exports its value in the picture a new date has (month/day/year).
TEST_F(EndToEndAddInExport, AFilledInDateExportsItsValue)
{
    CVlxObjectBase* date = DrawTypeAt(kDateType, {1000, 1000, 5000, 1600});
    ASSERT_NE(date, nullptr);
    OpenRecordSetWithRows(1);
    if (HasFatalFailure()) return;
    ASSERT_EQ(Doc()->SetFieldText(date->Core(), 0, "20261217"), S_OK);
    Doc()->SetWorkingMode(1);
    Settle();
    const std::string pdf = vlxtest::MakeTempDir() + "/date.pdf";
    ExportAs(pdf, kPdfFilter);
    Doc()->SetWorkingMode(0);
    QProcess text;
    text.start("pdftotext", {QString::fromStdString(pdf), "-"});
    ASSERT_TRUE(text.waitForFinished(60000));
    const std::string out = text.readAllStandardOutput().toStdString();
    EXPECT_NE(out.find("12/17/26"), std::string::npos) << out;
}

// HTML has no form for bar codes or dates: the user is told once, in words, what the page
// leaves out, each add-in by the name the object bar gives its kind, never by a bare number.
TEST_F(EndToEndAddInExport, HtmlNamesTheAddInObjectsItLeavesOutInOneMessage)
{
    for (const LONG left : {1000, 4000}) ASSERT_NE(DrawTypeAt(kBarCodeType, {left, 1000, left + 2500, 2500}), nullptr);
    ASSERT_NE(DrawTypeAt(kDateType, {7000, 1000, 9500, 1600}), nullptr);
    vlxtest::TakeShownMessages();
    const std::string html = vlxtest::MakeTempDir() + "/codes.html";
    ExportAs(html, kPdfFilter); // the typed name chooses HTML
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(html)));
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find(": 2 Bar Code objects, 1 Date object."), std::string::npos) << shown[0].text;
    EXPECT_EQ(shown[0].text.find("2147483647"), std::string::npos) << shown[0].text;
}

} // namespace addin_export
