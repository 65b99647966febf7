#pragma once
// The formula component object: one per form document, driven through IVlxFormulaCo. It
// also answers IErrorSource with why its last stream load failed.

#include "formula/FormulaSet.h"
#include "platform/com/DispatchMap.h"
#include "platform/com/ErrorSource.h"
#include "platform/com/Object.h"

#include <memory>

struct ITableColumnHeaders;

namespace formula {

class DBRecordSetDatabase;

class CVlxFormulaCo : public plat::com::ObjectBase, public IDispatch, public IErrorSource {
public:
    CVlxFormulaCo();
    ~CVlxFormulaCo() override;

    VLX_IUNKNOWN_METHODS
    VLX_IDISPATCH_METHODS(Map(), this)

    HRESULT GetLastErrorInfo(char** message, int64_t* offset) override;

    FormulaSet& Formulas() { return m_formulas; }

    // Dispatch members that do more than forward.
    bool InitFormula(IUnknown* database);
    void SetFormDocument(IUnknown* document);
    // A failed load is recorded (message and offset) and its exception reaches the caller.
    void Serialize(intptr_t archiveAddress);
    std::string ResetMap();

protected:
    void* FindInterface(REFIID iid) override;

private:
    static const plat::DispatchMap<CVlxFormulaCo>& Map();

    FormulaSet m_formulas;
    std::unique_ptr<DBRecordSetDatabase> m_database;
    ITableColumnHeaders* m_headers = nullptr; // the form's, not held: the form owns this component
    plat::com::LastError m_lastError;
};

} // namespace formula
