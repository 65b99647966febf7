// Painting the auto-fill wizard's data-entry grid over a typed-in table of 1,000 and 10,000
// rows of 10 columns, scrolled to the middle, against a QTableView over the same data and
// size. Target: paint time independent of the row count, within 2x of the table view.
#include "bench/BenchCheck.h"
#include "bench/QtBenchmarkMain.h"
#include "common/AutoFillTable.h"
#include "designer/pages/CManualFillGrid.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ScrollBar.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QStandardItemModel>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Both benchmarks fill a table with the same cell texts, scroll to the middle row and repeatedly
// render a 640 by 400 view into an image. Filling, window creation and scrolling happen before the
// loop, so only painting is timed. Comparing the 1,000 and 10,000 row runs of one view shows
// whether its cost depends on rows that are out of sight.
constexpr int kGridColumns = 10;
constexpr int kViewWidth = 640;
constexpr int kViewHeight = 400;

// Columns are added before any row, so every new row can take all ten cells. Row 12, column 3
// holds r12c3, the text the table view's model gets too.
void FillAutoFillTable(CAutoFillTable& table, int rows)
{
    for (int column = 0; column < kGridColumns; ++column) {
        table.AddColumn();
        std::string name = "Column ";
        name += std::to_string(column);
        table.SetColumnName(column, name);
    }
    for (int row = 0; row < rows; ++row) {
        table.AddRow();
        for (int column = 0; column < kGridColumns; ++column) {
            // Appended rather than joined with +, which GCC's optimiser warns about.
            std::string cell = "r";
            cell += std::to_string(row);
            cell += 'c';
            cell += std::to_string(column);
            table.SetCell(row, column, cell);
        }
    }
}

void BM_AutoFillGridPaint(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    CAutoFillTable table;
    FillAutoFillTable(table, rows);
    CManualFillGrid grid;
    Check(grid.Create("", plat::WS_VISIBLE, plat::Rect{0, 0, kViewWidth, kViewHeight}, nullptr));
    // The grid is given the table's address. The table is declared first and so outlives the grid.
    grid.SetTable(&table);
    // Scrolls as a dragged thumb would, with the position in the upper 16 bits of the parameter.
    // The remainder keeps it below 32768; for the sizes used here it changes nothing and gives 500
    // and 5000.
    grid.SendMessage(plat::WM_VSCROLL, plat::MAKEWPARAM(plat::SB_THUMBTRACK, static_cast<uint16_t>(rows / 2 % 0x8000)));
    QImage image(kViewWidth, kViewHeight, QImage::Format_RGB32);
    for (auto _ : state) grid.GetWidget()->render(&image);
    grid.DestroyWindow();
}
BENCHMARK(BM_AutoFillGridPaint)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_TableViewPaint(benchmark::State& state)
{
    const int rows = static_cast<int>(state.range(0));
    QStandardItemModel model(rows, kGridColumns);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < kGridColumns; ++column)
            model.setItem(row, column, new QStandardItem(QString("r%1c%2").arg(row).arg(column)));
    QTableView view;
    view.setModel(&model);
    // With rows of 18 pixels and columns of 80, the view shows at most 8 of the 10 columns and
    // about 22 rows, whatever the model's size.
    view.verticalHeader()->setDefaultSectionSize(18);
    view.horizontalHeader()->setDefaultSectionSize(80);
    view.resize(kViewWidth, kViewHeight);
    view.show();
    // Puts the middle row at the top, the table view's counterpart of the grid's thumb message.
    view.scrollTo(model.index(rows / 2, 0), QAbstractItemView::PositionAtTop);
    QImage image(kViewWidth, kViewHeight, QImage::Format_RGB32);
    for (auto _ : state) view.render(&image);
}
BENCHMARK(BM_TableViewPaint)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks<QApplication>(argc, argv); }
