#pragma once
// The formula component object: one per form document, driven through IVlxFormulaCo.

#include "formula/FormulaSet.h"
#include "platform/com/DispatchMap.h"
#include "platform/com/Object.h"

#include <memory>

namespace formula {

class DBRecordSetDatabase;

class CVlxFormulaCo : public plat::com::ObjectBase, public IDispatch {
public:
    CVlxFormulaCo();
    ~CVlxFormulaCo() override;

    VLX_IUNKNOWN_METHODS
    VLX_IDISPATCH_METHODS(Map(), this)

    FormulaSet& Formulas() { return formulas_; }

    // Dispatch members that do more than forward.
    bool InitFormula(IUnknown* database);
    void Serialize(intptr_t archiveAddress);
    std::string ResetMap();

protected:
    void* FindInterface(REFIID iid) override;

private:
    static const plat::DispatchMap<CVlxFormulaCo>& Map();

    FormulaSet formulas_;
    std::unique_ptr<DBRecordSetDatabase> database_;
};

} // namespace formula
