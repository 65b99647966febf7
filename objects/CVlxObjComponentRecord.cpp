// Storing, loading and copying the core part of an object record.
#include "objects/CVlxObjComponent.h"

#include "common/ArchiveBlocks.h"
#include "document/api/IFileComponent.h"
#include "platform/archive/Archive.h"
#include "platform/core/CodePage.h"

#include <cstring>

namespace {

// Documents up to this version carry no data version after the core block.
constexpr LONG kLastVersionWithoutDataVersion = 0x20003;

// Object texts are UTF-8 in memory; texts of older files come in the system code page.
std::string ReadText(plat::Archive& ar, uint16_t& length)
{
    std::string bytes(length, '\0');
    if (length != 0) ar.ReadExact(bytes.data(), length);
    if (plat::IsValidUtf8(bytes)) return bytes;
    std::string text = plat::TruncateUtf8(plat::AnsiToUtf8(bytes), 0xFFFF);
    length = static_cast<uint16_t>(text.size());
    return text;
}

} // namespace

LONG CVlxObjComponent::SerializeCore(plat::Archive* ar)
{
    if (!ar) return 0;
    if (ar->IsStoring()) {
        m_core.reserved60 = 0;
        m_core.dataVersion = m_dataVersion;
        // The texts follow the block with these lengths: a block put back by SetCoreData
        // may carry the lengths of older texts, which would misalign the whole record.
        m_core.titleLength = static_cast<uint16_t>(m_title.size());
        m_core.descriptionLength = static_cast<uint16_t>(m_description.size());
        m_core.promptLength = static_cast<uint16_t>(m_prompt.size());
        WriteArchiveBlock(ar, &m_core, sizeof(m_core));
        return 0;
    }
    // Read into a copy so a damaged block leaves the core as it was.
    ObjectCoreBlock loaded = m_core;
    const UINT read = ReadArchiveBlock(ar, &loaded, sizeof(loaded));
    if (m_document && m_document->GetDocVersion() <= kLastVersionWithoutDataVersion) loaded.dataVersion = 0;
    m_core = loaded;
    NoteBoundsChanged();
    return static_cast<LONG>(read);
}

HRESULT CVlxObjComponent::Serialize(plat::Archive* ar)
{
    if (!ar) return E_FAIL;
    if (ar->IsStoring()) {
        SerializeRecord(*ar);
        return S_OK;
    }
    const std::function<void()> restore = CaptureRecordState();
    try {
        SerializeRecord(*ar);
    } catch (...) {
        restore();
        throw;
    }
    return S_OK;
}

void CVlxObjComponent::SerializeRecord(plat::Archive& ar)
{
    SerializeCore(&ar);
    if (ar.IsStoring()) {
        ar.Write(m_title.data(), m_title.size());
        ar.Write(m_description.data(), m_description.size());
        ar.Write(m_prompt.data(), m_prompt.size());
        WriteArchiveBlock(&ar, &m_binding, sizeof(m_binding));
        return;
    }
    m_title = ReadText(ar, m_core.titleLength);
    m_description = ReadText(ar, m_core.descriptionLength);
    m_prompt = ReadText(ar, m_core.promptLength);
    ReadArchiveBlock(&ar, &m_binding, sizeof(m_binding));
    UpdateFlagMirrors();
}

std::function<void()> CVlxObjComponent::CaptureRecordState()
{
    return [this, core = m_core, title = m_title, description = m_description, prompt = m_prompt, binding = m_binding] {
        m_core = core;
        NoteBoundsChanged();
        m_title = title;
        m_description = description;
        m_prompt = prompt;
        m_binding = binding;
        UpdateFlagMirrors();
    };
}

HRESULT CVlxObjComponent::CopyFrom(IUnknown* source, BOOL copyId)
{
    if (!source) return E_FAIL;
    plat::ComPtr<IObjComponent> other;
    if (FAILED(source->QueryInterface(IID_IObjComponent, other.PutVoid())) || !other) return E_FAIL;

    const LONG ownId = m_core.id;
    other->GetCoreData(&m_core);
    if (!copyId) m_core.id = ownId;
    NoteBoundsChanged();

    SetParentTableId(other->GetParentTableId());
    SetPrintable(other->GetPrintable());
    SetFillable(other->GetFillable());
    SetVisible(other->GetVisible());
    SetShowPrompt(other->GetShowPrompt());
    SetTitle(other->GetTitle());
    SetDescription(other->GetDescription());
    SetPrompt(other->GetPrompt());
    SetLocked(other->GetLocked());
    if (void* layer = other->GetLayer()) SetLayer(layer);

    DataBindingBlock binding;
    std::memcpy(&binding, other->GetDataBinding(), sizeof(binding));
    if (copyId) {
        m_binding = binding;
    } else {
        // A copy keeps its own auto-fill link; a formula-computed field keeps its formula.
        if (binding.source == kBindFormula) {
            m_binding.source = binding.source;
            m_binding.formulaId = binding.formulaId;
        }
        m_binding.fillIn = binding.fillIn;
        m_binding.word4 = binding.word4;
    }
    return S_OK;
}
