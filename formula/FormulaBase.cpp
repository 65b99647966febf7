/*
 * Supplies the default behaviour of a node in a formula tree: storing, cloning, checking, layout,
 * painting, hit testing and editing. A node owns its children and each child points back to its
 * parent, so code that puts a child in place must set m_parent too. Most operations deal with the
 * node and then recurse into its children in order. Loading and cloning create nodes through
 * CreateFormulaNode from a type code and subkind and then fill them. Painting and hit testing rely
 * on the bounds that layout has left.
 */
#include "formula/FormulaBase.h"

#include "formula/EvalState.h"
#include "formula/EvaluationBudget.h"
#include "formula/FormulaCanvas.h"
#include "formula/FormulaLayout.h"
#include "formula/api/IVlxFormulaCo.h"
#include "formula/NodeFactory.h"
#include "platform/archive/Archive.h"

#include <algorithm>
#include <cstring>

namespace formula {

namespace {

// Nesting of the node record being read, so a crafted stream cannot exhaust the stack.
thread_local int readDepth = 0;

// SerializeBase holds a guard while it reads a node and its children, so the counter is the
// nesting depth on this thread. A depth of exactly kMaxFormulaNesting still passes.
class ReadDepthGuard {
public:
    explicit ReadDepthGuard(plat::Archive& ar)
    {
        if (++readDepth > kMaxFormulaNesting) {
            // The destructor does not run for an object whose constructor throws, so the count
            // must be taken back here; otherwise later reads on this thread would start too deep.
            --readDepth;
            throw plat::ArchiveException(plat::ArchiveException::Cause::BadFormat, ar.Position(),
                                         "formula nodes nested too deeply");
        }
    }
    ~ReadDepthGuard() { --readDepth; }
    ReadDepthGuard(const ReadDepthGuard&) = delete;
    ReadDepthGuard& operator=(const ReadDepthGuard&) = delete;
};

uint32_t LoadLE32(const uint8_t* p)
{
    // Shifting gives the same value whatever the host's byte order: bytes 78 56 34 12 become
    // 0x12345678. Each byte is widened to unsigned first, as shifting a large one by 24 would not
    // fit a signed int.
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Operator and function classes are told apart by subkind, so a record may not change it.
bool SubkindNamesClass(uint32_t typeCode) { return typeCode == kTypeOperator || typeCode == kTypeFunction; }

} // namespace

// Reads a block that starts with its size in bytes. A short block leaves the remaining fields as
// the caller set them, and the surplus of a long one is skipped, so the archive ends up right
// behind the block. With count 2, size 4 changes only fields[0], and size 12 skips the last 4
// bytes. count may be at most 4, which is what the buffer holds.
void ReadIntBlock(plat::Archive& ar, uint32_t* fields, size_t count)
{
    const int32_t size = ar.ReadInt32();
    if (size < 0)
        throw plat::ArchiveException(plat::ArchiveException::Cause::BadLength, ar.Position(), "negative block size");
    const size_t kept = std::min<size_t>(size_t(size), count * 4);
    uint8_t bytes[16] = {};
    // The buffer starts out with the callers' values in file byte order, so a block that ends
    // inside a field still decodes: size 6 replaces only the low two bytes of the second field.
    for (size_t i = 0; i < count; ++i) {
        bytes[i * 4] = uint8_t(fields[i]);
        bytes[i * 4 + 1] = uint8_t(fields[i] >> 8);
        bytes[i * 4 + 2] = uint8_t(fields[i] >> 16);
        bytes[i * 4 + 3] = uint8_t(fields[i] >> 24);
    }
    ar.ReadExact(bytes, kept);
    ar.Skip(uint64_t(size) - kept);
    for (size_t i = 0; i < count; ++i) fields[i] = LoadLE32(bytes + i * 4);
}

void WriteIntBlock(plat::Archive& ar, const uint32_t* fields, size_t count)
{
    ar << int32_t(count * 4);
    for (size_t i = 0; i < count; ++i) ar << fields[i];
}

void ReadNodeHeader(plat::Archive& ar, uint32_t header[2]) { ReadIntBlock(ar, header, 2); }

void WriteNodeHeader(plat::Archive& ar, uint32_t typeCode, uint32_t subkind)
{
    const uint32_t header[2] = {typeCode, subkind};
    WriteIntBlock(ar, header, 2);
}

CFormulaBase::CFormulaBase() { InvalidateFontMetrics(); }

CFormulaBase::~CFormulaBase() = default;

CFormulaBase* CFormulaBase::Child(size_t index) const
{
    return index < m_children.size() ? m_children[index].get() : nullptr;
}

int32_t CFormulaBase::IndexOfChild(const CFormulaBase* node) const
{
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i].get() == node) return int32_t(i);
    return -1;
}

