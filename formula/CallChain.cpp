#include "formula/CallChain.h"

#include "formula/EvalState.h"
#include "formula/EvaluationBudget.h"
#include "formula/FormulaBeginEnd.h"
#include "formula/FormulaCall.h"
#include "formula/FormulaSet.h"
#include "formula/FormulaTypes.h"
#include "platform/core/FreshStack.h"

#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace formula {

namespace {

// A call is evaluated on the current machine stack only while this much of it is left,
// else on a fresh stack: one formula level with the deepest nesting takes about 180 KiB
// under sanitizers, a plain call a few KiB.
constexpr size_t kCallStackReserve = size_t(1) << 20;
constexpr size_t kCallStackBytes = size_t(16) << 20;

struct CallKey {
    uint32_t id;
    int32_t record;
    auto operator<=>(const CallKey&) const = default;
};

// What a finished call left behind, to be handed to its caller later.
struct CallOutcome {
    int code = kNoResult;
    int32_t status = kStatusGoOn;
    std::string value;
    std::vector<std::string> list;
    // The bytes of the value or list, counted while the outcome is kept.
    HeldValue held;
};

// Thrown by a call that would go deeper than one segment while the explicit stack is
// in charge: the driver evaluates it first, then evaluates its caller again.
struct DeferredCall {
    CFormulaBeginEnd* root;
    int32_t record;
};

struct ChainState {
    // Formulas being evaluated, outermost first; a formula on it is refused.
    std::vector<uint32_t> active;
    std::unordered_set<uint32_t> activeSet;
    // While set, calls deeper than a segment below attemptBase are deferred.
    bool driving = false;
    size_t attemptBase = 0;
    std::map<CallKey, CallOutcome> done;
    // Depth from which a chain that contains assignments goes on on the machine stack,
    // until the stack runs low.
    size_t nativeFrom = 0;
    // Whether a formula and everything it calls are free of assignments, found during
    // the outermost evaluation.
    std::unordered_map<uint32_t, bool> assignmentFree;
};

ChainState& Chain()
{
    static ChainState state;
    return state;
}

void Activate(uint32_t id)
{
    Chain().active.push_back(id);
    Chain().activeSet.insert(id);
}

void Deactivate()
{
    ChainState& chain = Chain();
    chain.activeSet.erase(chain.active.back());
    chain.active.pop_back();
    if (chain.active.empty()) {
        chain.nativeFrom = 0;
        chain.assignmentFree.clear();
    }
}

class ActiveFrame {
public:
    explicit ActiveFrame(uint32_t id) { Activate(id); }
    ~ActiveFrame() { Deactivate(); }
    ActiveFrame(const ActiveFrame&) = delete;
    ActiveFrame& operator=(const ActiveFrame&) = delete;
};

CallOutcome Capture(int code, int32_t own)
{
    CallOutcome outcome;
    outcome.code = code;
    // A RETURN ends the called formula only; errors and a stopped run reach the caller.
    if (own == kStatusError || own == kStatusNotRunning) outcome.status = own;
    // Taken, not copied: every delivery makes a copy of its own.
    if (code == kScalar) {
        outcome.value = std::move(Eval().value);
        Eval().value.clear();
        outcome.held = HeldValue::Take<HeldSlot::Value>();
    }
    if (code == kList) {
        outcome.list = std::move(Eval().list);
        Eval().list.clear();
        outcome.held = HeldValue::Take<HeldSlot::List>();
    }
    return outcome;
}

int Deliver(const CallOutcome& outcome, int32_t* status)
{
    if (outcome.code == kScalar) {
        if (!CopyInto<HeldSlot::Value>(outcome.value.size())) return StopAtBound(status);
        Eval().value = outcome.value;
    }
    if (outcome.code == kList) {
        if (!CopyInto<HeldSlot::List>(ListBytes(outcome.list))) return StopAtBound(status);
        Eval().list = outcome.list;
    }
    if (outcome.status != kStatusGoOn) *status = outcome.status;
    return outcome.code;
}

// True when neither the formula nor any formula it reaches through calls assigns, so it
// may be evaluated early, and again, without changing what anything else sees.
bool IsAssignmentFree(const CFormulaBeginEnd& root)
{
    ChainState& chain = Chain();
    if (const auto known = chain.assignmentFree.find(root.FormulaId()); known != chain.assignmentFree.end())
        return known->second;
    const FormulaSet* context = Eval().context;
    std::unordered_set<uint32_t> seen{root.FormulaId()};
    std::vector<const CFormulaBase*> pending{&root};
    bool free = true;
    while (free && !pending.empty()) {
        const CFormulaBase* node = pending.back();
        pending.pop_back();
        if (node->TypeCode() == kTypeOperator && node->Subkind() == kSubkindAssignment) free = false;
        if (node->TypeCode() == kTypeCall && context) {
            const uint32_t called = static_cast<const CFormulaCall*>(node)->CalledId();
            const CFormulaBeginEnd* calledRoot = context->FindFormula(called);
            if (calledRoot && seen.insert(called).second) pending.push_back(calledRoot);
        }
        for (size_t i = 0; i < node->ChildCount(); ++i) pending.push_back(node->Child(i));
    }
    chain.assignmentFree.emplace(root.FormulaId(), free);
    return free;
}

// Evaluates the root, and every call deeper than a segment below it, on an explicit
// stack of pending calls. A caller whose call was deferred is evaluated again once the
// call's outcome is known; that is safe because nothing in the chain assigns.
int Drive(CFormulaBeginEnd& root, int32_t* status, int32_t record)
{
    ChainState& chain = Chain();
    const size_t keep = chain.active.size();
    struct Scope {
        ChainState& chain;
        size_t keep;
        ~Scope()
        {
            while (chain.active.size() > keep) Deactivate();
            chain.driving = false;
            chain.done.clear();
        }
    } scope{chain, keep};
    chain.driving = true;

    std::vector<DeferredCall> pending{{&root, record}};
    Activate(root.FormulaId());
    for (;;) {
        const DeferredCall call = pending.back();
        chain.attemptBase = chain.active.size();
        try {
            int32_t own = kStatusGoOn;
            const int code = call.root->Evaluate(&own, call.record);
            CallOutcome outcome = Capture(code, own);
            Deactivate();
            pending.pop_back();
            if (pending.empty()) return Deliver(outcome, status);
            chain.done.insert_or_assign(CallKey{call.root->FormulaId(), call.record}, std::move(outcome));
        } catch (const DeferredCall& deeper) {
            pending.push_back(deeper);
            Activate(deeper.root->FormulaId());
        }
    }
}

int EvaluateFrame(CFormulaBeginEnd& root, int32_t* status, int32_t record)
{
    ActiveFrame frame(root.FormulaId());
    int32_t own = kStatusGoOn;
    const int code = root.Evaluate(&own, record);
    if (own == kStatusError || own == kStatusNotRunning) *status = own;
    return code;
}

// Evaluates the call on a new machine stack; the caller's stack is left as it is until
// the call returns.
int EvaluateOnFreshStack(CFormulaBeginEnd& root, int32_t* status, int32_t record)
{
    int code = kNoResult;
    if (!plat::RunOnFreshStack(kCallStackBytes, [&] { code = EvaluateFrame(root, status, record); }))
        *status = kStatusError;
    return code;
}

} // namespace

int EvaluateFormulaRoot(CFormulaBeginEnd& root, int32_t* status, int32_t record)
{
    ChainState& chain = Chain();
    const uint32_t id = root.FormulaId();
    if (chain.activeSet.contains(id)) {
        *status = kStatusError;
        return kNoResult;
    }
    const size_t depth = chain.active.size();
    const bool stackLow = plat::StackBytesLeft() < kCallStackReserve;
    if (chain.driving) {
        if (const auto it = chain.done.find(CallKey{id, record}); it != chain.done.end())
            return Deliver(it->second, status);
        if (stackLow || depth - chain.attemptBase >= kNativeCallSegment) throw DeferredCall{&root, record};
    } else if (stackLow) {
        return EvaluateOnFreshStack(root, status, record);
    } else if (depth >= chain.nativeFrom + kNativeCallSegment) {
        if (IsAssignmentFree(root)) return Drive(root, status, record);
        chain.nativeFrom = depth;
    }
    return EvaluateFrame(root, status, record);
}

} // namespace formula
