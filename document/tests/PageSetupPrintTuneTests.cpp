/*
 * Drives the print tuning dialog and the drawing of the per mille button. A modal hook stands in
 * for the user: the document fills the dialog, the hook copies it and answers, and the document
 * stores or drops the result. Field checking is tested by calling SaveFields directly, and one
 * test opens the real window. Stored offsets use 1270 units to the inch, so 127 is shown as 0.1.
 */
#include "document/CPerMilleButton.h"
#include "document/CPrintTuneDlg.h"
#include "document/tests/ComponentTestSupport.h"
#include "platform/core/DialogHook.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/SystemInfo.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QSpinBox>
#include <QTimer>

#include <functional>

namespace {

using namespace plat;

struct PrintTuner : ::testing::Test {
    PrintTuner() { vlxtest::TakeShownMessages(); }
    ~PrintTuner() override
    {
        doc->SetPrintTune(0, 0, 1000);
        doc->SetShrinkToFit(FALSE);
        // The hook set by Answer holds this fixture's address, so it has to be replaced before the
        // fixture goes.
        vlxtest::InstallDefaultAnswers();
    }
    // Answers the tuner with the hook's own steps; records what the dialog was filled with.
    void Answer(const std::function<int(CPrintTuneDlg&)>& answer)
    {
        // The answer is captured by value, because the hook runs after this call has returned.
        SetModalHook([this, answer](const ModalRequest& request) -> int {
            if (request.kind != "CPrintTuneDlg") return IDCANCEL;
            auto* dialog = static_cast<CPrintTuneDlg*>(request.dialog);
            // Copied before the answer edits the dialog, so shown holds what the document filled
            // in.
            shown = *dialog;
            return answer(*dialog);
        });
    }
    formtest::Document doc;
    CPrintTuneDlg shown;
};

TEST_F(PrintTuner, ShowsTheTuneInDisplayUnitsAndStoresTheConfirmedValues)
{
    doc->SetPrintTune(127, -254, 950);
    Answer([](CPrintTuneDlg& dialog) { return dialog.SaveFields("0.2", " -0.25 ", "1100", TRUE) ? IDOK : IDCANCEL; });
    EXPECT_EQ(doc->DoPrintTuneDialog(), S_OK);
    EXPECT_EQ(shown.unit, 1); // inches under locale 1033
    // One centimetre is 0.3937 inches, rounded to three decimals.
    EXPECT_DOUBLE_EQ(shown.maxOffset, 0.394);
    EXPECT_DOUBLE_EQ(shown.minOffset, -0.394);
    EXPECT_DOUBLE_EQ(shown.xOffset, 0.1);
    EXPECT_DOUBLE_EQ(shown.yOffset, -0.2);
    EXPECT_EQ(shown.zoom, 950);
    EXPECT_FALSE(shown.shrinkToFit);

    LONG x = 0, y = 0, zoom = 0;
    doc->GetPrintTune(&x, &y, &zoom);
    EXPECT_EQ(x, 254);
    // -0.25 * 1270 is -317.5, which rounds away from zero.
    EXPECT_EQ(y, -318);
    EXPECT_EQ(zoom, 1100);
    EXPECT_TRUE(doc->GetShrinkToFit());
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
}

TEST_F(PrintTuner, FieldsOutsideTheirRangesAreRefusedWithTheirMessage)
{
    CPrintTuneDlg dialog;
    dialog.unit = 0;
    dialog.minOffset = -1.0;
    dialog.maxOffset = 1.0;
    struct Case {
        const char* x;
        const char* zoom;
        bool accepted;
        const char* message;
    };
    // 1.001 is one thousandth past the limit and 899 one below the range; 1e3 is refused although
    // it equals 1000, since the zoom must be written as an integer.
    const Case cases[] = {
        {"1.0", "900", true, nullptr},
        {"-1.0", "1100", true, nullptr},
        {"1.001", "1000", false, "Please enter a number between -1.000cm and 1.000cm."},
        {"one", "1000", false, "Please enter a number."},
        {"0", "899", false, "Please enter an integer between 900 and 1100."},
        {"0", "1e3", false, "Please enter an integer between 900 and 1100."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.x) + " " + c.zoom);
        // An accepted case leaves its own zoom behind; starting from 1000 shows that a refusal
        // leaves the zoom alone.
        dialog.zoom = 1000;
        EXPECT_EQ(dialog.SaveFields(c.x, "0", c.zoom, FALSE), c.accepted);
        const auto messages = vlxtest::TakeShownMessages();
        if (c.accepted) {
            EXPECT_TRUE(messages.empty());
            EXPECT_EQ(dialog.zoom, std::stol(c.zoom));
        } else {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, c.message);
            EXPECT_EQ(dialog.zoom, 1000);
        }
    }
}

