// What a table draws, against a golden image in tests/data/table.
// VLX_REGENERATE_GOLDENS=1 writes the image anew (look at it before committing).
#include "objects/api/IDrawObject.h"
#include "objects/tests/TableTestDocument.h"
#include "platform/tests/TestSupport.h"

#include <QImage>

#include <cstdlib>
#include <string>

namespace {

void ExpectGolden(ShapeCanvas& canvas, const std::string& name)
{
    canvas.dc.reset();
    const QImage shot = canvas.image.convertToFormat(QImage::Format_RGB32);
    const std::string path = vlxtest::TestDataPath("table/" + name + ".png");
    if (std::getenv("VLX_REGENERATE_GOLDENS")) {
        ASSERT_TRUE(shot.save(QString::fromStdString(path), "PNG")) << path;
        return;
    }
    const QImage golden = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(golden.isNull()) << path;
    ASSERT_EQ(golden.size(), shot.size()) << name;
    // Shapes only: a line one pixel off already differs by a whole line's length.
    int differing = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) differing += shot.pixel(x, y) != golden.pixel(x, y);
    EXPECT_LE(differing, 50) << name << ": " << differing << " pixels differ";
}

void Fill(CVlxObjectBase* field, COLORREF colour)
{
    plat::ComPtr<IRectStyle> style;
    field->Core()->QueryInterface(IID_IRectStyle, style.PutVoid());
    RectData data;
    style->GetRectData(&data);
    data.fill.background = static_cast<int32_t>(colour);
    data.fill.pattern = kPlainPattern;
    style->SetRectData(&data);
}

// Three rows without a label row, the data row split into two columns of differing
// fills, at one unit per pixel: the fields appear three times 250 apart, the column line
// runs down to the table's bottom, two lines separate the rows, and none follows the last.
TEST(TableGolden, ThreeRowsWithoutLabelRow)
{
    auto document = plat::ComPtr<TableTestDocument>::Attach(new TableTestDocument());
    plat::ComPtr<ITableObject> table = NewTable(document.Get(), 500, 200);
    TableFormatBlock format;
    table->GetTableFormat(&format);
    format.labelRowShown = 0;
    format.rows = 3;
    table->SetTableFormat(&format);
    const plat::Rect row0{20, 20, 180, 270};
    table->SetCellRect(table->GetFieldRoot(), &row0);
    table->VisitCells(table->GetFieldRoot(), &row0);
    ASSERT_TRUE(table->SplitCell(table->GetFieldRoot(), 2, TRUE, TRUE));
    Fill(table->GetCellObjectById(2), 0x0000FF);
    Fill(table->GetCellObjectById(3), 0xFF8000);
    plat::ComPtr<IRectStyle> frame;
    table->QueryInterface(IID_IRectStyle, frame.PutVoid());
    const plat::Rect outline{20, 20, 180, 870};
    frame->SetRect(&outline);

    ShapeCanvas canvas(200, 890);
    plat::ComPtr<IDrawObject> draw;
    table->QueryInterface(IID_IDrawObject, draw.PutVoid());
    ASSERT_EQ(draw->Draw(canvas.dc.get(), nullptr, 0, 0), S_OK);
    ExpectGolden(canvas, "three-rows-without-labels");
}

} // namespace
