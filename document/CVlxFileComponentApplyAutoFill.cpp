// Applying an auto-fill definition when a value is picked in one of its fields: the
// linked fields of the same record get their texts and the formulas that use them run.

#include "document/CVlxFileComponent.h"

#include "common/AutoFillBase.h"
#include "common/VlxObjectBase.h"
#include "document/AutoFillLookup.h"
#include "objects/api/IObjComponent.h"

namespace {

// Formula component members called by dispatch identifier.
constexpr DISPID kDispResetFormulaFields = 3;
constexpr DISPID kDispInvokeFormula = 15;

} // namespace

bool CVlxFileComponent::WriteAutoFilled(IObjComponent* field, LONG record, const char* text)
{
    if (FAILED(SetFieldText(field, record, text))) return false;
    LONG key[2] = {};
    field->GetFieldKey(key);
    if (m_formula)
        m_formula.Call(kDispInvokeFormula,
                       {plat::Variant::I4(key[0]), plat::Variant::I4(key[1]), plat::Variant::I4(record)});
    return true;
}

HRESULT CVlxFileComponent::ApplyAutoFill(IObjComponent* field, const char* value, LONG autoFillId)
{
    if (!field) return E_FAIL;
    const plat::ComPtr<IObjComponent> held(field);
    const LONG record = field->GetRecordIndex();
    LONG key[2] = {};
    field->GetFieldKey(key);
    if (m_formula) m_formula.Call(kDispResetFormulaFields, {});

    const CAutoFillBase* definition = FindAutoFill(autoFillId);
    const auto writes = definition ? LookUpAutoFill(*definition, key, value ? value : "") : std::nullopt;
    if (!writes) return E_FAIL;

    bool stored = writes->empty();
    for (const AutoFillWrite& write : *writes) {
        IObjComponent* target = field;
        if (write.entry) {
            // Entries whose object has gone are passed over.
            CVlxObjectBase* object = FindObject(write.entry->key1, write.entry->key2);
            target = object ? object->Core() : nullptr;
        }
        if (target && WriteAutoFilled(target, record, write.text.c_str())) stored = true;
    }
    return stored ? S_OK : E_FAIL;
}
