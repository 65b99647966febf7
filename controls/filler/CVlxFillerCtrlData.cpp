// Data exchange through the database component, recalculation and the form's protection.
#include "controls/filler/CProtectionDlg.h"
#include "controls/filler/CVlxFillerCtrl.h"
#include "controls/filler/api/Fillpane.h"
#include "database/api/IDBRecordSet.h"
#include "document/api/IFileComponent.h"
#include "formula/api/IVlxFormulaCo.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/WindowApi.h"

#include <algorithm>
#include <cstring>

using namespace plat;

namespace {
// The members of the outside XML component the control relies on.
constexpr DISPID kXmlDatabaseProperty = 4;
constexpr DISPID kXmlExportMethod = 12;

// Runs the formula component's recalculation named by member; true when any formula ran.
bool RunFormulas(IFileComponent* document, DISPID member)
{
    IDispatch* formulas = document ? document->GetFormulaDispatch() : nullptr;
    if (!formulas) return false;
    Variant result;
    return SUCCEEDED(DispatchDriver(formulas).Call(member, {}, &result)) && result.AsBool();
}

// Holds the formula component's messages while the formulas run for every record set of an
// import: a formula stopped by a bound stops alike in each of them, and a modal message for
// each would keep the user clicking through hundreds. Each stop is told once at the end.
class FormulaMessageBatch {
public:
    explicit FormulaMessageBatch(IFileComponent* document)
        : m_formulas(document ? document->GetFormulaDispatch() : nullptr)
    {
        Hold(true);
    }
    ~FormulaMessageBatch() { Hold(false); }
    FormulaMessageBatch(const FormulaMessageBatch&) = delete;
    FormulaMessageBatch& operator=(const FormulaMessageBatch&) = delete;

private:
    void Hold(bool on)
    {
        if (!m_formulas) return;
        Variant ignored;
        DispatchDriver(m_formulas).Call(DISPID_FML_HOLDMESSAGES, {Variant::Bool(on)}, &ignored);
    }

    IDispatch* m_formulas;
};
} // namespace

bool CVlxFillerCtrl::Recalculate() { return RunFormulas(m_document.Get(), DISPID_FML_CALCCONSTFORMULA); }

bool CVlxFillerCtrl::IsLocked() const { return m_document && W56() == 0; }

bool CVlxFillerCtrl::IsFillable() const { return IsLocked() ? m_unlocked : true; }

void CVlxFillerCtrl::Unlock()
{
    if (!m_document || m_unlocked) return;
    if (!m_document->CheckPassword(nullptr, TRUE, Hwnd())) return;
    m_unlocked = true;
    SendMessage(Hwnd(), FLM_UPDATEUI, 0, 0);
}

void CVlxFillerCtrl::ShowData()
{
    const auto rs = RecordSets();
    if (!rs) return;
    SendEndEdit();
    rs->ShowDataDialog();
}

void CVlxFillerCtrl::ExportData(const std::string& path)
{
    const auto rs = RecordSets();
    if (!rs || rs->GetColumnCount() <= 0 || rs->GetRecordSetCount() <= 0) return;
    // Without a name the database's save dialog proposes the form's own.
    rs->ExportData(path.empty() ? m_formName.c_str() : path.c_str());
}

void CVlxFillerCtrl::ExportXML()
{
    // The XML component is optional and outside the system: without one nothing happens.
    IDispatch* xml = m_document ? m_document->GetNotepadDispatch() : nullptr;
    const auto rs = RecordSets();
    if (!xml || !rs) return;
    DispatchDriver driver(xml);
    if (FAILED(driver.SetProperty(kXmlDatabaseProperty, Variant::Unknown(rs.Get())))) return;
    Variant ignored;
    driver.Call(kXmlExportMethod, {Variant::IntPtr(reinterpret_cast<intptr_t>(Hwnd()))}, &ignored);
}

