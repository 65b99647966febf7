#pragma once
// Dialog 200, "Export Templates": one tab per group of the template library, the group's
// templates as a check list, a preview of the template under the cursor and a legend of
// the tab images. "&Export" writes the chosen templates into an export file. Run modally
// through the dialog hook under the kind "CExportTemplatesDlg"; a hook may build the
// window with CreateWindow and drive it.

#include "platform/com/ComBase.h"
#include "platform/ui/Handles.h"

#include <QMetaObject>

#include <memory>
#include <string>

class CTempl;
class CTemplLegendWnd;
class CTemplPreviewWnd;
class QDialog;
class QFont;
class QListWidget;
class QPushButton;
class QTabBar;
struct IFileComponent;

class CExportTemplatesDlg {
public:
    static constexpr int kDialogId = 200;
    static constexpr int kLegendId = 1010;
    static constexpr int kTabId = 2200;
    static constexpr int kPreviewId = 2385;
    static constexpr int kListId = 2137;
    static constexpr int kSelectAllId = 1004;
    static constexpr int kClearId = 1005;
    static constexpr int kChildWindowId = 10000;

    CExportTemplatesDlg();
    ~CExportTemplatesDlg();

    // IDOK when templates were exported; IDABORT when the export file could not be
    // written (the reason was shown); IDCANCEL otherwise.
    int DoModal(plat::HWND owner);
    std::unique_ptr<QDialog> CreateWindow(plat::HWND owner);

    // Set by the caller before the dialog runs.
    CTempl* m_templ = nullptr;
    IFileComponent* m_document = nullptr;
    std::string m_folder;

    // The running window's parts (valid while its window exists), for the handlers and the tests.
    QTabBar* Tabs() const { return m_tabs; }
    QListWidget* List() const { return m_list; }
    CTemplPreviewWnd* Preview() const { return m_preview.get(); }
    CTemplLegendWnd* Legend() const { return m_legend.get(); }

    // The handlers.
    void OnTabChanged();
    void OnCheckChanged();
    void SetAll(bool selected);
    void OnListSelectionChanged();
    // Writes the export file; the dialog's end code.
    int OnExport();

    // The check list's row height for the dialog's font.
    static int TemplListRowHeight(const QFont& font);

private:
    void UpdateButtons();
    int TabImage(int group) const;
    std::string TemplatePath(int group, int item) const;

    QDialog* m_dialog = nullptr;
    QTabBar* m_tabs = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_selectAll = nullptr;
    QPushButton* m_clear = nullptr;
    QPushButton* m_export = nullptr;
    std::unique_ptr<CTemplPreviewWnd> m_preview;
    std::unique_ptr<CTemplLegendWnd> m_legend;
    bool m_filling = false;
    QMetaObject::Connection m_windowGone;
};
