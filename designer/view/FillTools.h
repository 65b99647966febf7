#pragma once
// The fill-order tool (numbers the data fields by clicking them in turn) and the fill-in
// tool (fills the form in, as the filler does, while the view is in fill-in mode).

#include "designer/view/DesignTool.h"

class CVlxObjectBase;

class CFillOrderTool : public CDesignTool {
public:
    CFillOrderTool() : CDesignTool(kToolFillOrder) {}
    void OnLButtonDown(CVellumixView* view, IFileComponent* document, UINT flags, plat::Point point) override;
    void OnLButtonDblClk(CVellumixView*, IFileComponent*, UINT, plat::Point) override {}
    void OnLButtonUp(CVellumixView*, IFileComponent*, UINT, plat::Point) override {}
    void OnMouseMove(CVellumixView*, IFileComponent*, UINT, plat::Point) override {}
    void OnRButtonDown(CVellumixView*, IFileComponent*, UINT, plat::Point) override {}
    void OnRButtonUp(CVellumixView*, IFileComponent*, UINT, plat::Point) override {}
    void OnRButtonDblClk(CVellumixView*, IFileComponent*, UINT, plat::Point) override {}

    // The place after which the next click puts its field: none.
    void ResetPick();
    LONG PickIndex() const { return m_lastIndex; }

private:
    // Moves the field to just after the last placed field, in the fill-order list and in the
    // current layer's object list.
    void MoveAfterLast(CVellumixView* view, IFileComponent* document, CVlxObjectBase* field, LONG index);
    // Commits the pending order record (only the first commit finds one) and marks the form modified.
    static void RecordChange(CVellumixView* view);

    CVlxObjectBase* m_lastField = nullptr;
    LONG m_lastIndex = -1;
};

class CFillInTool : public CDesignTool {
public:
    CFillInTool() : CDesignTool(kToolFillIn) { m_rulerFlags = 0; }
    void OnLButtonDown(CVellumixView* view, IFileComponent* document, UINT flags, plat::Point point) override;
    void OnLButtonDblClk(CVellumixView*, IFileComponent*, UINT, plat::Point) override {}
    void OnLButtonUp(CVellumixView*, IFileComponent*, UINT, plat::Point) override {}
    // Shows the description of the fillable field under the point as the view's tool tip.
    void OnMouseMove(CVellumixView* view, IFileComponent* document, UINT flags, plat::Point point) override;
    void OnRButtonDown(CVellumixView* view, IFileComponent* document, UINT flags, plat::Point point) override;
    void OnRButtonUp(CVellumixView*, IFileComponent*, UINT, plat::Point) override {}
    void OnRButtonDblClk(CVellumixView*, IFileComponent*, UINT, plat::Point) override {}
};
