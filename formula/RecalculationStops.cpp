/*
 * Walks the plan once alongside the recalculation and marks each record that has a marked source
 * with the index of the stop it goes back to. Skip moves the walk up to the record asked about,
 * Stopped marks that record as a new stop, and Tell hands over the collected stops. Stopped must
 * come before the next Skip, or records passed in between would miss the mark.
 */
#include "formula/RecalculationStops.h"

#include "formula/FmlRunInfo.h"
#include "formula/FormulaBeginEnd.h"
#include "formula/FormulaDatabase.h"

namespace formula {

const size_t* RecalculationStops::LostThrough(const CFmlRunInfo& info) const
{
    // The first lost source decides, so a record that depends on two stops is listed under just
    // one of them.
    for (const CFmlRunInfo* source : info.Sources()) {
        const auto it = m_lost.find(source);
        if (it != m_lost.end()) return &it->second;
    }
    return nullptr;
}

bool RecalculationStops::Skip(const CFmlRunInfo& info)
{
    // Plan order puts every formula after those it depends on, so one pass over the plan
    // finds every record that depends on a stop, also through formulas not run here.
    while (m_passed < m_plan.size()) {
        const CFmlRunInfo& passed = *m_plan[m_passed++];
        const size_t* stop = m_lost.empty() ? nullptr : LostThrough(passed);
        // stop may point into m_lost itself. An insertion can rehash the map but does not move its
        // elements, so the pointer is still good below.
        if (stop) m_lost.emplace(&passed, *stop);
        if (&passed != &info) continue;
        if (!stop) return false;
        AddFields(info, m_stops[*stop]);
        return true;
    }
    return false;
}

void RecalculationStops::Stopped(const CFmlRunInfo& info, const std::string& reason)
{
    // The size before the append is the new stop's index, 0 for the first. Indexes stay valid when
    // m_stops grows, where pointers to its elements would not.
    m_lost[&info] = m_stops.size();
    FormulaStop& stop = m_stops.emplace_back();
    stop.formulaId = info.FormulaId();
    stop.formula = info.Root().Name();
    stop.reason = reason;
    stop.recordSet = m_database.GetCurrentRecordSet();
    AddFields(info, stop);
}

void RecalculationStops::AddFields(const CFmlRunInfo& info, FormulaStop& stop)
{
    for (const FieldAttachment* attachment : info.Attachments()) {
        std::string name;
        if (m_database.GetColumnName(attachment->key1, attachment->key2, &name)) stop.fields.push_back(name);
    }
}

void RecalculationStops::Tell(FormulaMessageHold& messages) const
{
    for (const FormulaStop& stop : m_stops) messages.TellStop(stop);
}

} // namespace formula
