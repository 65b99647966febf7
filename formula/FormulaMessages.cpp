#include "formula/FormulaMessages.h"

#include "formula/FormulaStrings.h"
#include "platform/core/DialogHook.h"

#include <algorithm>
#include <utility>

namespace formula {

namespace {

// A message names this many record sets or fields, then how many others there are.
constexpr size_t kNamedAtMost = 10;

// "a", "a and b", "a, b and c", or the first kNamedAtMost and "and n others".
std::string ReadableList(const std::vector<std::string>& items)
{
    const size_t named = std::min(items.size(), kNamedAtMost);
    const size_t others = items.size() - named;
    std::string text;
    for (size_t i = 0; i < named; ++i) {
        if (i > 0) text += i + 1 == named && others == 0 ? " and " : ", ";
        text += items[i];
    }
    if (others > 0) text += " and " + std::to_string(others) + (others == 1 ? " other" : " others");
    return text;
}

} // namespace

int FmlMessageBox(const std::string& text, uint32_t type)
{
    constexpr uint32_t kIconMask = 0xF0;
    constexpr uint32_t kButtonMask = 0x0F;
    if ((type & kIconMask) == 0) {
        switch (type & kButtonMask) {
        case plat::MB_OK:
        case plat::MB_OKCANCEL:
        case plat::MB_YESNO:
        case plat::MB_YESNOCANCEL: type |= plat::MB_ICONEXCLAMATION; break;
        default: break;
        }
    }
    return plat::MessageBox(nullptr, text, strings::kCaption, type);
}

std::string StopMessage(const FormulaStop& stop, std::vector<int32_t> recordSets)
{
    std::erase_if(recordSets, [](int32_t index) { return index < 0; });
    std::sort(recordSets.begin(), recordSets.end());
    recordSets.erase(std::unique(recordSets.begin(), recordSets.end()), recordSets.end());
    std::string where;
    if (!recordSets.empty()) {
        // Record sets are numbered from 1, as the user counts them.
        std::vector<std::string> numbers;
        for (const int32_t index : recordSets) numbers.push_back(std::to_string(int64_t(index) + 1));
        where = (recordSets.size() == 1 ? " in record set " : " in record sets ") + ReadableList(numbers);
    }
    std::string text = "The calculation of the formula {" + stop.formula + "} was stopped " + stop.reason + where +
                       ". The fields keep the values they had before";
    if (stop.fields.empty()) return text + ".";
    std::vector<std::string> fields;
    for (const std::string& field : stop.fields) fields.push_back("{" + field + "}");
    return text + "; " + ReadableList(fields) + (fields.size() == 1 ? " was" : " were") + " not computed.";
}

void FormulaMessageHold::End()
{
    if (m_depth == 0 || --m_depth > 0) return;
    // Taken before any is shown: a message box runs an event loop, in which another batch
    // may begin.
    for (const Held& held : std::exchange(m_held, {}))
        FmlMessageBox(held.stop ? StopMessage(*held.stop, held.recordSets) : held.text, plat::MB_OK);
}

void FormulaMessageHold::Tell(const std::string& key, const std::string& text)
{
    if (m_depth == 0) {
        FmlMessageBox(text, plat::MB_OK);
        return;
    }
    const bool told = std::any_of(m_held.begin(), m_held.end(), [&](const Held& held) { return held.key == key; });
    if (!told) m_held.push_back({key, text, std::nullopt, {}});
}

void FormulaMessageHold::TellStop(const FormulaStop& stop)
{
    if (m_depth == 0) {
        FmlMessageBox(StopMessage(stop, {stop.recordSet}), plat::MB_OK);
        return;
    }
    // The same formula stopped again in a batch of runs is the same stop, whatever bound
    // or step count stopped it this time.
    const std::string key = "stopped " + std::to_string(stop.formulaId);
    auto held = std::find_if(m_held.begin(), m_held.end(), [&](const Held& h) { return h.key == key; });
    if (held == m_held.end()) {
        m_held.push_back({key, {}, stop, {stop.recordSet}});
        return;
    }
    if (!held->stop) return;
    held->recordSets.push_back(stop.recordSet);
    std::vector<std::string>& fields = held->stop->fields;
    for (const std::string& field : stop.fields)
        if (std::find(fields.begin(), fields.end(), field) == fields.end()) fields.push_back(field);
}

} // namespace formula
