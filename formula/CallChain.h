#pragma once
// Evaluation of a formula as a call frame. Chains of calls have no depth limit: the
// machine stack carries a bounded segment of a chain, and a longer chain of formulas
// without assignments is taken over by an explicit stack of pending calls. A chain with
// assignments, which cannot be evaluated twice, goes on on the machine stack, and on a
// fresh one whenever the stack runs low.

#include <cstddef>
#include <cstdint>

namespace formula {

class CFormulaBeginEnd;

// Calls followed on the machine stack before the explicit stack takes over.
constexpr size_t kNativeCallSegment = 64;

// Evaluates a formula root as a call frame: refuses a formula that is already being
// evaluated (status 2); a RETURN inside it ends only this formula, while an error or a
// stopped run reaches the caller's status. A chain that needs a fresh stack when none
// can be had ends with status 2 too.
int EvaluateFormulaRoot(CFormulaBeginEnd& root, int32_t* status, int32_t record);

} // namespace formula
