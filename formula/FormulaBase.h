#pragma once
// The node of a formula tree, itself the placeholder of an empty argument place. Every
// node owns its children; a formula is a tree under a statement block.

#include "formula/FormulaTypes.h"
#include "platform/gdi/Geometry.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {
class Archive;
}

namespace formula {

class CFormulaRun;
class FormulaCanvas;
class FormulaDC;
struct PlanStep;

class CFormulaBase {
public:
    CFormulaBase();
    virtual ~CFormulaBase();
    CFormulaBase(const CFormulaBase&) = delete;
    CFormulaBase& operator=(const CFormulaBase&) = delete;

    uint32_t TypeCode() const { return m_typeCode; }
    uint32_t Subkind() const { return m_subkind; }
    bool IsPlaceholder() const { return m_typeCode == kTypePlaceholder; }
    const plat::Rect& Bounds() const { return m_bounds; }
    // The formula window stretches a root to its width; the next layout resets it.
    void SetRightEdge(int32_t right) { m_bounds.right = right; }
    uint32_t TextColor() const { return m_textColor; }
    uint32_t BackColor() const { return m_backColor; }
    CFormulaBase* Parent() const { return m_parent; }

    size_t ChildCount() const { return m_children.size(); }
    // Null when index is outside the children.
    CFormulaBase* Child(size_t index) const;
    CFormulaBase* LastChild() const { return m_children.empty() ? nullptr : m_children.back().get(); }
    int32_t IndexOfChild(const CFormulaBase* node) const;
    void AppendChild(std::unique_ptr<CFormulaBase> child);
    void InsertChild(size_t index, std::unique_ptr<CFormulaBase> child);
    void DeleteChildren();
    // Deletes the last child with its subtree.
    void RemoveLastChild();
    // True when node is this node or lies in its subtree.
    bool Contains(const CFormulaBase* node) const;
    plat::Rect GetChildRect(size_t index) const;

    // The node record of the formula stream (loading keeps the stream's depth bounded).
    virtual void Serialize(plat::Archive& ar);
    virtual void CollectFieldReferences(std::vector<const CFormulaBase*>* fields) const;
    virtual bool CheckTree(CFormulaBase** badNode, std::string* message);
    virtual bool CheckSyntax(std::string* message);
    virtual bool GetText(std::string* text);
    virtual int Evaluate(int32_t* status, int32_t record);
    virtual CFormulaBase* HitTest(int32_t x, int32_t y, bool dropMode);
    // Draws the node and its subtree when its bounds meet the clip rectangle (logical
    // pixels); the number of children, 0 when outside.
    virtual int32_t Paint(FormulaCanvas& dc, const plat::Rect& clip);
    virtual void DrawSelf(FormulaCanvas& dc);
    virtual bool InsertChildAt(std::unique_ptr<CFormulaBase> node, int32_t x, int32_t y);
    virtual bool RemoveChild(CFormulaBase* node);
    virtual bool ReplaceChild(std::unique_ptr<CFormulaBase> newNode, CFormulaBase* oldNode);
    virtual std::unique_ptr<CFormulaBase> Clone() const;
    virtual void Layout(FormulaDC& dc, plat::Point* cursor);
    virtual int32_t ChildIndexAt(int32_t x, int32_t y) const;
    virtual void GetExtent(plat::Point* extent) const;
    virtual bool CanAccept(const uint32_t header[2], const CFormulaBase* target) const;
    virtual CFormulaBase* FindInsertLine(const plat::Point& pt);
    virtual bool IsIndependentOf(uint32_t formulaId, int32_t key1, int32_t key2) const;
    // Appends what planning needs from this subtree, in tree order; other formulas are
    // named, not entered, so the planner follows them on its own stack.
    virtual void CollectDependencies(const CFormulaRun& run, std::vector<PlanStep>* steps) const;

protected:
    // Clone's second half: a subclass copies its own members into the fresh node.
    virtual void CopyMembersTo(CFormulaBase& clone) const;
    // Reads or writes the base part of the record: header, children.
    void SerializeBase(plat::Archive& ar);
    // The base running check: status 3 when not running; true when the status is then 0.
    static bool BeginEvaluate(int32_t* status);
    // Lays a node out as one run of text.
    void LayoutText(FormulaDC& dc, plat::Point* cursor, const std::string& text);

    uint32_t m_typeCode = kTypePlaceholder;
    uint32_t m_subkind = 0;
    plat::Rect m_bounds{10, 10, 14, 26};
    uint32_t m_textColor = kColorBlack;
    uint32_t m_backColor = kColorWhite;
    std::vector<std::unique_ptr<CFormulaBase>> m_children;
    CFormulaBase* m_parent = nullptr;

    friend class FormulaStreamReader;
};

// Reads an entry header: a 32-bit size, then at most 8 bytes kept, the rest skipped.
void ReadNodeHeader(plat::Archive& ar, uint32_t header[2]);
void WriteNodeHeader(plat::Archive& ar, uint32_t typeCode, uint32_t subkind);
// Reads a block of 32-bit integers preceded by its size in bytes; missing values keep
// what the fields hold, extra bytes are skipped.
void ReadIntBlock(plat::Archive& ar, uint32_t* fields, size_t count);
void WriteIntBlock(plat::Archive& ar, const uint32_t* fields, size_t count);

} // namespace formula
