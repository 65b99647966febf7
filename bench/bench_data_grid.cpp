// Painting the Show data grid at 1280 x 1024 over databases of 100, 10,000 and 100,000
// record sets of 3 rows and 20 columns, scrolled to the middle, against a QTableView over
// the same visible cells painted into an image of the same size. Targets: paint time flat in
// the record-set count (100,000 within 1.2x of 100) and within 2x of the table view.
#include "bench/BenchCheck.h"
#include "bench/QtBenchmarkMain.h"
#include "database/CDataGridWnd.h"
#include "database/CVlxDB.h"
#include "database/DataGridRows.h"
#include "platform/ui/Window.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QStandardItemModel>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace {

constexpr int kGridFields = 20;
constexpr int kGridRowsPerSet = 3;
constexpr int kGridWidth = 1280;
constexpr int kGridHeight = 1024;
constexpr int kGridColumnWidth = 100;
constexpr int kGridRowHeight = 18;
// Record sets around the middle that hold values: more than one screen of rows.
constexpr int kGridFilledSets = 40;

std::string CellText(int recordSet, int row, int field)
{
    std::string text("v");
    text += std::to_string(recordSet);
    text += '.';
    text += std::to_string(row);
    text += '.';
    text += std::to_string(field);
    return text;
}

TempDB MakeGridDatabase(int recordSets)
{
    TempDB db = MakeTempDB();
    db->Open(kDBStateClosed);
    for (int f = 0; f < kGridFields; ++f) {
        DBColumn column;
        column.key1 = f + 1;
        column.name = "Field " + std::to_string(f);
        db->ColInfo().AddColumn(column);
    }
    db->Open(kDBStateOpen);
    const int firstFilled = recordSets / 2 - kGridFilledSets / 2;
    for (int s = 0; s < recordSets; ++s) {
        db->InsertRecordSet(-1);
        db->InsertRows(-1, kGridRowsPerSet);
        if (s < firstFilled || s >= firstFilled + kGridFilledSets) continue;
        for (int row = 0; row < kGridRowsPerSet; ++row)
            for (int f = 0; f < kGridFields; ++f) db->SetValueText(row, f, CellText(s, row, f).c_str());
    }
    return db;
}

void BM_DataGridPaint(benchmark::State& state)
{
    const int recordSets = static_cast<int>(state.range(0));
    TempDB db = MakeGridDatabase(recordSets);
    ledgerly::CDataGridWnd grid;
    const int bar = ledgerly::CDataGridWnd::kBarSize;
    Check(grid.Create("Show data grid", plat::WS_VISIBLE, plat::Rect{0, 0, kGridWidth + bar, kGridHeight + bar},
                      nullptr));
    grid.SetDatabase(db.get(), &db->ColInfo());
    Check(grid.SetLayout(0, kGridFields));
    for (int f = 0; f < kGridFields; ++f) {
        const std::string title = ledgerly::GridColumnTitle(db->ColInfo().Column(f).name);
        std::memcpy(grid.Column(f).title, title.data(), title.size());
    }
    grid.SendMessage(ledgerly::CDataGridWnd::DGM_GOTORECORD, plat::WPARAM(recordSets / 2));
    QImage image(kGridWidth + bar, kGridHeight + bar, QImage::Format_RGB32);
    for (auto _ : state) {
        grid.Repaint();
        grid.GetWidget()->render(&image);
    }
    grid.DestroyWindow();
}
BENCHMARK(BM_DataGridPaint)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DataGridTableViewPaint(benchmark::State& state)
{
    const int recordSets = static_cast<int>(state.range(0));
    // The cells the grid shows: one screen of rows from the middle record set on.
    const int rows = kGridHeight / kGridRowHeight + 1;
    const int firstSet = recordSets / 2;
    QStandardItemModel model(rows, kGridFields);
    for (int r = 0; r < rows; ++r)
        for (int f = 0; f < kGridFields; ++f)
            model.setItem(r, f,
                          new QStandardItem(QString::fromStdString(
                              CellText(firstSet + r / kGridRowsPerSet, r % kGridRowsPerSet, f))));
    for (int f = 0; f < kGridFields; ++f) model.setHeaderData(f, Qt::Horizontal, QString("Field %1").arg(f));
    QTableView view;
    view.setModel(&model);
    view.verticalHeader()->setDefaultSectionSize(kGridRowHeight);
    view.horizontalHeader()->setDefaultSectionSize(kGridColumnWidth);
    const int bar = ledgerly::CDataGridWnd::kBarSize;
    view.resize(kGridWidth + bar, kGridHeight + bar);
    view.show();
    QImage image(kGridWidth + bar, kGridHeight + bar, QImage::Format_RGB32);
    for (auto _ : state) view.render(&image);
}
BENCHMARK(BM_DataGridTableViewPaint)->Arg(100)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks<QApplication>(argc, argv); }