void CFormulaBase::AppendChild(std::unique_ptr<CFormulaBase> child)
{
    child->m_parent = this;
    m_children.push_back(std::move(child));
}

void CFormulaBase::InsertChild(size_t index, std::unique_ptr<CFormulaBase> child)
{
    child->m_parent = this;
    // An index past the end is cut to the child count, so the child is appended.
    m_children.insert(m_children.begin() + std::ptrdiff_t(std::min(index, m_children.size())), std::move(child));
}

void CFormulaBase::DeleteChildren() { m_children.clear(); }

void CFormulaBase::RemoveLastChild()
{
    if (!m_children.empty()) m_children.pop_back();
}

bool CFormulaBase::Contains(const CFormulaBase* node) const
{
    if (node == this) return true;
    return std::any_of(m_children.begin(), m_children.end(), [node](const auto& c) { return c->Contains(node); });
}

plat::Rect CFormulaBase::GetChildRect(size_t index) const
{
    const CFormulaBase* child = Child(index);
    return child ? child->Bounds() : plat::Rect();
}

void CFormulaBase::SerializeBase(plat::Archive& ar)
{
    if (ar.IsStoring()) {
        WriteNodeHeader(ar, m_typeCode, m_subkind);
        ar << int32_t(m_children.size());
        for (const auto& child : m_children) {
            // The parent writes the child's type ahead of the child's own record, because the
            // reader must know which class to create before that object can read itself.
            WriteNodeHeader(ar, child->m_typeCode, child->m_subkind);
            child->Serialize(ar);
        }
        return;
    }

    ReadDepthGuard depth(ar);
    DeleteChildren();
    // Seeded with this node's own values, so a header block too short to hold both fields keeps
    // them and passes the check below.
    uint32_t header[2] = {m_typeCode, m_subkind};
    ReadNodeHeader(ar, header);
    // The type code must match for every node. The subkind must match only where it selects the
    // class; elsewhere the record's value is taken over.
    if (header[0] != m_typeCode || (SubkindNamesClass(m_typeCode) && header[1] != m_subkind))
        throw plat::ArchiveException(plat::ArchiveException::Cause::BadFormat, ar.Position(),
                                     "formula node record does not match its header");
    m_subkind = header[1];

    const int32_t count = ar.ReadInt32();
    if (count < 0)
        throw plat::ArchiveException(plat::ArchiveException::Cause::BadLength, ar.Position(), "negative child count");
    // Every child entry takes at least its size, its record's size and its child count.
    ar.Require(uint64_t(count) * 12);
    for (int32_t i = 0; i < count; ++i) {
        uint32_t childHeader[2] = {0, 0};
        ReadNodeHeader(ar, childHeader);
        std::unique_ptr<CFormulaBase> child = CreateFormulaNode(childHeader);
        if (!child)
            throw plat::ArchiveException(plat::ArchiveException::Cause::BadClass, ar.Position(),
                                         "unknown formula node type");
        // The child is read before it is attached, so if reading throws, its unique_ptr frees the
        // partly read child and this node keeps only complete ones. Its parent pointer is not yet
        // set during the read.
        child->Serialize(ar);
        AppendChild(std::move(child));
    }
}

void CFormulaBase::Serialize(plat::Archive& ar) { SerializeBase(ar); }

void CFormulaBase::CollectFieldReferences(std::vector<const CFormulaBase*>* fields) const
{
    for (const auto& child : m_children) child->CollectFieldReferences(fields);
}

