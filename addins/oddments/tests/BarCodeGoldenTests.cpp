// Stacked symbols no packaged decoder reads, against pictures of their known-good drawing.
// Set VLX_UPDATE_GOLDEN=1 to write the pictures again after a deliberate change.
#include "addins/oddments/barcode/BarCodeSymbol.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/tests/TestSupport.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Draws at the middle of a white canvas with fixed bar sizes. The canvas size, position and sizes
// are part of the stored pictures, so changing one of them means writing the pictures again.
QImage DrawStacked(int code, const char* data)
{
    QImage canvas(420, 160, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    auto dc = plat::DeviceContext::ForImage(&canvas);
    BarCodeDrawRecord record;
    record.symbology = code;
    record.barWidth = 2;
    record.barHeight = 120;
    auto symbol = BarCodeSymbol::Create(record);
    EXPECT_TRUE(symbol && symbol->Draw(dc.get(), 210, 80, data, data));
    return canvas;
}

} // namespace

TEST(BarCodeGolden, Code49AndCode16KDrawTheirKnownRows)
{
    const std::pair<int, const char*> symbols[] = {{22, "CODE 49 ROWS"}, {23, "Code 16K rows"}};
    for (const auto& [code, data] : symbols) {
        const QImage drawn = DrawStacked(code, data);
        const std::string name = "stacked-" + std::to_string(code) + ".png";
        const QString path = QString::fromStdString(vlxtest::TestDataPath(name));
        // The picture is saved before it is read back, so a run with the variable set compares the
        // drawing with itself and proves nothing about the change.
        if (std::getenv("VLX_UPDATE_GOLDEN")) drawn.save(path);
        const QImage golden(path);
        ASSERT_FALSE(golden.isNull()) << name;
        // QImage counts images of different formats as unequal, and a PNG may load in another
        // format than it was drawn in.
        EXPECT_EQ(drawn, golden.convertToFormat(drawn.format())) << name;
    }
}
