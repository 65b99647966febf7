#pragma once
// The object property sheet: the pages that every selected object uses, filled from the
// objects and written back into each of them on OK and Apply (one pass per press), with a
// closing notice to the main window so that it refreshes its attribute tool bars.

#include "common/api/VlxLists.h"
#include "designer/model/VlxPropertySheet.h"
#include "designer/pages/StoredRecordCheck.h"
#include "platform/com/ComPtr.h"
#include "platform/ui/PropertySheet.h"

struct IFileComponent;

class CPropertiesDlg : public plat::CPropertySheet, public CVlxPropertySheet {
public:
    explicit CPropertiesDlg(UINT captionId, plat::HWND parent = nullptr, UINT startPage = 0);
    explicit CPropertiesDlg(std::string caption, plat::HWND parent = nullptr, UINT startPage = 0);
    ~CPropertiesDlg() override;

    // The selected objects (not owned, at least one); takes the first one's document and
    // whether it lies in a table cell.
    void SetObjects(VlxObjectList* objects);
    VlxObjectList* Objects() const { return m_objects; }
    IFileComponent* Document() const { return m_document.Get(); }
    BOOL IsTableCell() const { return m_tableCell; }
    BOOL IsSingle() const { return m_objects && m_objects->size() == 1; }
    BOOL HasPage(const plat::CPropertyPage* page) const { return page && GetPageIndex(page) >= 0; }
    // The tab current at the last apply, -1 before any.
    int LastTab() const { return m_lastTab; }

    // Gives the attribute pages the selection's flags, then runs the sheet.
    int DoModal();
    // One apply pass: every page into every selected object, then the repaints.
    void OnApplyObjectPages();

protected:
    plat::LRESULT WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam) override;

private:
    void OnApplyPage(const plat::CPropertyPage* page);
    // Whether page is the last one an OK or Apply press asks to apply.
    bool EndsApplyRound(const plat::CPropertyPage* page) const;
    // Applies the pages to object and repaints its area, or adds the area to gathered.
    void ApplyToObject(CVlxObjectBase* object, plat::HWND view, plat::Rect* gathered);
    void RefreshPositionPage(plat::HWND view);

    VlxObjectList* m_objects = nullptr;
    BOOL m_tableCell = FALSE;
    int m_lastTab = -1;
    // Whether a pass has made the pending undo record an undo step.
    bool m_stepRecorded = false;
    // What the objects stored before the first pass, while no pass has changed it.
    StoredRecordCheck m_keptRecords;
    plat::ComPtr<IFileComponent> m_document;
};
