// The formula window's work after one drop: a constant dropped on an operand, the formula
// laid out again and painted whole, with the window's font, into an image. Formulas of 500
// and 5,000 nodes (RETURN statements of a sum of two constants, four nodes each); the time
// must grow linearly with the node count (reported as the complexity fit).
#include "bench/BenchCheck.h"
#include "bench/QtBenchmarkMain.h"
#include "formula/CFormulaWnd.h"
#include "formula/DeviceFormulaCanvas.h"
#include "formula/FormulaConst.h"
#include "formula/FormulaEditState.h"
#include "formula/FormulaOperator.h"
#include "formula/NodeFactory.h"
#include "platform/gdi/DeviceContext.h"

#include <QApplication>
#include <QImage>

namespace {

using namespace formula;

constexpr uint32_t kAddSubkind = 0x20001;

std::unique_ptr<CFormulaBeginEnd> MakeFormula(int64_t nodes)
{
    auto root = std::make_unique<CFormulaBeginEnd>();
    for (int64_t i = 0; i < nodes / 4; ++i) {
        auto sum = CreateOperatorNode(kAddSubkind);
        sum->ReplaceChild(std::make_unique<CFormulaConst>(std::to_string(i), true), sum->Child(0));
        sum->ReplaceChild(std::make_unique<CFormulaConst>("1", true), sum->Child(1));
        auto statement = CreateOperatorNode(kSubkindReturn);
        statement->ReplaceChild(std::move(sum), statement->Child(0));
        root->AppendChild(std::move(statement));
    }
    return root;
}

void BM_FormulaWindowDropLayoutPaint(benchmark::State& state)
{
    auto root = MakeFormula(state.range(0));
    QImage image(1024, 1024, QImage::Format_RGB32);
    std::unique_ptr<plat::DeviceContext> dc = plat::DeviceContext::ForImage(&image);
    plat::Font font(CFormulaWnd::FontDescription());
    dc->SelectObject(&font);
    DeviceFormulaCanvas canvas(*dc);
    FormulaEditState edit;
    edit.SetRoot(root.get());
    plat::Point cursor{10, 10};
    root->Layout(canvas, &cursor);

    for (auto _ : state) {
        // Drop a constant on the first sum's right operand.
        const CFormulaBase* operand = root->Child(0)->Child(0)->Child(1);
        const plat::Point at{operand->Bounds().left + 1, operand->Bounds().top + 1};
        Check(edit.FindDropTarget(at) == operand);
        Check(edit.Drop(std::make_unique<CFormulaConst>("2", true), at, false, nullptr));
        cursor = {10, 10};
        root->Layout(canvas, &cursor);
        dc->FillSolidRect(plat::Rect(0, 0, 1024, 1024), 0xFFFFFF);
        const plat::Rect everything{0, 0, 1 << 20, 1 << 24};
        for (size_t i = 0; i < root->ChildCount(); ++i) root->Child(i)->Paint(canvas, everything);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FormulaWindowDropLayoutPaint)
    ->Arg(500)
    ->Arg(5000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return RunQtBenchmarks<QApplication>(argc, argv); }
