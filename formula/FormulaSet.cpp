/*
 * Owns a form document's formulas and variables and carries out the operations on them, from
 * naming and lookup to editing and evaluation. The formula list is the authority; the id index and
 * the set of folded names are derived from it and rebuilt on the next lookup after the stale flag
 * is set. Attachments in the run engine point at formulas, so the engine has to let go of a
 * formula before the list destroys it. Calls that produce text leave it in m_returnData for the
 * caller to read. Init switches running on, and formulas can be opened or created only while it is
 * off.
 */
#include "formula/FormulaSet.h"

#include "formula/CFormulaEditorDlg.h"
#include "formula/CFormulaNameDlg.h"
#include "formula/CallChain.h"
#include "formula/EvalState.h"
#include "formula/FormulaBeginEnd.h"
#include "formula/FormulaEditorHooks.h"
#include "formula/FormulaMessages.h"
#include "formula/FormulaModule.h"
#include "formula/FormulaStream.h"
#include "formula/FormulaStrings.h"
#include "formula/FormulaText.h"
#include "formula/FormulaVariable.h"
#include "formula/OperatorsBasic.h"
#include "formula/Recalculation.h"
#include "platform/core/DialogHook.h"

#include <QString>

#include <algorithm>
#include <cctype>

namespace formula {

namespace {

// The form of a name that compares equal for every spelling that differs only in case.
// Most names are plain ASCII: those are folded byte by byte, so a long list stays cheap.
std::string NameKey(const std::string& name)
{
    if (std::all_of(name.begin(), name.end(), [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; })) {
        std::string key = name;
        // The cast matters because tolower is undefined for negative values other than EOF.
        // "Total" and "TOTAL" both become "total".
        for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return key;
    }
    return QString::fromStdString(name).toCaseFolded().toStdString();
}

// Returned in place of a dialog answer when no editor hook is set, so that NewFormula can tell
// this from a cancelled dialog.
constexpr int kCannotShow = -1;

} // namespace

FormulaEditorHooks& EditorHooks()
{
    // One instance for the whole program, returned by reference so that the hooks can be replaced.
    // Either hook may be empty; the callers check before calling.
    static FormulaEditorHooks hooks{RunFormulaEditor, AskFormulaName};
    return hooks;
}

// The run engine receives a set whose other members are not constructed yet, so its constructor
// may only store the reference.
FormulaSet::FormulaSet() : m_run(*this) {}

// As the first member, m_run would be destroyed last, after the formulas its attachments point at.
// Clear empties it before them.
FormulaSet::~FormulaSet() { Clear(); }

void FormulaSet::Init(FormulaDatabase* database)
{
    m_initialised = true;
    m_database = database;
    m_running = true;
    // Without a database the set still counts as initialised and running, but the help paths keep
    // their values.
    if (!database) return;
    Module().fallbackHelpPath = LimitHelpPath(database->GetFallbackHelpPath());
    Module().helpPath = LimitHelpPath(database->GetHelpPath());
}

void FormulaSet::Clear()
{
    m_run.ClearRunRecords();
    m_run.ReplaceAttachments({});
    m_functionPalette.clear();
    m_fieldList.clear();
    m_operatorPalette.clear();
    m_formulas.clear();
    // The index still holds pointers to the destroyed roots; the flag makes the next lookup
    // rebuild it before using them.
    m_formulaIndexStale = true;
    m_variables.clear();
    m_database = nullptr;
    m_initialised = false;
}

void FormulaSet::ResetFieldList()
{
    m_fieldList.clear();
    if (!m_database) return;
    const int32_t count = m_database->GetColumnCount();
    for (int32_t index = 0; index < count; ++index) {
        FieldColumn column;
        // A column the database does not deliver is left out, so a position in this list can be
        // lower than the column's index.
        if (m_database->GetColumnByIndex(index, &column)) m_fieldList.push_back(std::move(column));
    }
}

void FormulaSet::ResetDesign()
{
    m_functionPalette.clear();
    m_operatorPalette.clear();
    BuildFunctionPalette(m_functionPalette);
    BuildOperatorPalette(m_operatorPalette);
}

void FormulaSet::RefreshIndexes() const
{
    // Code that removes or renames a formula must set the flag, or lookups would work with dead
    // pointers or old names.
    if (!m_formulaIndexStale) return;
    m_formulaIndex.clear();
    m_nameKeys.clear();
    for (const auto& root : m_formulas) {
        m_formulaIndex.emplace(root->FormulaId(), root.get());
        m_nameKeys.insert(NameKey(root->Name()));
    }
    m_formulaIndexStale = false;
}

CFormulaBeginEnd* FormulaSet::FindFormula(uint32_t id) const
{
    RefreshIndexes();
    const auto it = m_formulaIndex.find(id);
    // The entry counts only if its root still has the id it was listed under.
    if (it != m_formulaIndex.end() && it->second->FormulaId() == id) return it->second;
    // A root whose id changed after it was listed is still found.
    for (const auto& root : m_formulas)
        if (root->FormulaId() == id) return root.get();
    return nullptr;
}

CFormulaVariable* FormulaSet::FindVariable(uint32_t id) const
{
    for (const auto& variable : m_variables)
        if (variable->VariableId() == id) return variable.get();
    return nullptr;
}

bool FormulaSet::AddFormula(std::unique_ptr<CFormulaBeginEnd> root)
{
    // The name check reads m_nameKeys directly, so the set must be current first.
    RefreshIndexes();
    auto nameTaken = [this](const std::string& name) { return m_nameKeys.contains(NameKey(name)); };
    bool kept = true;
    if (nameTaken(root->Name())) {
        const std::string base = root->Name();
        std::string candidate;
        // If "total" and "Total_1" are taken, a new "Total" is tried as "Total_1" and ends up as
        // "Total_2".
        for (int n = 1;; ++n) {
            candidate = base + "_" + std::to_string(n);
            if (!nameTaken(candidate)) break;
        }
        root->SetName(candidate);
        kept = false;
    }
    // The indexes are extended in place instead of being marked stale, so adding many formulas
    // does not rebuild them each time. This must precede the push_back, which moves the pointer
    // away.
    m_formulaIndex.emplace(root->FormulaId(), root.get());
    m_nameKeys.insert(NameKey(root->Name()));
    m_formulas.push_back(std::move(root));
    return kept;
}

bool FormulaSet::AddVariable(std::unique_ptr<CFormulaVariable> variable)
{
    const std::string& name = variable->Name();
    int64_t n = 0;
    for (const auto& other : m_variables) {
        const std::string& existing = other->Name();
        if (existing.size() < name.size() || existing.compare(0, name.size(), name) != 0) continue;
        const std::string rest = existing.substr(name.size());
        const int64_t number = !rest.empty() && std::isdigit(static_cast<unsigned char>(rest[0])) ? TextToInt(rest) : 0;
        // The counter ends above every number found. For a new "x" beside "x", "x3" and "xy" it
        // goes 1, 4, 5, and the variable becomes "x5". Unlike formula names, the comparison heeds
        // case.
        n = std::max(n, number) + 1;
    }
    const bool kept = n == 0;
    if (!kept) variable->SetName(name + std::to_string(n));
    m_variables.push_back(std::move(variable));
    return kept;
}

bool FormulaSet::RemoveVariable(uint32_t id)
{
    const auto it =
        std::find_if(m_variables.begin(), m_variables.end(), [id](const auto& v) { return v->VariableId() == id; });
    if (it == m_variables.end()) return false;
    m_variables.erase(it);
    return true;
}

bool FormulaSet::VariableNameExists(const std::string& name, const CFormulaBase* ignore) const
{
    // Passing the variable being edited as ignore lets it keep its own name without clashing with
    // itself.
    return std::any_of(m_variables.begin(), m_variables.end(),
                       [&](const auto& v) { return v.get() != ignore && v->Name() == name; });
}

uint32_t FormulaSet::DeleteFormula(uint32_t id)
{
    const auto it =
        std::find_if(m_formulas.begin(), m_formulas.end(), [id](const auto& f) { return f->FormulaId() == id; });
    if (it == m_formulas.end()) {
        // Even for an unknown id, attachments whose column or formula has gone are cleared away.
        m_run.PruneAttachments();
        return 0;
    }
    // Must come before the erase, which destroys the root that the attachments point at.
    m_run.DropFormula(id);
    m_formulas.erase(it);
    m_formulaIndexStale = true;
    return id;
}

uint32_t FormulaSet::RenameFormula(uint32_t id, const std::string& name)
{
    CFormulaBeginEnd* root = FindFormula(id);
    if (!root) return 0;
    root->SetName(name);
    m_formulaIndexStale = true;
    return id;
}

int32_t FormulaSet::FormulaIdByIndex(int32_t index) const
{
    // 0 stands for a position outside the list.
    if (index < 0 || size_t(index) >= m_formulas.size()) return 0;
    return int32_t(m_formulas[size_t(index)]->FormulaId());
}

bool FormulaSet::FormulaNameById(uint32_t id)
{
    const CFormulaBeginEnd* root = FindFormula(id);
    // A failed lookup empties the text, so the caller cannot read the result of an earlier call.
    m_returnData = root ? root->Name() : std::string();
    return root != nullptr;
}

bool FormulaSet::FormulaNameByIndex(int32_t index)
{
    const bool inList = index >= 0 && size_t(index) < m_formulas.size();
    m_returnData = inList ? m_formulas[size_t(index)]->Name() : std::string();
    return inList;
}

int FormulaSet::RunFormula(uint32_t id, int32_t record)
{
    CFormulaBeginEnd* root = FindFormula(id);
    // Evaluates directly, without the bounds and the undoing that ExecuteFormula gets from
    // Recalculation.
    if (!root || !root->SyntaxChecked()) return kNoResult;
    int32_t status = kStatusGoOn;
    return EvaluateFormulaRoot(*root, &status, record);
}

uint32_t FormulaSet::ExecuteFormula(uint32_t id, int32_t record)
{
    // Bounded and undone as a recalculation is; a formula stopped at a bound gives no value.
    Recalculation evaluation(*this);
    CFormulaBeginEnd* root = FindFormula(id);
    int result = kNoResult;
    // The result stays kNoResult when the formula is missing, failed its syntax check or was
    // stopped, and the returned text is then emptied below. Only a stop produces a message.
    if (root && root->SyntaxChecked() && !evaluation.Evaluate(*root, record, [&](int kept) { result = kept; })) {
        // No field waits for its result: the message names none.
        const int32_t recordSet = m_database ? m_database->GetCurrentRecordSet() : -1;
        m_run.Messages().TellStop({root->FormulaId(), root->Name(), evaluation.StopReason(), {}, recordSet});
    }
    switch (result) {
    case kNoResult: m_returnData.clear(); break;
    case kScalar: m_returnData = Eval().value; break;
    case kList: m_returnData = FirstOfList(); break;
    default: break;
    }
    // The id comes back whether or not a formula ran; the outcome is in m_returnData.
    return id;
}

static int RunEditor(FormulaSet& set, CFormulaBeginEnd& root)
{
    // Makes this set the evaluation context for as long as the editor is open.
    EvalContextScope context(&set);
    return plat::RunModal("formula-editor", &root, [&] {
        const auto& run = EditorHooks().editFormula;
        return run ? run(set, root) : kCannotShow;
    });
}

bool FormulaSet::EditFormula(CFormulaBeginEnd& root) { return RunEditor(*this, root) == plat::IDOK; }

uint32_t FormulaSet::OpenFormula(uint32_t id)
{
    if (m_running) return 0;
    CFormulaBeginEnd* root = FindFormula(id);
    if (!root) return 0;
    // The answer is not used: the id is returned even if the editor was cancelled.
    EditFormula(*root);
    return id;
}

uint32_t FormulaSet::NewFormula()
{
    if (m_running) return 0;
    FormulaNameRequest request;
    const int answer = plat::RunModal("formula-name", &request, [&] {
        const auto& ask = EditorHooks().askFormulaName;
        // Without a hook to ask for the name, the request counts as cancelled and no formula is
        // made.
        return ask ? ask(request) : int(plat::IDCANCEL);
    });
    if (answer != plat::IDOK) return 0;

    auto root = std::make_unique<CFormulaBeginEnd>();
    root->SetName(request.name);
    root->AppendChild(std::make_unique<CFormulaOperatorReturn>());
    // Only an editor that cannot be shown abandons the formula. Cancelling the editor still adds
    // it to the list.
    if (RunEditor(*this, *root) == kCannotShow) return 0;
    // The id and the reference are taken before the pointer is moved into the list. The object
    // itself stays where it is, so added.Name() gives the final name if AddFormula had to change
    // it.
    const uint32_t id = root->FormulaId();
    CFormulaBeginEnd& added = *root;
    if (!AddFormula(std::move(root))) FmlMessageBox(FormatMessage(strings::kRenamedFormula, added.Name()), plat::MB_OK);
    return id;
}

void FormulaSet::Serialize(plat::Archive& ar) { FormulaStream::Serialize(*this, ar); }

} // namespace formula
