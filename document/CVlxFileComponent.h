#pragma once
// The form document component "Binderly.VlxFileComponent": one form document (pages,
// layers, objects, page setup, grid and guides, passwords, strings, background,
// auto-fill definitions) behind IFileComponent. The slots are defined by topic in the
// CVlxFileComponent*.cpp files; those marked "view" (units, zoom, mapping, grid and
// guides) live in CVlxFileComponentView.cpp. Topics whose state is their own (auto-fill
// list, passwords, palette, template exchange, missing add-ins) are kept by helpers that
// the slots forward to.

#include "document/ClassFactoryCache.h"
#include "document/DocumentPalette.h"
#include "document/FormAutoFills.h"
#include "document/FormDocumentState.h"
#include "document/FormFileCheck.h"
#include "document/FormFileHeader.h"
#include "document/FormPasswords.h"
#include "document/MissingAddInList.h"
#include "document/TemplateImportExport.h"
#include "document/api/IFileComponent.h"
#include "document/api/ITableColumnHeaders.h"
#include "document/ZoomMapping.h"
#include "document/ViewScrollBars.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Dispatch.h"
#include "platform/com/ErrorSource.h"
#include "platform/com/Object.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class CVlxFileComponent final : public plat::com::ObjectBase,
                                public IFileComponent,
                                public IErrorSource,
                                public ITableColumnHeaders {
public:
    CVlxFileComponent();
    VLX_IUNKNOWN_METHODS

    // ---- IFileComponent, in slot order ----
    HRESULT GetWorkingMode(int16_t* mode) override;
    HRESULT GetGridSettings(double* spacingX, double* spacingY, BOOL* snapX, BOOL* snapY, COLORREF* colour,
                            BOOL* visible) override;                                 // view
    HRESULT GetZoom(int16_t* fitMode, double* zoom, double* unitsPerPixel) override; // view
    HRESULT GetUnit(int16_t* unit) override;                                         // view
    HRESULT ToDisplayUnits(LONG value, double* out, int16_t decimals) override;      // view
    HRESULT ToDisplayUnitsD(double value, double* out, int16_t decimals) override;   // view
    HRESULT FromDisplayUnits(double value, LONG* out) override;                      // view
    HRESULT FromDisplayUnitsD(double value, double* out, int16_t decimals) override; // view
    HRESULT GetOrientation(int16_t* orientation) override;
    HRESULT GetPageSize(LONG* width, LONG* height) override;
    HRESULT ClientToDoc(LONG* x, LONG* y) override;                                                           // view
    HRESULT DocToClient(LONG* x, LONG* y) override;                                                           // view
    HRESULT GetViewWindow(plat::Window** out) override;                                                       // view
    HRESULT GetFrameWindow(plat::Window** out) override;                                                      // view
    HRESULT GetPageRect(plat::Rect* out) override;                                                            // view
    HRESULT PrepareZoomDC(plat::DeviceContext* dc, DCState* saved) override;                                  // view
    HRESULT RestoreZoomDC(plat::DeviceContext* dc, const DCState* saved) override;                            // view
    HRESULT PrepareDeviceDC(plat::DeviceContext* attribDC, DCState* saved, plat::DeviceContext* dc) override; // view
    HRESULT RestoreDeviceDC(plat::DeviceContext* dc, const DCState* saved) override;                          // view
    HRESULT PreparePrinterDC(plat::DeviceContext* dc, DCState* saved) override;                               // view
    HRESULT RestorePrinterDC(plat::DeviceContext* dc, const DCState* saved) override;                         // view
    HRESULT Reserved24(LONG a, LONG b, LONG c, LONG d, LONG e) override;
    BOOL GetQuickView() override;
    BOOL GetMeasureLine() override;
    BOOL GetQuickEdit() override;
    BOOL GetFillOutMode() override;
    BOOL GetShowBackground() override;
    HRESULT GetFocusField(LONG* objectId, LONG* second) override;
    HRESULT SetFocusField(LONG objectId, LONG second) override;
    BOOL GetHighlightFillAreas() override;
    HRESULT GetHighlightColor(COLORREF* out) override;
    HRESULT GetEditWindow(plat::HWND* out) override;
    HRESULT SetEditWindow(plat::HWND window) override;
    HRESULT GetFieldText(IUnknown* object, LONG record, char** text) override;
    HRESULT SetFieldText(IUnknown* object, LONG record, const char* text) override;
    HRESULT GetDBComponent(IDBStructure** out) override;
    HRESULT GetDBRecordSet(IDBRecordSet** out) override;
    HRESULT UpdateRepeatCounts() override;
    CVlxObjectBase* FindObject(LONG objectId, LONG subId) override;
    HRESULT GetAuxList3(VlxPtrList** out) override;
    HRESULT GetCurrentPage(LONG* index) override;
    HRESULT SetCurrentPage(LONG index) override;
    HRESULT GetCurrentLayerNo(LONG* out) override;
    HRESULT SetCurrentLayerNo(LONG number) override;
    HRESULT CreateFormulaComponent() override;
    IDispatch* GetFormulaDispatch() override;
    HRESULT GetAutoFillList(VlxAutoFillList** out) override;
    HRESULT AddAutoFill(CAutoFillBase* item) override;
    HRESULT RemoveAutoFill(LONG id) override;
    HRESULT DoZoomDialog() override; // view
    CAutoFillBase* FindAutoFill(LONG id) override;
    HRESULT ApplyAutoFill(IObjComponent* field, const char* value, LONG autoFillId) override;
    HRESULT NextFillField() override;
    HRESULT PrevFillField() override;
    HRESULT SetCurrentRepeat(LONG index) override;
    LONG GetCurrentRepeat() override;
    CVlxPageBase* GetCurrentPageObject() override;
    IUnknown* GetPaletteImage() override;
    plat::HPALETTE GetPalette() override;
    const char* GetDocString1() override;
    const char* GetDocString2() override;
    const char* GetDocString3() override;
    const char* GetDocString4() override;
    const char* GetDocString5() override;
    HRESULT FormatNumberText(std::string* text, const NumberFormat* format) override;
    const char* GetTemplateLocation() override;
    HRESULT SetTemplateLocation(const char* folder) override;
    HRESULT ImportTemplates() override;
    HRESULT ExportTemplates() override;
    HRESULT SelectPaletteImage() override;
    HRESULT SetImageComponent(IUnknown* component) override;
    IUnknown* GetImageComponent() override;
    HRESULT GetDocBackground(BackgroundBlock* out) override;
    HRESULT AddMissingAddIn(GUID id, const char* name) override;
    HRESULT ReportMissingAddIns(plat::HWND owner) override;
    HRESULT FillHighlightRect(plat::DeviceContext* dc, const plat::Rect* objectRect, int left, int top, int right,
                              int bottom, const plat::Rect* clip) override;
    HRESULT SnapToGrid(LONG* x, LONG* y) override;                                  // view
    HRESULT SnapToGuideX(LONG* x) override;                                         // view
    HRESULT SnapToGuideY(LONG* y) override;                                         // view
    HRESULT ConstrainAngle(LONG* x, LONG* y, UINT step, LONG x0, LONG y0) override; // view
    HRESULT SnapPoint(LONG* x, LONG* y) override;                                   // view
    HRESULT LightenColor(COLORREF* colour) override;
    HRESULT GetFillAreaColor(COLORREF* colour) override;
    HRESULT GetShadowColor(COLORREF* out) override;
    HRESULT GetGuides(LONG** hList, LONG* hCount, LONG** vList, LONG* vCount) override; // view
    LONG FindGuide(LONG position, BOOL vertical) override;                              // view
    HRESULT CreateNotepadComponent() override;
    IDispatch* GetNotepadDispatch() override;
    LONG GetFileDBOffset(const char* path) override;
    LONG GetFileVersion(const char* path) override;
    HRESULT GetFieldBinary(IUnknown* object, LONG record, void** data, LONG* size) override;
    HRESULT SetFieldBinary(IUnknown* object, LONG record, const void* data, LONG size) override;
    HRESULT SetPageFactory(VlxPageFactory factory) override;
    // The page factory documents use until a host registers its own.
    static VlxPageFactory StandardPageFactory();
    HRESULT SetLayerFactory(VlxLayerFactory factory) override;
    HRESULT SetObjectFactory(VlxObjectFactory factory) override;
    HRESULT SetOleItemFactory(VlxOleItemFactory factory) override;
    HRESULT CreatePage(CVlxPageBase** out) override;
    HRESULT CreateLayer(CVlxLayerBase** out) override;
    HRESULT CreateObjectWithId(CVlxObjectBase** out, LONG kind) override;
    HRESULT CreateObject(CVlxObjectBase** out, LONG kind) override;
    HRESULT CreateOleItem(CYmrCntrItem** out, COleDocument* hostDocument) override;
    HRESULT GetPassword(PasswordRecord* out, BOOL second) override;
    HRESULT SetPassword(const PasswordRecord* in, BOOL second) override;
    HRESULT GetDocSetup(void* out64) override;
    HRESULT SetDocSetup(const void* in64) override;
    HRESULT ClearDocument() override;
    HRESULT Serialize(plat::Archive* archive) override;
    HRESULT GetNextObjectId(LONG* out) override;
    HRESULT GetPageList(VlxPageList** out) override;
    HRESULT GetAuxList1(VlxPtrList** out) override;
    HRESULT GetAuxList2(VlxPtrList** out) override;
    LONG GetDocVersion() override;
    HRESULT GetHeaderVersion(LONG* out) override;
    HRESULT GetLayerList(VlxLayerList** out, LONG page) override;
    HRESULT GetCurrentLayer(CVlxLayerBase** out, LONG page) override;
    HRESULT GetCurrentLayerIndex(LONG* out, LONG page) override;
    HRESULT SetWorkingMode(int16_t mode) override;
    HRESULT SetGridSettings(double spacingX, double spacingY, BOOL snapX, BOOL snapY, COLORREF colour,
                            BOOL visible) override;              // view
    HRESULT SetZoom(int16_t fitMode, double zoom) override;      // view
    HRESULT GetPagePixelSize(int16_t* cx, int16_t* cy) override; // view
    HRESULT GetPageOrigin(int16_t* x, int16_t* y) override;      // view
    HRESULT SetUnit(int16_t unit) override;                      // view
    HRESULT SetOrientation(int16_t orientation) override;
    HRESULT SetPageSize(LONG width, LONG height) override;
    HRESULT GetPaperCode(LONG* out) override;
    HRESULT SetPaperCode(LONG code) override;
    HRESULT UpdatePrinterMargins(plat::HDC printerDC) override;
    HRESULT GetPrinterMargins(LONG* left, LONG* top, LONG* right, LONG* bottom) override;
    HRESULT UpdatePrintScale(plat::HDC printerDC) override;
    HRESULT GetPrintScale(double* out) override;
    HRESULT DoPageSetupDialog() override;
    HRESULT DrawDesk(plat::DeviceContext* dc, const plat::Rect* clip) override;
    HRESULT SetViewWindow(plat::Window* window) override;  // view
    HRESULT SetFrameWindow(plat::Window* window) override; // view
    HRESULT DrawPageBackground(plat::DeviceContext* dc, const plat::Rect* clip) override;
    HRESULT DrawPageBorder(plat::DeviceContext* dc, const plat::Rect* clip) override;
    HRESULT DrawPrinterMargins(plat::DeviceContext* dc, const plat::Rect* clip) override;
    HRESULT PrepareViewDC(plat::DeviceContext* dc, DCState* saved) override;        // view
    HRESULT RestoreViewDC(plat::DeviceContext* dc, const DCState* saved) override;  // view
    HRESULT PreparePrintDC(plat::DeviceContext* dc, DCState* saved) override;       // view
    HRESULT RestorePrintDC(plat::DeviceContext* dc, const DCState* saved) override; // view
    HRESULT DoPrintTuneDialog() override;
    HRESULT SetQuickView(BOOL on) override;
    HRESULT SetMeasureLine(BOOL on) override;
    HRESULT SetQuickEdit(BOOL on) override;
    HRESULT SetShowMargins(BOOL on) override;
    HRESULT SetShowBackground(BOOL on) override;
    BOOL GetShowMargins() override;
    HRESULT SetFillOutMode(BOOL on) override;
    HRESULT SetHighlightFillAreas(BOOL on) override;
    HRESULT SetHighlightColor(COLORREF colour) override;
    HRESULT GetOleItemList(VlxOleItemList** out) override;
    HRESULT SetOleItemList(VlxOleItemList* list) override;
    HRESULT EnsureEditVisible() override;
    HRESULT UpdateScrollBars(BOOL resetPos) override;       // view
    HRESULT ZoomAt(double factor, LONG x, LONG y) override; // view
    HRESULT DrawPage(plat::DeviceContext* dc, const plat::Rect* clip) override;
    HRESULT PrintPage(plat::DeviceContext* dc, LONG page) override;
    HRESULT ChooseHighlightColor() override;
    HRESULT CreateDatabase() override;
    HRESULT SetPaletteImage(IUnknown* image) override;
    HRESULT SetPalette(plat::HPALETTE palette) override;
    HRESULT SetDocString1(const char* text) override;
    HRESULT SetDocString2(const char* text) override;
    HRESULT SetDocString3(const char* text) override;
    HRESULT SetDocString4(const char* text) override;
    HRESULT SetDocString5(const char* text) override;
    HRESULT SetDocBackground(const BackgroundBlock* in) override;
    HRESULT PrintPageBackground(plat::DeviceContext* dc, LONG page) override;
    BOOL CheckFormFile(const char* path, BOOL report) override;
    BOOL CheckFormBuffer(const void* data, LONG size, BOOL report) override;
    HRESULT ScramblePassword(char* password14, const void* key) override;
    HRESULT AddGuide(LONG position, BOOL vertical) override; // view
    HRESULT DeleteGuide(LONG index, BOOL vertical) override; // view
    LONG GetGuideSnapDistance() override;                    // view
    HRESULT SetGuideSnapDistance(LONG distance) override;    // view
    HRESULT Reserved179() override;
    HRESULT Reserved180() override;
    BOOL CheckPassword(const char* path, BOOL second, plat::HWND owner) override;
    BOOL ReadFilePassword(const char* path, PasswordRecord* out) override;
    HRESULT GetPrintTune(LONG* x, LONG* y, LONG* zoom) override;
    HRESULT SetPrintTune(LONG x, LONG y, LONG zoom) override;
    HRESULT SetShrinkToFit(BOOL on) override;
    BOOL GetShrinkToFit() override;
    HRESULT Reserved187() override;
    HRESULT Reserved188() override;
    HRESULT Reserved189() override;
    HRESULT SaveAsVersion25(const char* source, const char* target) override;
    HRESULT Reserved191() override;
    HRESULT Reserved192() override;
    void NoteObjectBoundsChanged() override { ++m_objectBoundsEpoch; }

    // ---- IErrorSource: why the last load, header read or file check failed ----
    HRESULT GetLastErrorInfo(char** message, int64_t* offset) override;

    // ---- ITableColumnHeaders: the header text above a table column ----
    HRESULT GetColumnHeader(LONG table, LONG field, std::string* text) override;

    // ---- used by the file code and the tests ----
    // Creates the drawing-object component of the kind and joins it to the proxy.
    BOOL CreateObjectComponent(CVlxObjectBase* proxy, LONG kind);
    FormDocumentState& State() { return m_state; }
    const MissingAddInList::List& MissingAddIns() const { return m_missingAddIns.Listed(); }

private:
    ~CVlxFileComponent() override;
    void* FindInterface(REFIID iid) override;

    // The document's own interface pointer, for the factories' document argument.
    IUnknown* SelfUnknown() { return static_cast<IFileComponent*>(this); }
    // The page that page-indexed slots address: the given one, else the current page; null
    // without pages.
    CVlxPageBase* PageOrCurrent(LONG page) const;
    HRESULT SetDocString(int index, const char* text);
    // The header of another file, read into a value of its own so that the open
    // document's setup, grid, guides and passwords stay as they are; nullopt (and the last
    // error says why) when the file cannot be opened or its header cannot be read.
    std::optional<FormFileHeader> ReadFileHeader(const char* path);
    // Reads a form file in place of the document's form; a failure throws and leaves the
    // document's form as it was.
    void LoadReplacingForm(plat::Archive& archive);
    // Records the outcome of a file check as the last error; true when the bytes passed.
    bool NoteCheck(const FormFileCheckResult& result);
    // The owner for the document's messages: the frame window, else the view window.
    plat::HWND MessageOwner() const;
    // NextFillField and PrevFillField.
    HRESULT MoveFillField(bool forward);
    // Stores an auto-filled text in a field at the record and runs the formulas that use
    // the field; false when the text could not be stored.
    bool WriteAutoFilled(IObjComponent* field, LONG record, const char* text);

    FormDocumentState m_state;
    // Counts the changes of its objects' bounds, which layers' kept bounds are made for.
    uint64_t m_objectBoundsEpoch = 0;
    // The drawing-object components' factories, kept for the many objects of a load.
    ClassFactoryCache m_objectFactories;
    FormAutoFills m_autoFills{m_state};
    FormPasswords m_passwords{m_state};

    // Per-document options and fill-in state.
    BOOL m_showMargins = TRUE;
    BOOL m_fillOutMode = FALSE;
    LONG m_focusField[2] = {0, 0};
    plat::HWND m_editWindow = nullptr;
    VlxOleItemList* m_oleItemList = nullptr;
    DocumentPalette m_palette;
    LONG m_currentRepeat = 0;

    plat::ComPtr<IUnknown> m_utilityComponent;
    plat::ComPtr<IDBStructure> m_dbStructure;
    plat::ComPtr<IDBRecordSet> m_dbRecordSet;
    plat::DispatchDriver m_formula;
    plat::DispatchDriver m_notepad;
    MissingAddInList m_missingAddIns;

    // The view: the windows the document is shown in and the zoom mapping of the page
    // inside the view window (kept by the view slots).
    plat::Window* m_viewWindow = nullptr;
    plat::Window* m_frameWindow = nullptr;
    ZoomMapping m_zoom{m_state};
    KeptScrollPosition m_scrollPosition;

    plat::com::LastError m_lastError;
    TemplateImportExport m_templates{m_lastError};
};
