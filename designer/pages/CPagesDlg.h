#pragma once
// The pages of the open form: add, insert, delete and rename pages, and tick the pages
// whose flag is set. The dialog edits the document's page list in place, so closing it
// either way keeps every change; the opener acts on the changed flag.

#include "common/api/VlxLists.h"
#include "designer/pages/CQorDialog.h"

class QListWidget;

class CPagesDlg : public CQorDialog {
public:
    static constexpr int kAddButton = 1012;
    static constexpr int kDeleteButton = 1013;
    static constexpr int kInsertButton = 1014;
    static constexpr int kRenameButton = 1015;
    static constexpr int kPageList = 1117;
    // A document holds at most this many pages; Add stops below it.
    static constexpr size_t kMaxPages = 999;

    explicit CPagesDlg(plat::HWND parent = nullptr);

    VlxPageList* m_pageList = nullptr;
    LONG m_currentPage = 0;
    BOOL m_changed = FALSE;

protected:
    void BuildControls(QDialog* dialog) override;

private:
    QListWidget* List() const;
    void EnableButtons();
    void SelectItem(int index);
    void AddPage(int position);
    void OnDelete();
    void OnRename();
    void OnItemChanged(int row);
    // The ticks into the page flags, when the dialog closes either way.
    void TakeChecks();
};
