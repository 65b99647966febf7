// Bar codes and their frames in the running designer: a new bar code is drawn at a size its
// symbol fits, and printing or exporting a form says which symbols their frames cut off.
#include "addins/oddments/api/IBarCodeAddIn.h"
#include "common/VlxLayerBase.h"
#include "common/VlxObjectBase.h"
#include "designer/model/ObjectInterface.h"
#include "designer/shell/CImportObjectBar.h"
#include "designer/shell/tests/AddInDrawingFixture.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IExternalObject.h"
#include "objects/api/IObjComponent.h"
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"

#include <QFileInfo>
#include <QImage>
#include <QMouseEvent>

#include <string>
#include <vector>

namespace end_to_end_bar_code_fit {

constexpr int kBarCodeType = 0; // the add-in bar's first type button
// Code 39 of "123456" between its start and stop characters: eight characters of five bars.
constexpr int kCode39SixDigitBars = 40;

class EndToEndBarCodeFit : public AddInDrawingFixture {
protected:
    // Picks the bar code on the add-in bar and drags over a rectangle in document units.
    CVlxObjectBase* DrawBarCode(const plat::Rect& doc)
    {
        const size_t before = Objects().size();
        DrawType(kBarCodeType, ClientOf(doc.TopLeft()), ClientOf(doc.BottomRight()));
        const std::vector<CVlxObjectBase*> after = Objects();
        return after.size() == before + 1 ? after.back() : nullptr;
    }
    static plat::Rect FrameOf(CVlxObjectBase* object)
    {
        plat::Rect frame;
        const auto external = QueryObjectInterface<IExternalObject>(object, IID_IExternalObject);
        if (external) external->GetObjectRect(&frame);
        return frame.Normalized();
    }
    static std::string TitleOf(CVlxObjectBase* object)
    {
        const char* title = object->Core() ? object->Core()->GetTitle() : nullptr;
        return title ? title : "";
    }
    // Selects the object and drags its right-hand handle from the frame's right edge to x. The
    // handle is tracked in a loop of its own, so the moves and the release wait in the queue.
    void DragRightEdge(CVlxObjectBase* object, LONG x)
    {
        const plat::Rect frame = FrameOf(object);
        const LONG middle = (frame.top + frame.bottom) / 2;
        const plat::Point inside = ClientOf({(frame.left + frame.right) / 2, middle});
        Mouse(QEvent::MouseButtonPress, inside);
        Mouse(QEvent::MouseButtonRelease, inside, Qt::NoButton);
        Settle();
        const plat::Point from = ClientOf({frame.right, middle});
        const plat::Point to = ClientOf({x, middle});
        QWidget* widget = View()->GetWidget();
        const auto post = [widget](QEvent::Type type, plat::Point at, Qt::MouseButton button, Qt::MouseButtons held) {
            const QPointF local(at.x, at.y);
            QCoreApplication::postEvent(
                widget, new QMouseEvent(type, local, widget->mapToGlobal(local), button, held, Qt::NoModifier));
        };
        post(QEvent::MouseMove, {(from.x + to.x) / 2, from.y}, Qt::NoButton, Qt::LeftButton);
        post(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
        post(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
        Mouse(QEvent::MouseButtonPress, from);
        Settle();
    }
    // Prints the form to a PDF file and exports it as PDF; the messages each one showed.
    std::vector<std::string> PrintedMessages()
    {
        const std::string folder = vlxtest::MakeTempDir();
        vlxtest::TakeShownMessages();
        PrintToFile(folder + "/printed.pdf");
        EXPECT_GT(QFileInfo(QString::fromStdString(folder + "/printed.pdf")).size(), 0);
        return Texts(vlxtest::TakeShownMessages());
    }
    std::vector<std::string> ExportedMessages()
    {
        const std::string folder = vlxtest::MakeTempDir();
        vlxtest::TakeShownMessages();
        ExportAs(folder + "/exported.pdf", 1);
        EXPECT_GT(QFileInfo(QString::fromStdString(folder + "/exported.pdf")).size(), 0);
        return Texts(vlxtest::TakeShownMessages());
    }
    static std::vector<std::string> Texts(const std::vector<vlxtest::ShownMessage>& shown)
    {
        std::vector<std::string> texts;
        for (const auto& message : shown) texts.push_back(message.text);
        return texts;
    }
};

// The dark runs along one row of the picture.
int DarkRuns(const QImage& image, const QRect& area, int y)
{
    int runs = 0;
    bool inRun = false;
    for (int x = area.left(); x <= area.right(); ++x) {
        const bool dark = qGray(image.pixel(x, y)) < 128;
        if (dark && !inRun) ++runs;
        inRun = dark;
    }
    return runs;
}

int RedPixels(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) count += (image.pixel(x, y) & 0xFFFFFF) == 0xFF0000u;
    return count;
}

// Code 39 of the six digits in 0.02 inch bars needs a little over two inches: a frame drawn
// narrower grows to the right, from where the user began, and shows every bar.
TEST_F(EndToEndBarCodeFit, ANewBarCodeIsDrawnAtASizeItsSymbolFits)
{
    // In document units, 1270 an inch: 2.3 x 0.9, 1.6 x 0.9 and 1.0 x 0.6 inches.
    for (const plat::Rect drawn :
         {plat::Rect{1000, 1000, 3921, 2143}, plat::Rect{1000, 3000, 3032, 4143}, plat::Rect{5000, 5000, 6270, 5762}}) {
        SCOPED_TRACE(testing::Message() << drawn.Width() << " x " << drawn.Height());
        CVlxObjectBase* barCode = DrawBarCode(drawn);
        ASSERT_NE(barCode, nullptr);
        const plat::Rect frame = FrameOf(barCode);
        // The mouse ends within a unit of where it was aimed.
        EXPECT_NEAR(frame.left, drawn.left, 2);
        EXPECT_NEAR(frame.top, drawn.top, 2);
        EXPECT_GE(frame.Width(), drawn.Width() - 2);
        EXPECT_GE(frame.Height(), drawn.Height() - 2);
        ClickPage(ClientOf({9000, 9000}));
        Settle();
        const QImage shown = ViewPicture();
        const QRect area = ClientRectOf(frame).intersected(shown.rect());
        EXPECT_EQ(RedPixels(shown, area), 0) << "marked as cut off";
        // A row through the bars, above the human-readable text.
        EXPECT_EQ(DarkRuns(shown, area, area.top() + area.height() / 4), kCode39SixDigitBars);
    }
}

TEST_F(EndToEndBarCodeFit, PrintingAndExportingNameTheBarCodesTheirFramesCutOff)
{
    CVlxObjectBase* fits = DrawBarCode({1000, 1000, 7000, 2500});
    ASSERT_NE(fits, nullptr);
    CVlxObjectBase* cut = DrawBarCode({1000, 4000, 7000, 5500});
    ASSERT_NE(cut, nullptr);
    Settle();
    EXPECT_TRUE(PrintedMessages().empty());
    EXPECT_TRUE(ExportedMessages().empty());

    DragRightEdge(cut, 3000);
    Settle();
    ASSERT_LT(FrameOf(cut).Width(), 2500) << "not resized";
    const std::vector<std::string> expected = {
        "These bar codes do not fit their frames and are cut off: " + TitleOf(cut) + "."};
    EXPECT_EQ(PrintedMessages(), expected);
    EXPECT_EQ(ExportedMessages(), expected);
}

} // namespace end_to_end_bar_code_fit
