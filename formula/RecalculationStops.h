#pragma once
// The formulas of one recalculation that a bound stopped, and those that depend on them:
// a formula that reads a stopped one's field, or calls it, would compute from a value
// that is not its result, so it is not run and keeps what it had, as the stopped one
// does. Every other formula computes. Each stop is told once the recalculation is over,
// naming the fields it left without their results.

#include "formula/FormulaMessages.h"

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace formula {

class CFmlRunInfo;
class FormulaDatabase;

class RecalculationStops {
public:
    // plan: the run records in plan order, of which the recalculation runs some in that
    // order.
    RecalculationStops(const std::vector<std::unique_ptr<CFmlRunInfo>>& plan, FormulaDatabase& database)
        : m_plan(plan), m_database(database)
    {
    }

    // Asked before each formula the recalculation runs, in plan order: true when it
    // depends on a stopped formula, and so is not to run.
    bool Skip(const CFmlRunInfo& info);
    // The formula that Skip was last asked about was stopped for that reason.
    void Stopped(const CFmlRunInfo& info, const std::string& reason);
    // Tells of every stop, in the order met.
    void Tell(FormulaMessageHold& messages) const;

private:
    // The stop a record depends on through the formulas it depends on, or none.
    const size_t* LostThrough(const CFmlRunInfo& info) const;
    void AddFields(const CFmlRunInfo& info, FormulaStop& stop);

    const std::vector<std::unique_ptr<CFmlRunInfo>>& m_plan;
    FormulaDatabase& m_database;
    // The run records passed so far in plan order, asked about or not: those that depend
    // on a stopped formula through formulas that were not run are found on the way.
    size_t m_passed = 0;
    // Every stopped record, and every record that depends on one, with its stop.
    std::unordered_map<const CFmlRunInfo*, size_t> m_lost;
    std::vector<FormulaStop> m_stops;
};

} // namespace formula
