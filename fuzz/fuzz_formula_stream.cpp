// The formula stream inside a form document: loading arbitrary bytes must either succeed
// or throw an archive exception with nothing changed; what loads saves and loads again,
// plans and evaluates without faults.
#include "formula/EvalState.h"
#include "formula/FormulaBeginEnd.h"
#include "formula/FormulaSet.h"
#include "formula/tests/FakeDatabase.h"
#include "platform/archive/Archive.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace formula;
    testing::FakeDatabase db;
    db.AddColumn("Price", 1, 0);
    db.AddColumn("Cell", 2, 1);
    db.AddRecordSet(2);
    FormulaSet set;
    set.Init(&db);
    try {
        plat::MemoryStream stream(data, size);
        plat::Archive ar(stream, plat::Archive::Mode::Load);
        set.Serialize(ar);
    } catch (const plat::ArchiveException&) {
        if (!set.Formulas().empty() || !set.Variables().empty()) std::abort();
        return 0;
    }

    plat::MemoryStream saved;
    {
        plat::Archive out(saved, plat::Archive::Mode::Store);
        set.Serialize(out);
    }
    FormulaSet reloaded;
    saved.Seek(0);
    plat::Archive in(saved, plat::Archive::Mode::Load);
    reloaded.Serialize(in); // must not throw: what we wrote is a valid stream

    std::string report;
    set.Run().BuildRunPlan(&report);
    EvalContextScope context(&set);
    for (const auto& root : set.Formulas()) {
        set.RunFormula(root->FormulaId(), 0);
        set.RunFormula(root->FormulaId(), -1);
    }
    set.Run().Invoke(1, 0, 0);
    set.Run().CalcConst();
    return 0;
}