// Checks the node before its children and stops at the first failure, so badNode and message
// describe the first bad node in tree order. badNode may be null and is left untouched on success.
bool CFormulaBase::CheckTree(CFormulaBase** badNode, std::string* message)
{
    if (!CheckSyntax(message)) {
        if (badNode) *badNode = this;
        return false;
    }
    for (const auto& child : m_children)
        if (!child->CheckTree(badNode, message)) return false;
    return true;
}

bool CFormulaBase::CheckSyntax(std::string*) { return true; }

bool CFormulaBase::GetText(std::string* text)
{
    *text = "   ";
    return true;
}

// The caller must set status beforehand: it is changed only to stop, so a stop reported earlier
// stays in force. When the context is not running, no step is spent.
bool CFormulaBase::BeginEvaluate(int32_t* status)
{
    // A spent step budget stops the evaluation the way the running switch does.
    if (!ContextIsRunning() || !SpendEvaluationStep()) *status = kStatusNotRunning;
    return *status == kStatusGoOn;
}

int CFormulaBase::Evaluate(int32_t* status, int32_t)
{
    BeginEvaluate(status);
    return kNoResult;
}

// Children are asked before the node itself, so the innermost node under the point wins. A point
// outside the node's test area never reaches its children.
CFormulaBase* CFormulaBase::HitTest(int32_t x, int32_t y, bool dropMode)
{
    plat::Rect test = m_bounds;
    // The range test relies on the statement subkinds lying between kSubkindIf and kSubkindCase.
    // In drop mode these accept a point anywhere along the row.
    const bool statementWithRow = m_typeCode == kTypeOperator && m_subkind >= kSubkindIf && m_subkind <= kSubkindCase;
    if (dropMode && statementWithRow) {
        test.left = 0;
        test.right = kRowWidth;
    }
    if (!test.PtInRect({x, y})) return nullptr;
    for (const auto& child : m_children)
        if (CFormulaBase* hit = child->HitTest(x, y, dropMode)) return hit;
    // A case can be reached only through its children, and a block answers for itself only in drop
    // mode.
    if (m_typeCode == kTypeOperator && m_subkind == kSubkindCase) return nullptr;
    if (m_typeCode == kTypeBlock && !dropMode) return nullptr;
    return this;
}

// A node outside the clip is skipped with its whole subtree, so its bounds must cover its
// children. The result counts direct children, whether or not they were drawn.
int32_t CFormulaBase::Paint(FormulaCanvas& dc, const plat::Rect& clip)
{
    if (!m_bounds.Intersects(clip)) return 0;
    DrawSelf(dc);
    for (const auto& child : m_children) child->Paint(dc, clip);
    return int32_t(m_children.size());
}

void CFormulaBase::DrawSelf(FormulaCanvas& dc)
{
    std::string text;
    GetText(&text);
    dc.DrawText(m_bounds, text, m_textColor, m_backColor);
}

// A child under the point is replaced and destroyed, not moved along; a point that hits no child
// appends the node.
bool CFormulaBase::InsertChildAt(std::unique_ptr<CFormulaBase> node, int32_t x, int32_t y)
{
    const int32_t index = ChildIndexAt(x, y);
    node->m_parent = this;
    if (index < 0) m_children.push_back(std::move(node));
    else m_children[size_t(index)] = std::move(node);
    return true;
}

bool CFormulaBase::RemoveChild(CFormulaBase* node)
{
    const int32_t index = IndexOfChild(node);
    if (index < 0) return false;
    // The placeholder keeps the siblings' indexes: removing B from A, B, C leaves A, placeholder,
    // C. The removed node is destroyed, so pointers to it become invalid.
    auto placeholder = std::make_unique<CFormulaBase>();
    placeholder->m_parent = this;
    m_children[size_t(index)] = std::move(placeholder);
    return true;
}

bool CFormulaBase::ReplaceChild(std::unique_ptr<CFormulaBase> newNode, CFormulaBase* oldNode)
{
    const int32_t index = IndexOfChild(oldNode);
    // newNode is owned by this call, so it is destroyed on failure too.
    if (index < 0 || !newNode) return false;
    newNode->m_parent = this;
    m_children[size_t(index)] = std::move(newNode);
    return true;
}