void CVlxFillerCtrl::ImportData()
{
    const auto rs = RecordSets();
    if (!rs || !FillingAllowed() || rs->GetColumnCount() <= 0) return;
    // The import shows another record set: a field's window left open would stay over it,
    // drawn as it was and never repainted with the record set now shown.
    SendEndEdit();
    const LONG oldCount = rs->GetRecordSetCount();
    LONG mode = kImportAppend;
    if (FAILED(rs->ImportData("", &mode))) return;
    const LONG newCount = rs->GetRecordSetCount();
    // A cancelled dialog answers success too: with nothing added and nothing replaced,
    // nothing changed, so nothing is reported.
    if (mode != kImportClearAll && newCount == oldCount) return;
    // Held to the end of the import, so they come after the record set shown is up to date.
    const FormulaMessageBatch messages(m_document.Get());
    const auto normalise = [&](LONG index) {
        rs->SetCurrentRecordSet(index);
        NormaliseImported(rs.Get());
    };
    if (mode == kImportClearAll) {
        m_order.resize(static_cast<size_t>(newCount));
        for (LONG i = 0; i < newCount; ++i) {
            m_order[static_cast<size_t>(i)] = i;
            normalise(i);
        }
        m_position = 0;
    } else if (newCount > oldCount && mode == kImportInsertBeforeCurrent && !m_order.empty()) {
        const LONG added = newCount - oldCount;
        const int32_t at = m_order[static_cast<size_t>(m_position)];
        for (int32_t& entry : m_order) {
            if (entry >= at) entry += added;
        }
        for (LONG k = 0; k < added; ++k) {
            m_order.insert(m_order.begin() + m_position + k, at + k);
            normalise(at + k);
        }
    } else if (newCount > oldCount) {
        for (LONG index = oldCount; index < newCount; ++index) {
            m_order.push_back(index);
            normalise(index);
        }
        m_position = static_cast<LONG>(m_order.size()) - (newCount - oldCount);
    }
    if (!m_order.empty()) rs->SetCurrentRecordSet(m_order[static_cast<size_t>(m_position)]);
    m_document->SetCurrentRepeat(0);
    if (m_children.number) m_children.number->UpdateRecordSetNumber();
    SendMessage(Hwnd(), FLM_UPDATEUI, 0, 0);
    InvalidateContent();
    FireEvent(DISPID_FILLEREVENT_CURRENTRECORDSETCHANGED);
    FireDataChanged();
}

void CVlxFillerCtrl::NormaliseImported(IDBRecordSet* rs)
{
    RecordSetHeader header{1, 0};
    LONG rows = rs->GetRowCount();
    if (!m_repeatDocument) {
        if (rows < W44()) rs->InsertRows(-1, W44() - rows);
    } else {
        const LONG needed = std::max(W44(), W48() + W52());
        if (rows < needed) {
            rs->InsertRows(-1, needed - rows);
        } else if (rows > needed && W52() > 0) {
            const LONG over = (rows - W48()) % W52();
            if (over != 0) rs->InsertRows(-1, W52() - over);
            rows = rs->GetRowCount();
            if (rows > W44()) header.repeatedPageCount = std::max<LONG>(1, (rows - W48()) / W52());
        }
    }
    // Every value of an imported record set arrived at once and none of them through a field,
    // so no field-dependent formula ran for them: every attached formula runs here, once for
    // the whole record set.
    RunFormulas(m_document.Get(), DISPID_FML_CALCALLFORMULA);
    rs->SetRecordSetHeader(&header);
}

void CVlxFillerCtrl::SetupProtection()
{
    if (!m_document) return;
    PasswordRecord stored;
    m_document->GetPassword(&stored, TRUE);
    CProtectionDlg dialog(std::string(stored.text, strnlen(stored.text, sizeof(stored.text))));
    if (dialog.DoModal(GetMainWindow()) != IDOK) return;
    PasswordRecord record;
    std::memcpy(record.text, dialog.m_new.data(), std::min(dialog.m_new.size(), sizeof(record.text)));
    m_document->SetPassword(&record, TRUE);
    m_unlocked = true;
    FireDataChanged();
}
