#pragma once
// The designer's application object: refuses a second instance, shows the splash, creates
// and binds the components used for the whole run, loads the designer resource library,
// keeps the options, owns the document template and the main frame, and releases
// everything at exit in its own order.

#include "designer/model/PanelryLibrary.h"
#include "designer/shell/RecentFileList.h"
#include "platform/com/ComBase.h"
#include "platform/com/Dispatch.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

struct IFileComponent;
struct IObjComponent;
struct IQorImage;
struct IAnnexlib;
class AppDesignerHost;
class CGlobal;
class CMainFrame;
class CVellumixDocTemplate;
class SingleInstance;
namespace plat {
class CPropertyPage;
}

// One record of the property sheet's page-set list.
struct PageSetRecord {
    int source = 0; // 0 built-in, 1 add-in library
    LONG page = 0;  // 1..18 built-in, else the library's page value
    GUID library = {};
};

class CVellumixApp {
public:
    CVellumixApp();
    ~CVellumixApp();
    CVellumixApp(const CVellumixApp&) = delete;
    CVellumixApp& operator=(const CVellumixApp&) = delete;

    static CVellumixApp* Instance();

    // Start-up; false ends the program (ExitInstance still runs). commandLine: the
    // documents, opened by this instance or handed to the running one, or a print of them
    // (DesignerCommandLine.h), which ends the program once printed.
    bool InitInstance(const std::vector<std::string>& commandLine = {});
    // True when InitInstance ended because another instance runs (the program ends with 0).
    bool HandedOver() const { return m_handedOver; }
    // True when InitInstance ended after printing every form it was given (the program ends
    // with 0; with 1 when a form, or the printer, failed).
    bool PrintedAtStart() const { return m_printedAtStart; }
    // Paths another start handed over wait in line while a box about an earlier one is up.
    bool HasWaitingHandOvers() const { return !m_pendingPaths.empty(); }
    int ExitInstance();

    bool CreateStartupComponents();
    bool CreateSharedPagesAndPageSets();
    void DeleteSharedPagesAndPageSets();
    void ReleaseComponents();
    void LoadOptions();
    void SaveOptions();

    // The one file dialog for forms and templates (open or save); name in and out.
    bool ShowFileDialog(std::string& name, unsigned titleId, DWORD flags, bool open, bool templateOnly);
    // Opens a form through the template's checks; null when nothing opened.
    class CVellumixDoc* OpenDocumentFile(const std::string& path);
    void OnFileNew();
    void OnFileOpen();
    // The printer set-up without a form: the printer every form prints on.
    void OnFilePrintSetup();
    // The File menu's recent files; a form saved or opened comes first (kept at once).
    const RecentFileList& RecentFiles() const { return m_recentFiles; }
    void AddRecentFile(const std::string& path);
    // Commands the application answers.
    bool HandlesCommand(unsigned command) const;
    void OnCommand(unsigned command);

    // Components (null while missing).
    IFileComponent* CoreComponent() const { return m_core; }
    IObjComponent* ObjComponent() const { return m_objects; }
    IUnknown* DatabaseComponent() const { return m_database; }
    IQorImage* ImageComponent() const { return m_image; }
    IUnknown* UtilityComponent() const { return m_utility; }
    IAnnexlib* AddInLibrary() const { return m_addIns; }
    plat::DispatchDriver& FormulaDriver() { return m_formula; }
    plat::DispatchDriver& XmlDriver() { return m_xml; }
    plat::DispatchDriver& ScrapbookDriver() { return m_scrapbook; }
    IUnknown* HtmlFilter() const { return m_html; }
    IUnknown* RtfFilter() const { return m_rtf; }
    IUnknown* PdfFilter() const { return m_pdf; }

    CGlobal* Global() const { return m_global.get(); }
    const PanelryLibrary& Panelry() const { return m_panelry; }
    CMainFrame* MainFrame() const { return m_mainFrame.get(); }
    CVellumixDocTemplate* DocTemplate() const { return m_template.get(); }
    const std::vector<PageSetRecord>& PageSets() const { return m_pageSets; }
    // Shared attribute page number 1..18; null outside that range or before start-up made it.
    plat::CPropertyPage* SharedPage(LONG number) const;
    // Registers the form and template file types, the program's desktop entry and its icon
    // for the user, unless "FillerShell" under the maker's key says another program owns them.
    void RegisterShellFileTypes();
    // Releases in ReleaseComponents' order, by name (for the record of a run).
    const std::vector<std::string>& ReleaseLog() const { return m_releaseLog; }

    // Options held by the application.
    std::string m_scrapbookFolder;
    int m_scrapBarWidth = 2;
    std::string m_currentScrapLib;
    std::string m_documentFolder;
    int m_dragMode = 0;
    COLORREF m_crGuideLine = 0xFF8040;

private:
    void ShowStartupFailure(UINT textId);
    // Opens entry index of the recent files; one that no longer opens leaves the list.
    void OpenRecentFile(size_t index);
    // Opens the paths another start handed over, one after the other.
    void OpenHandedOver(const std::vector<std::string>& paths);
    // Prints each form on the printer (the default one when printTo is false) without the
    // print dialog; a printer that cannot be used prints nothing.
    void PrintAtStart(bool printTo, const std::string& printer, const std::vector<std::string>& paths);
    void BindHelpPath();
    void LoadAddInServers();
    void Release(IUnknown*& pointer, const char* name);

    std::string m_errorCaption;
    IFileComponent* m_core = nullptr;
    IObjComponent* m_objects = nullptr;
    IUnknown* m_database = nullptr;
    IQorImage* m_image = nullptr;
    IUnknown* m_utility = nullptr;
    IAnnexlib* m_addIns = nullptr;
    plat::DispatchDriver m_formula;
    plat::DispatchDriver m_xml;
    plat::DispatchDriver m_scrapbook;
    IUnknown* m_html = nullptr;
    IUnknown* m_rtf = nullptr;
    IUnknown* m_pdf = nullptr;

    PanelryLibrary m_panelry;
    RecentFileList m_recentFiles;
    std::unique_ptr<CGlobal> m_global;
    std::vector<PageSetRecord> m_pageSets;
    std::vector<std::unique_ptr<plat::CPropertyPage>> m_sharedPages;
    std::unique_ptr<CVellumixDocTemplate> m_template;
    std::unique_ptr<CMainFrame> m_mainFrame;
    std::unique_ptr<SingleInstance> m_instance;
    std::vector<std::string> m_releaseLog;
    bool m_optionsLoaded = false;
    bool m_handedOver = false;
    bool m_printedAtStart = false;
    std::deque<std::string> m_pendingPaths;
    bool m_openingHandedOver = false;
    bool m_exited = false;
    // The pages' and view's way to the application, registered while it exists.
    std::unique_ptr<AppDesignerHost> m_host;
};

// The application object, the core component and the settings, for the rest of the shell.
CVellumixApp* GetApp();
IFileComponent* GetFileComponent();
CGlobal* GetGlobal();
