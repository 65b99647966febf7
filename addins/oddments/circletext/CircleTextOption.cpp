/*
 * Reads a circle text's field value, decides whether it is on and toggles it. A toggle reads the
 * value at the host's record index and picks the opposite one. If that is the on-value and the
 * object has a group, it walks the page to write the off-values, and finally sets its own value.
 */
#include "addins/oddments/circletext/CircleTextOption.h"

#include "addins/oddments/circletext/CircleTextOnPage.h"
#include "database/api/IDBRecordSet.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ObjectBlocks.h"
#include "platform/com/ComPtr.h"
#include "platform/com/TaskMemory.h"

#include <QString>

#include <cstring>

namespace {

// Records changes of the record set while the group is reset, and stops also when a
// write fails.
class TrackedChanges {
public:
    explicit TrackedChanges(IFileComponent* document)
    {
        document->GetDBRecordSet(&m_recordSet);
        if (m_recordSet) m_recordSet->SetTrackChanges(TRUE);
    }
    // Tracking is switched off on every way out of the scope, exceptions included.
    ~TrackedChanges()
    {
        if (m_recordSet) m_recordSet->SetTrackChanges(FALSE);
    }
    TrackedChanges(const TrackedChanges&) = delete;
    TrackedChanges& operator=(const TrackedChanges&) = delete;

private:
    IDBRecordSet* m_recordSet = nullptr; // the document's, no reference
};

} // namespace

std::string CircleTextValue(IFileComponent* document, IUnknown* host, LONG record)
{
    if (!document || !host) return {};
    char* text = nullptr;
    if (FAILED(document->GetFieldText(host, record, &text)) || !text) {
        plat::TaskMemFree(text);
        return {};
    }
    std::string value = text;
    plat::TaskMemFree(text);
    constexpr const char* kSpace = " \t\r\n\v\f";
    const size_t first = value.find_first_not_of(kSpace);
    // Text of nothing but white space must stop here, since substr would throw for a start of
    // npos.
    if (first == std::string::npos) return {};
    // For "  1 " both first and last are 2, which gives length 1 and the result "1".
    return value.substr(first, value.find_last_not_of(kSpace) - first + 1);
}

bool IsCircleTextOn(IFileComponent* document, IUnknown* host, LONG record, const CircleTextRecord& circleText)
{
    return CircleTextValue(document, host, record) == CircleTextField(circleText.onValue);
}

bool IsFillInHost(IObjComponent* core)
{
    const void* binding = core ? core->GetDataBinding() : nullptr;
    if (!binding) return false;
    DataBindingBlock block;
    std::memcpy(&block, binding, sizeof(block));
    return block.fillIn == 1;
}

bool SameCircleTextGroup(const std::string& a, const std::string& b)
{
    // Compared as Unicode text, so letters outside ASCII also match without regard to case.
    return QString::fromUtf8(a).compare(QString::fromUtf8(b), Qt::CaseInsensitive) == 0;
}

void ToggleCircleText(IFileComponent* document, IUnknown* host, const CircleTextRecord& circleText)
{
    plat::ComPtr<IObjComponent> core;
    if (!host || FAILED(host->QueryInterface(IID_IObjComponent, core.PutVoid())) || !core) return;
    const LONG record = core->GetRecordIndex();
    const std::string on = CircleTextField(circleText.onValue);
    // Whatever is not the on-value counts as off: with the default values, "1" becomes "0", while
    // "0", an empty field or "x" becomes "1".
    const std::string value = CircleTextValue(document, host, record) == on ? CircleTextField(circleText.offValue) : on;
    const std::string group = CircleTextField(circleText.group);
    if (document && value == on && !group.empty()) {
        const TrackedChanges tracking(document);
        // This object matches too; its own value is written last.
        ForEachCircleTextOnPage(document, [&](IObjComponent* other, const CircleTextRecord& otherRecord) {
            // Hosts that are not fill-in fields keep their value even when the group matches. The
            // others are written at the clicked object's record index, not at their own.
            if (!SameCircleTextGroup(CircleTextField(otherRecord.group), group) || !IsFillInHost(other)) return;
            document->SetFieldText(other, record, CircleTextField(otherRecord.offValue).c_str());
        });
    }
    core->SetFieldValue(value.c_str());
}
