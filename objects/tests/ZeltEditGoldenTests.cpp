// What the paragraph-model window shows, against golden images in tests/data/zeltedit.
// VLX_REGENERATE_GOLDENS=1 writes the images anew (look at them before committing).
#include "objects/tests/ZeltEditTestSupport.h"
#include "platform/tests/TestSupport.h"

#include <QImage>

#include <cmath>
#include <cstdlib>
#include <string>

namespace formtest {
namespace {

constexpr double kUnitsPerPixel = 1270.0 / 96.0;

class ZeltEditGolden : public ZeltEditFixture {
protected:
    // Settings for an object of the window's size.
    static TextLayoutSettings Settings(plat::Size pixels)
    {
        TextLayoutSettings settings = EditorSettings();
        settings.frame = {0, 0, static_cast<int32_t>(std::lround(pixels.cx * kUnitsPerPixel)),
                          static_cast<int32_t>(std::lround(pixels.cy * kUnitsPerPixel))};
        settings.leftMargin = settings.topMargin = settings.rightMargin = settings.bottomMargin = 53;
        return settings;
    }
    // The window as shown, without the caret.
    QImage Shot()
    {
        plat::DestroyCaret();
        return editor.GetWidget()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
    void ExpectGolden(const QImage& shot, const std::string& name)
    {
        const std::string path = vlxtest::TestDataPath("zeltedit/" + name + ".png");
        if (std::getenv("VLX_REGENERATE_GOLDENS")) {
            ASSERT_TRUE(shot.save(QString::fromStdString(path), "PNG")) << path;
            return;
        }
        const QImage golden = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(golden.isNull()) << path;
        ASSERT_EQ(golden.size(), shot.size()) << name;
        // Glyph edges may shade differently between font rasterisers; shapes may not move.
        int differing = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x) {
                const QRgb a = shot.pixel(x, y);
                const QRgb b = golden.pixel(x, y);
                differing += std::abs(qRed(a) - qRed(b)) > 64 || std::abs(qGreen(a) - qGreen(b)) > 64 ||
                             std::abs(qBlue(a) - qBlue(b)) > 64;
            }
        EXPECT_LE(differing, shot.width() * shot.height() / 200) << name << ": " << differing << " pixels differ";
    }
    // Two paragraphs: "Vellumix" (bold 16 pt, then red 12 pt "edit") and "Zelt 10 pt".
    static TextParagraph* Sample()
    {
        return BuildModel(
            {{"Vellumix edit", {{8, Format(16, 700)}, {13, Format(12, 400, 0x0000FF)}}}, {"Zelt 10 pt", {}}});
    }
};

TEST_F(ZeltEditGolden, UprightTextWithASelection)
{
    const plat::Size pixels(200, 64);
    Open(Sample(), Settings(pixels), pixels);
    Select(0, 9, 1, 4);
    ExpectGolden(Shot(), "rotation0");
}

TEST_F(ZeltEditGolden, TextReadingUpward)
{
    const plat::Size pixels(64, 160);
    TextLayoutSettings settings = Settings(pixels);
    settings.rotation = 900;
    Open(Sample(), settings, pixels);
    ExpectGolden(Shot(), "rotation900");
}

TEST_F(ZeltEditGolden, RuledLinesAfterTheCaption)
{
    const plat::Size pixels(220, 80);
    TextLayoutSettings settings = Settings(pixels);
    settings.ruled = 1;
    settings.ruleThickness = 1.0;
    settings.caption = {0, 0, 1000, 300};
    settings.paragraphSpacing = 40;
    Open(BuildModel({{"Name of the applicant and address", {}}}), settings, pixels);
    ExpectGolden(Shot(), "ruled");
}

} // namespace
} // namespace formtest
