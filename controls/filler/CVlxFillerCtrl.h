#pragma once
// The fill-in control. A host places it as a child window and opens a form in it; the
// control shows the form record set by record set in its fill view, with its own tool
// bars, page tabs, navigation buttons and scroll bars, and prints through an embedded,
// hidden print control. Everything runs on the host's thread; state changes end with
// FLM_UPDATEUI to the control and the events the host listens for.

#include "controls/filler/FillerChildren.h"
#include "controls/filler/RecordSetFinder.h"
#include "document/api/FormRecords.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/com/DispatchMap.h"
#include "platform/com/ErrorSource.h"
#include "platform/com/EventSources.h"
#include "platform/com/Object.h"
#include "platform/ui/ControlWindow.h"
#include "platform/ui/Handles.h"

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

struct IFileComponent;
struct IDBRecordSet;
class CFillView;
class FillerWindow;
class QFont;
class QPainter;
namespace plat {
struct PrinterSettings;
class ByteStream;
class DeviceContext;
class ControlSite;
class ScrollBar;
} // namespace plat

class CVlxFillerCtrl : public plat::com::ObjectBase,
                       public IDispatch,
                       public IConnectionPointContainer,
                       public IProvideClassInfo,
                       public IControlWindow,
                       public IErrorSource {
public:
    CVlxFillerCtrl();

    VLX_IUNKNOWN_METHODS
    VLX_IDISPATCH_METHODS(Map(), this)
    VLX_ICONNECTIONPOINTCONTAINER_METHODS(m_events)
    HRESULT GetClassInfo(ITypeInfo** out) override;
    // Why the last open or save failed.
    HRESULT GetLastErrorInfo(char** message, int64_t* offset) override { return m_lastError.Get(message, offset); }

    HRESULT CreateControlWindow(plat::HWND parent, const plat::Rect* rect, LONG childId, plat::HWND* window) override;
    HRESULT DestroyControlWindow() override;
    HRESULT GetControlWindow(plat::HWND* window) override;

    static const plat::DispatchMap<CVlxFillerCtrl>& Map();

    // ---- the window's messages (FillerWindow forwards them) --------------------------------
    plat::LRESULT OnMessage(UINT message, plat::WPARAM wParam, plat::LPARAM lParam, bool* handled);
    void OnPaint(QPainter& painter);
    // Tab, Shift+Tab and Escape on any child: true when the key was taken.
    bool OnChildKey(int virtualKey, bool shift);

    // ---- what the children ask of the control ----------------------------------------------
    IFileComponent* Document() const { return m_document.Get(); }
    bool IsPreview() const { return m_preview; }
    plat::HWND Hwnd() const;
    void FireEvent(DISPID id, std::vector<plat::Variant> args = {});
    // DataChanged for a change of rows, headers or the password: a real change.
    void FireDataChanged();
    // DataChanged after the fill-in focus moved or a field's window closed: real only when a
    // value of the record set shown differs from what the last event left there (a field
    // stores its value as its window closes; a check box the moment it is ticked).
    void FireFieldDataChanged();
    // The status box's text: the display position of the record set shown, as the number
    // edit and the host count it, and the repeated page.
    std::string StatusText() const;
    // Whether a property put changed something since the control was created.
    bool IsModified() const { return m_modified; }
    plat::HWND ViewScrollBar(int bar) const;
    // The fill view's zoom percentage changed: the zoom combo shows it, ZoomChanged fires.
    void OnViewZoomChanged();
    // The zoom combo: Enter in its edit, an entry chosen, the edit left.
    void OnZoomEnter(const std::string& text);
    void OnZoomSelect(const std::string& text);
    void ShowZoomText();
    // Enter in the record-set number edit.
    void OnRecordNumberEnter(const std::string& text);
    // The mouse may open fields: the record set shown is not locked and filling is allowed.
    bool CanFill() const { return m_document && IsFillable() && !IsRecordSetLocked(); }
    // A page tab was clicked: page becomes the document's current page.
    void ShowPage(LONG page);

protected:
    void* FindInterface(REFIID iid) override;

private:
    ~CVlxFillerCtrl() override;

    // ---- creation and layout (CVlxFillerCtrlLayout.cpp) -----------------------------------
    int OnCreate();
    void OnDestroy();
    void RecalcLayout();
    void FillZoomList();
    plat::Rect StatusTextRect(const plat::Rect& client) const;
    // The control's client area inside its border (the stock BorderStyle 1 draws a single
    // line round the control, as a bordered window does).
    plat::Rect InsideBorder() const;
    void PutBorderStyle(int16_t style);
    // The right edge of the page tabs' strip, in client pixels.
    int StripRight() const;
    plat::LRESULT HelpHitTest(plat::Point point);
    void PaintSurface(QPainter& painter);
    plat::HWND ContentWindow() const;
    void InvalidateContent();
    void SendEndEdit();
    void UpdateUI();

    // ---- document lifecycle (CVlxFillerCtrlDocument.cpp) ----------------------------------
    bool OpenFile(const std::string& path);
    bool OpenFileEx(IUnknown* source);
    bool OpenFromHandle(intptr_t block);
    // The shared sequence: the document is created and set up, read from source (when
    // given) and prepared. A read that fails leaves the control empty.
    bool OpenFrom(plat::ByteStream* source, bool reportAddIns);
    bool CloseFile();
    bool SaveFile(const std::string& path);
    void PrepareDocument();
    void Activate();
    bool Busy() const;

    // ---- record sets (CVlxFillerCtrlRecordSets.cpp) ---------------------------------------
    plat::ComPtr<IDBRecordSet> RecordSets() const;
    LONG RecordSetCount() const;
    void MoveTo(LONG position);
    void AppendNewRows(IDBRecordSet* rs);
    // Rows and repeat count of the current record set in step with the form; true when rows changed.
    bool NormaliseLoaded(IDBRecordSet* rs);
    void AppendRecordSet();
    void InsertRecordSet();
    void DuplicateRecordSet();
    void DeleteCurrentRecordSet();
    void DeleteAllRecordSets();
    bool ConfirmDelete();
    void AfterRecordSetChange(bool dataChanged);
    bool IsRecordSetLocked() const;
    void SetRecordSetLocked(bool locked);
    // The display order as the RecordSetOrder property gives it, and a host's order put
    // back: true when it named every record set once and changed the order.
    std::string DisplayOrderText() const;
    bool RestoreDisplayOrder(const std::string& text);
    void MoveNext(bool forward);
    // The FillInFocus property: where typing goes, and a host's focus put back.
    std::string FillInFocusText() const;
    void PutFillInFocus(const std::string& text);
    void MoveRepeat(UINT command);
    void AppendRepeatedPage();
    void DeleteLastRepeatedPage();
    void RepeatedPageMenu();
    LONG W44() const { return m_setup.repeatMaxima[0]; }
    LONG W48() const { return m_setup.repeatMaxima[1]; }
    LONG W52() const { return m_setup.repeatMaxima[2]; }
    LONG W56() const { return m_setup.password2Empty; }
    bool CurrentPageRepeats() const;

    // ---- data and protection (CVlxFillerCtrlData.cpp) -------------------------------------
    // Runs the formulas that depend on no field; true when any ran.
    bool Recalculate();
    bool IsLocked() const;
    bool IsFillable() const;
    bool FillingAllowed() const { return m_document && IsFillable(); }
    void Unlock();
    void ShowData();
    void ExportData(const std::string& path);
    // Hands the database to the document's XML component with the control's window.
    void ExportXML();
    void ImportData();
    void NormaliseImported(IDBRecordSet* rs);

    // ---- printing and preview (CVlxFillerCtrlPrinting.cpp) ----------------------------------
    void ConnectPressboxEvents();
    plat::Variant Pressbox(DISPID id, uint16_t flags, std::initializer_list<plat::Variant> args = {});
    bool PressboxPreviewing();
    plat::PrinterSettings& DefaultPrinter();
    void HandPrinterToPressbox(const plat::PrinterSettings& settings);
    bool PressboxPrinter(plat::PrinterSettings* settings);
    void PrintPreview();
    void ResetPreviewZoom();
    void RebuildPreview();
    void FillForm();
    void Print();
    void PrintSetup();
    void SetupPrintTuner();
    void OnPreparePrinting();
    void OnBeginPrinting();
    void OnDraw(plat::DeviceContext* dc);
    LONG OnGetRepeat(LONG page);
    void OnPressboxZoomChanged();

    // ---- search and sort (CVlxFillerCtrlSearch.cpp) -----------------------------------------
    void Search();
    void SearchNext();
    void SearchFrom(LONG position);
    void Sort();

    // ---- protection (CVlxFillerCtrlData.cpp) -------------------------------------------------
    void SetupProtection();

    // ---- commands and their states (CVlxFillerCtrlCommands.cpp) ----------------------------
    void OnCommand(UINT command);
    void UpdateMainBar();
    void UpdateRecordSetBar();
    void UpdateNavigation();
    int ZoomPercent();

    // ---- zoom (CVlxFillerCtrlZoom.cpp) ------------------------------------------------------
    void SetFitMode(int16_t mode);
    void ZoomPreset(double factor);
    void ZoomBy(bool in);
    void ZoomDialog();
    void ToggleHighlight();
    void ToggleFillOut();
    void OnScroll(UINT message, plat::WPARAM wParam, plat::LPARAM lParam);

    // ---- properties (CVlxFillerCtrlDispatch.cpp) -------------------------------------------
    int16_t GetZoomStatus();
    void PutZoomStatus(int16_t value);
    bool GetHilightFillAreas() const;
    void PutHilightFillAreas(bool value);
    bool GetFillOutMode() const;
    void PutFillOutMode(bool value);
    void PutShowToolBar(bool value);
    COLORREF GetHilightColor() const;
    void PutHilightColor(COLORREF value);
    double GetMagnification();
    void PutMagnification(double value);
    void Refresh();
    void SetModifiedFlag() { m_modified = true; }

    plat::com::EventSources m_events;
    plat::com::LastError m_lastError;
    std::unique_ptr<FillerWindow> m_window;
    std::unique_ptr<CFillView> m_view;
    plat::ComPtr<IFileComponent> m_document;
    // The name (without folder or extension) of the file the form was opened from or last
    // saved to; empty for a form from a stream or memory. Exports propose it.
    std::string m_formName;
    // The form's OLE items: the container keeps none of its own here.
    std::unique_ptr<std::vector<class CYmrCntrItem*>> m_oleItems;
    plat::HWND m_ownerWindow = nullptr;
    filler::Children m_children;
    std::unique_ptr<plat::ControlSite> m_pressbox;
    bool m_preview = false;
    int16_t m_previewFitType = 0;
    DocSetupBlock m_setup;
    bool m_repeatDocument = false;
    std::vector<int32_t> m_order;
    LONG m_position = 0;
    bool m_showToolBars = true;
    bool m_hasDBField = false;
    RecordSetFinder m_finder;
    int m_statusTextWidth = 300;
    bool m_unlocked = true;
    bool m_modified = false;
    // What the last DataChanged reported (IsRealDataChange).
    bool m_realDataChange = true;
    // The record set shown and its values when the last event reported on them.
    LONG m_reportedRecordSet = -1;
    std::vector<std::string> m_reportedValues;
    // Takes the values of the record set shown as reported; true when they differ from the
    // ones last reported of the same record set.
    bool TakeReportedValues();
    int16_t m_borderStyle = 0;
    // A load or a save is under way: re-entrant lifecycle calls return FALSE.
    bool m_inLifecycle = false;
    bool m_printing = false;
    bool m_fillTool = true; // the fill tool is the view's current mouse tool
    std::unique_ptr<QFont> m_uiFont;
    // The printer the control prints on, the system's default until the user sets another.
    std::unique_ptr<plat::PrinterSettings> m_printer;
};