std::unique_ptr<CFormulaBase> CFormulaBase::Clone() const
{
    const uint32_t header[2] = {m_typeCode, m_subkind};
    std::unique_ptr<CFormulaBase> clone = CreateFormulaNode(header);
    if (!clone) return nullptr;
    clone->m_typeCode = m_typeCode;
    clone->m_subkind = m_subkind;
    // Any children the factory gave the new node must go, or the copies would be appended behind
    // them.
    clone->DeleteChildren();
    for (const auto& child : m_children) {
        std::unique_ptr<CFormulaBase> copy = child->Clone();
        // A child that cannot be created becomes a placeholder, so the later children keep their
        // positions.
        clone->AppendChild(copy ? std::move(copy) : std::make_unique<CFormulaBase>());
    }
    CopyMembersTo(*clone);
    return clone;
}

void CFormulaBase::CopyMembersTo(CFormulaBase&) const {}

// Takes the width of three spaces, matching the text GetText returns. With a space 4 wide and the
// cursor at x 10, the bounds run from 10 to 22 and the cursor moves to 22; its y stays.
void CFormulaBase::Layout(FormulaDC& dc, plat::Point* cursor)
{
    CacheFontMetrics(dc);
    const LayoutMetrics& m = Metrics();
    const int32_t width = 3 * m.charWidths[static_cast<unsigned char>(' ')];
    m_bounds = {cursor->x, cursor->y, cursor->x + width, cursor->y + m.lineHeight};
    cursor->x += width;
}

void CFormulaBase::LayoutText(FormulaDC& dc, plat::Point* cursor, const std::string& text)
{
    CacheFontMetrics(dc);
    const int32_t width = dc.TextWidth(text);
    m_bounds = {cursor->x, cursor->y, cursor->x + width, cursor->y + Metrics().lineHeight};
    cursor->x += width;
}

int32_t CFormulaBase::ChildIndexAt(int32_t x, int32_t y) const
{
    for (size_t i = 0; i < m_children.size(); ++i)
        if (m_children[i]->m_bounds.PtInRect({x, y})) return int32_t(i);
    return -1;
}

// Only ever enlarges extent, so the caller must give it a starting value.
void CFormulaBase::GetExtent(plat::Point* extent) const
{
    extent->x = std::max(extent->x, m_bounds.right);
    extent->y = std::max(extent->y, m_bounds.bottom);
    for (const auto& child : m_children) child->GetExtent(extent);
}

bool CFormulaBase::CanAccept(const uint32_t[2], const CFormulaBase*) const { return true; }

// Finds the node before which a drop at pt would insert, or null. Each eligible child has a strip
// half a line high above its top, as wide as the row: with a half height of 8 and a top of 40, it
// spans 32 to 40. Blocks and cases have no strip but are searched inside.
CFormulaBase* CFormulaBase::FindInsertLine(const plat::Point& pt)
{
    const int32_t half = Metrics().halfLineHeight;
    for (const auto& child : m_children) {
        if (child->IsPlaceholder()) continue;
        const bool isCase = child->m_typeCode == kTypeOperator && child->m_subkind == kSubkindCase;
        if (child->m_typeCode != kTypeBlock && !isCase) {
            const plat::Rect strip{0, child->m_bounds.top - half, kRowWidth, child->m_bounds.top};
            if (strip.PtInRect(pt)) return child.get();
        }
        if (CFormulaBase* found = child->FindInsertLine(pt)) return found;
    }
    return nullptr;
}

// A node without children is independent, because all_of is true for an empty range.
bool CFormulaBase::IsIndependentOf(uint32_t formulaId, int32_t key1, int32_t key2) const
{
    return std::all_of(m_children.begin(), m_children.end(),
                       [&](const auto& c) { return c->IsIndependentOf(formulaId, key1, key2); });
}

void CFormulaBase::CollectDependencies(const CFormulaRun& run, std::vector<PlanStep>* steps) const
{
    for (const auto& child : m_children) child->CollectDependencies(run, steps);
}

} // namespace formula
