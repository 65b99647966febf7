#pragma once
// Show data: the data grid over the whole dialog, placed where the user last closed it.
// Enter in the navigator's number field jumps to that record set; Escape and the close box
// save the placement and close.

#include "database/CDataGridWnd.h"
#include "platform/gdi/GdiObjects.h"

#include <QDialog>

#include <memory>

class CVlxDB;

namespace ledgerly {

class CShowDataDlg : public QDialog {
public:
    static constexpr int kTemplateId = 306;

    explicit CShowDataDlg(CVlxDB& db, QWidget* parent = nullptr);
    ~CShowDataDlg() override;

    // Null when the grid could not be created.
    CDataGridWnd* Grid() const { return m_grid.get(); }
    // Reads the navigator's number and goes to that record set (1-based).
    void OnNumberEntered();

    void reject() override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Escape closes the dialog from the grid and the record number too, which keep their keys.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RestorePlacement();
    void SavePlacement() const;

    CVlxDB& m_db;
    plat::Font m_font;
    std::unique_ptr<CDataGridWnd> m_grid;
};

} // namespace ledgerly
