#pragma once
// The print and preview control. A host places it as a child window, sets the page range
// through its properties and draws every page itself when the control fires Draw with a
// device context: the control owns the print job (dialogs, page loop with copies,
// collation and repeated pages, status dialog with Cancel) and the on-screen preview.

#include "controls/print/CPrintInfo.h"
#include "controls/print/PrinterBlocks.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/com/DispatchMap.h"
#include "platform/com/ErrorSource.h"
#include "platform/com/EventSources.h"
#include "platform/com/Object.h"
#include "platform/ui/ControlWindow.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Handles.h"

#include <memory>
#include <string>

class CKVPreviewDC;
class CPrintStatusDlg;
class PressboxWindow;
class QPainter;

class CPressboxCtrl : public plat::com::ObjectBase,
                      public IDispatch,
                      public IConnectionPointContainer,
                      public IProvideClassInfo,
                      public IControlWindow,
                      public IErrorSource {
public:
    CPressboxCtrl();

    VLX_IUNKNOWN_METHODS
    VLX_IDISPATCH_METHODS(Map(), this)
    VLX_ICONNECTIONPOINTCONTAINER_METHODS(m_events)
    HRESULT GetClassInfo(ITypeInfo** out) override;
    // Why the host's last device-mode or names block was refused.
    HRESULT GetLastErrorInfo(char** message, int64_t* offset) override { return m_lastError.Get(message, offset); }

    HRESULT CreateControlWindow(plat::HWND parent, const plat::Rect* rect, LONG childId, plat::HWND* window) override;
    HRESULT DestroyControlWindow() override;
    HRESULT GetControlWindow(plat::HWND* window) override;

    static const plat::DispatchMap<CPressboxCtrl>& Map();

    // ---- the window's messages (PressboxWindow forwards them) ----------------------------
    plat::LRESULT OnMessage(UINT message, plat::WPARAM wParam, plat::LPARAM lParam, bool* handled);
    void OnPaint(QPainter& painter);
    plat::HWND ScrollBarCtrl(int bar) const;

protected:
    void* FindInterface(REFIID iid) override;

private:
    ~CPressboxCtrl() override;

    // One page record of the preview: where it lies on screen and how it is scaled.
    struct PreviewPage {
        plat::Rect rectScreen;
        plat::Size sizeUnscaled;
        plat::Size sizeScaleRatio;   // cx numerator (0: lay out again), cy denominator
        plat::Size sizeZoomOutRatio; // the whole-page ratio
    };

    // ---- properties (CPressboxCtrl.cpp) -------------------------------------------------
    void PutMaxPage(unsigned long value);
    void PutMinPage(unsigned long value);
    void PutCurPage(unsigned long value);
    void PutSingPage(bool single);
    void PutZoomRate(long value);
    void PutContinuePrinting(bool value);
    // Takes a copy of the host's block; a block that is not live, or names that do not
    // parse, are refused with the reason kept for IErrorSource.
    void PutPrinterBlock(DISPID id, const plat::Variant& value);
    long GetFromPage() const;
    long GetToPage() const;
    void FireEvent(DISPID id, std::vector<plat::Variant> args = {});
    void FireWithDC(DISPID id, plat::DeviceContext* dc);
    void FireZoomChanged();
    bool JobRunning() const { return m_jobRunning; }

    // ---- printing (CPressboxCtrlPrinting.cpp) ---------------------------------------------
    void PrintDocument(const std::string& title, bool direct);
    void PrintCurrentPage(const std::string& title);
    // Steps every job shares: output file, status dialog, StartDoc; false ends the call.
    bool StartJob(CPrintInfo& info, const std::string& title, std::string* outputPath, std::string* tempPath);
    void EndJob(CPrintInfo& info, bool failed, const std::string& outputPath, const std::string& tempPath);
    void RunPageLoop(CPrintInfo& info, bool* failed);
    // One printed sheet: StartPage, PrepareDC again, Draw, EndPage, abort check. False stops the job.
    bool PrintSheet(CPrintInfo& info);
    void PreparePage(CPrintInfo& info, unsigned page);
    void ReenableMainWindow();
    bool UserAbortProc();
    void OnPrepareDC(plat::DeviceContext* dc, CPrintInfo* info);

    // ---- printer settings (CPressboxCtrlSettings.cpp) -------------------------------------
    bool PreparePrintJob(CPrintInfo& info);
    bool DoPreparePrinting(CPrintInfo& info);
    int DoPrintDialog(plat::PrintDialog& dialog);
    bool GetPrinterDeviceDefaults(plat::PrintDialog& dialog);
    void DoPrintSetup();
    // The printer context of the block: a printer for a job, an information context for a preview.
    bool CreatePrinterContext(CPrintInfo& info);
    bool AskPrintFile(const CPrintInfo& info, std::string* path);

    // ---- preview (CPressboxCtrlPreview.cpp) -----------------------------------------------
    void PrintPreview();
    void ClosePrintPreview();
    bool SetPrintView();
    void SetPreviewPage(unsigned long page, bool clearRatios);
    plat::Size CalcPageDisplaySize();
    plat::Size CalcScaleRatio(plat::Size display, plat::Size page) const;
    void PositionPage(unsigned index);
    void SetScaledSize(unsigned index);
    void DrawPreview(plat::DeviceContext* dc);
    void SetVerticalPageRange();

    // ---- preview input (CPressboxCtrlPreviewInput.cpp) --------------------------------------
    void SetFitType(bool pageWidth);
    void SetZoomState(unsigned state, unsigned page, plat::Point point);
    void DoZoom(unsigned page, plat::Point point);
    bool FindPageRect(plat::Point point, unsigned* page, plat::Point* inPage) const;
    plat::Point PageCenterPoint(unsigned page) const;
    void OnLButtonDown(plat::Point point);
    bool OnSetCursor();
    void OnVScroll(UINT code, int thumb, plat::HWND bar);
    void OnHScroll(UINT code, int thumb, plat::HWND bar);
    void OnSize();
    void ScrollTo(int axisBar, UINT code, int thumb);
    plat::Point ScrollPosition() const;
    void SetScrollSizes(plat::Size total, plat::Size page, plat::Size line);
    void UpdateScrollBars();
    void ShowOrDisableBar(int bar, bool needed);
    bool HostBars() const;

    plat::com::EventSources m_events;
    std::unique_ptr<PressboxWindow> m_window;
    std::string m_caption;

    pressbox::PrinterBlocks m_blocks;
    plat::com::LastError m_lastError;
    unsigned long m_minPage = 1;
    unsigned long m_maxPage = 1;
    unsigned long m_pageInWork = 1;
    unsigned long m_selectionPage = 1;
    long m_repeat = 0;
    intptr_t m_vertBar = 0;
    intptr_t m_horzBar = 0;

    // A job in progress: the re-entrant calls return at once, and a window destroyed
    // meanwhile aborts it.
    bool m_jobRunning = false;
    bool m_abortJob = false;
    bool m_disabledMainWindow = false; // the job disabled it and enables it again
    std::unique_ptr<CPrintStatusDlg> m_statusDlg;

    // Preview.
    std::unique_ptr<CPrintInfo> m_previewInfo;
    std::unique_ptr<CKVPreviewDC> m_previewDC;
    plat::DeviceContext* m_printerDC = nullptr; // the preview record's printer context
    PreviewPage m_pages[2];
    unsigned m_zoomState = 0;
    unsigned m_maxPages = 2;
    unsigned m_pagesShown = 1;
    unsigned m_zoomOutPages = 1;
    unsigned long m_currentPage = 1;
    int m_secondPageOffset = 0;
    plat::HCURSOR m_magnifier = nullptr;
    plat::Point m_printerDpi{600, 600};
    plat::Size m_totalDev{1, 1}; // the zoomed page with its margins, in screen pixels
    plat::Size m_pageDev{1, 1};
    plat::Size m_lineDev{1, 1};
    plat::Point m_scrollPos;
    bool m_center = true;
    bool m_insideUpdate = false;
    unsigned m_previewPageCount = 0;
    bool m_autoZoom = true;
    long m_zoomRate = 100;
    bool m_lock = true;
};