TEST_F(PrintTuner, TheZoomBoxStepsWithinItsRangeAndEachCaptionLeadsToItsField)
{
    // The real dialog, looked at once it runs and then cancelled.
    SetModalHook(nullptr);
    CPrintTuneDlg dialog;
    dialog.unit = 1;
    dialog.minOffset = -0.394;
    dialog.maxOffset = 0.394;
    int minimum = 0;
    int maximum = 0;
    QStringList captionsWithoutField;
    // DoModal blocks, so the look is queued first and runs once the dialog's own event loop turns.
    QTimer::singleShot(0, [&] {
        auto* window = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        // The box is found by object name, the control id in decimal; if it is missing, both
        // limits stay 0 and the checks fail.
        if (auto* zoom = window->findChild<QSpinBox*>(QString::number(CPrintTuneDlg::kZoomEditId))) {
            minimum = zoom->minimum();
            maximum = zoom->maximum();
        }
        // The & marks a shortcut key, which moves the focus through the label's buddy.
        for (QLabel* label : window->findChildren<QLabel*>())
            if (label->text().contains('&') && !label->buddy()) captionsWithoutField << label->text();
        window->reject();
    });
    EXPECT_EQ(dialog.DoModal(nullptr), IDCANCEL);
    EXPECT_EQ(minimum, 900);
    EXPECT_EQ(maximum, 1100);
    EXPECT_TRUE(captionsWithoutField.isEmpty()) << captionsWithoutField.join(", ").toStdString();
}

TEST_F(PrintTuner, CancelKeepsTheTune)
{
    doc->SetPrintTune(100, 100, 1050);
    Answer([](CPrintTuneDlg& dialog) {
        // If it were stored, 0.3 inches would become 381 units.
        dialog.xOffset = 0.3;
        return IDCANCEL;
    });
    // Cancelling also returns S_OK, so the tune itself has to show that nothing was stored.
    EXPECT_EQ(doc->DoPrintTuneDialog(), S_OK);
    LONG x = 0, zoom = 0;
    doc->GetPrintTune(&x, nullptr, &zoom);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(zoom, 1050);
}

TEST(PageSetupPerMilleButton, SquareCentredInTheButtonWithTheSign)
{
    QImage image(20, 16, QImage::Format_RGB32);
    image.fill(0xFF00FF00);
    {
        auto dc = DeviceContext::ForImage(&image);
        CPerMilleButton::DrawItem(*dc, Rect(0, 0, 20, 16));
    }
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // COLORREF keeps red in its lowest byte and QRgb keeps blue there, so the channels are
    // regrouped.
    const QRgb faceRgb = qRgb(GetRValue(face), GetGValue(face), GetBValue(face));
    // The 12 x 12 square starts at (4, 2); the green button stays around it.
    EXPECT_EQ(image.pixel(3, 8), 0xFF00FF00u);
    EXPECT_EQ(image.pixel(16, 8), 0xFF00FF00u);
    EXPECT_EQ(image.pixel(8, 1), 0xFF00FF00u);
    EXPECT_EQ(image.pixel(4, 2), faceRgb);
    EXPECT_EQ(image.pixel(15, 13), faceRgb);
    // The sign's shape depends on the font, so dark pixels are counted rather than placed.
    int dark = 0;
    for (int y = 2; y < 14; ++y)
        for (int x = 4; x < 16; ++x) dark += qGray(image.pixel(x, y)) < 100;
    EXPECT_GT(dark, 3); // the sign
}

} // namespace
