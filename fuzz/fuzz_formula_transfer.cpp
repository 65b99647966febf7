// The node transfer block of the clipboard and drag and drop, as any program may offer it:
// a block gives a node or nothing; a node it gives writes a block that reads back, lays out
// and checks without faults.
#include "formula/FormulaBase.h"
#include "formula/NodeTransfer.h"
#include "formula/tests/RecordingCanvas.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace formula;
    const QByteArray block(reinterpret_cast<const char*>(data), qsizetype(size));
    std::unique_ptr<CFormulaBase> node = GetNodeFromGlobal(block);
    if (!node) return 0;
    if (node->Parent()) std::abort();
    if (!GetNodeFromGlobal(PutNodeOnGlobal(*node))) std::abort();
    testing::RecordingCanvas canvas;
    plat::Point cursor{10, 10};
    node->Layout(canvas, &cursor);
    node->Paint(canvas, {0, 0, 4096, 4096});
    CFormulaBase* bad = nullptr;
    std::string message;
    node->CheckTree(&bad, &message);
    return 0;
}
