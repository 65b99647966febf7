#pragma once
// The form document interface: the only way into a form document held by the component
// "Binderly.VlxFileComponent". Callers bind to it by position, so the order of the
// methods below is the contract; the reserved slots hold their places and always fail.
//
// Unless a comment says otherwise a method returns S_OK or E_FAIL; a required null
// out-pointer gives E_FAIL, optional ones are filled only when given. Interface pointers
// handed out carry no added reference. Strings are UTF-8, zero-terminated.

#include "common/api/BackgroundBlock.h"
#include "common/api/VlxLists.h"
#include "document/api/DCState.h"
#include "document/api/FormRecords.h"
#include "platform/com/ComBase.h"
#include "platform/gdi/Geometry.h"
#include "platform/ui/Handles.h"

#include <string>
#include <vector>

struct IDispatch;
struct IDBStructure;
struct IDBRecordSet;
struct IObjComponent;

// Host classes the document creates through factories and hands around by pointer.
class CVlxPageBase;
class CVlxLayerBase;
class CVlxObjectBase;
class CYmrCntrItem;
class COleDocument;
class CAutoFillBase;

// A text field's number format (336 bytes), defined with the text objects.
struct NumberFormat;

namespace plat {
class Archive;
class DeviceContext;
class GdiContext;
class Palette;
class Window;
using HDC = GdiContext*;
using HPALETTE = Palette*;
} // namespace plat

// {F8708261-6213-11D3-9239-0080C846FE20}
inline const IID IID_IFileComponent = GuidFromString("{F8708261-6213-11D3-9239-0080C846FE20}");
// {8E13A22F-61E6-11D3-9239-0080C846FE20}
inline const CLSID CLSID_VlxFileComponent = GuidFromString("{8E13A22F-61E6-11D3-9239-0080C846FE20}");
inline constexpr const char* ProgId_VlxFileComponent = "Binderly.VlxFileComponent";

// The host document's OLE container items; the host owns list and items.
using VlxOleItemList = std::vector<CYmrCntrItem*>;

// Factories a host registers for the whole process (the last registration holds). The
// document argument points at the document's own interface pointer; a factory that keeps
// the document adds its own reference.
using VlxPageFactory = CVlxPageBase* (*)(IUnknown** document);
using VlxLayerFactory = CVlxLayerBase* (*)(IUnknown** document);
using VlxObjectFactory = CVlxObjectBase* (*)(IUnknown** document, LONG kind);
using VlxOleItemFactory = CYmrCntrItem* (*)(COleDocument* hostDocument);

struct IFileComponent : IUnknown {
    // 3..23: mode, grid, zoom, units, page geometry, windows, device-context mapping.
    virtual HRESULT GetWorkingMode(int16_t* mode) = 0;
    virtual HRESULT GetGridSettings(double* spacingX, double* spacingY, BOOL* snapX, BOOL* snapY, COLORREF* colour,
                                    BOOL* visible) = 0;
    virtual HRESULT GetZoom(int16_t* fitMode, double* zoom, double* unitsPerPixel) = 0;
    virtual HRESULT GetUnit(int16_t* unit) = 0;
    virtual HRESULT ToDisplayUnits(LONG value, double* out, int16_t decimals) = 0;
    virtual HRESULT ToDisplayUnitsD(double value, double* out, int16_t decimals) = 0;
    virtual HRESULT FromDisplayUnits(double value, LONG* out) = 0;
    virtual HRESULT FromDisplayUnitsD(double value, double* out, int16_t decimals) = 0;
    virtual HRESULT GetOrientation(int16_t* orientation) = 0;
    virtual HRESULT GetPageSize(LONG* width, LONG* height) = 0;
    virtual HRESULT ClientToDoc(LONG* x, LONG* y) = 0;
    virtual HRESULT DocToClient(LONG* x, LONG* y) = 0;
    virtual HRESULT GetViewWindow(plat::Window** out) = 0;
    virtual HRESULT GetFrameWindow(plat::Window** out) = 0;
    virtual HRESULT GetPageRect(plat::Rect* out) = 0;
    virtual HRESULT PrepareZoomDC(plat::DeviceContext* dc, DCState* saved) = 0;
    virtual HRESULT RestoreZoomDC(plat::DeviceContext* dc, const DCState* saved) = 0;
    virtual HRESULT PrepareDeviceDC(plat::DeviceContext* attribDC, DCState* saved, plat::DeviceContext* dc) = 0;
    virtual HRESULT RestoreDeviceDC(plat::DeviceContext* dc, const DCState* saved) = 0;
    virtual HRESULT PreparePrinterDC(plat::DeviceContext* dc, DCState* saved) = 0;
    virtual HRESULT RestorePrinterDC(plat::DeviceContext* dc, const DCState* saved) = 0;
    // 24: ignores its arguments; S_OK.
    virtual HRESULT Reserved24(LONG a, LONG b, LONG c, LONG d, LONG e) = 0;
    // 25..35: viewing options and the fill-in focus.
    virtual BOOL GetQuickView() = 0;
    virtual BOOL GetMeasureLine() = 0;
    virtual BOOL GetQuickEdit() = 0;
    virtual BOOL GetFillOutMode() = 0;
    virtual BOOL GetShowBackground() = 0;
    virtual HRESULT GetFocusField(LONG* objectId, LONG* second) = 0;
    virtual HRESULT SetFocusField(LONG objectId, LONG second) = 0;
    virtual BOOL GetHighlightFillAreas() = 0;
    virtual HRESULT GetHighlightColor(COLORREF* out) = 0;
    virtual HRESULT GetEditWindow(plat::HWND* out) = 0;
    virtual HRESULT SetEditWindow(plat::HWND window) = 0;
    // 36..42: field values and objects.
    virtual HRESULT GetFieldText(IUnknown* object, LONG record, char** text) = 0;
    virtual HRESULT SetFieldText(IUnknown* object, LONG record, const char* text) = 0;
    virtual HRESULT GetDBComponent(IDBStructure** out) = 0;
    virtual HRESULT GetDBRecordSet(IDBRecordSet** out) = 0;
    virtual HRESULT UpdateRepeatCounts() = 0;
    virtual CVlxObjectBase* FindObject(LONG objectId, LONG subId) = 0;
    virtual HRESULT GetAuxList3(VlxPtrList** out) = 0;
    // 43..46: the host's current page and layer number.
    virtual HRESULT GetCurrentPage(LONG* index) = 0;
    virtual HRESULT SetCurrentPage(LONG index) = 0;
    virtual HRESULT GetCurrentLayerNo(LONG* out) = 0;
    virtual HRESULT SetCurrentLayerNo(LONG number) = 0;
    // 47..59: formulas, auto-fill, zoom dialog, repeats.
    virtual HRESULT CreateFormulaComponent() = 0;
    virtual IDispatch* GetFormulaDispatch() = 0;
    virtual HRESULT GetAutoFillList(VlxAutoFillList** out) = 0;
    virtual HRESULT AddAutoFill(CAutoFillBase* item) = 0;
    virtual HRESULT RemoveAutoFill(LONG id) = 0;
    virtual HRESULT DoZoomDialog() = 0;
    virtual CAutoFillBase* FindAutoFill(LONG id) = 0;
    virtual HRESULT ApplyAutoFill(IObjComponent* field, const char* value, LONG autoFillId) = 0;
    virtual HRESULT NextFillField() = 0;
    virtual HRESULT PrevFillField() = 0;
    virtual HRESULT SetCurrentRepeat(LONG index) = 0;
    virtual LONG GetCurrentRepeat() = 0;
    virtual CVlxPageBase* GetCurrentPageObject() = 0;
    // 60..78: palette, document strings, templates, background, add-ins.
    virtual IUnknown* GetPaletteImage() = 0;
    virtual plat::HPALETTE GetPalette() = 0;
    virtual const char* GetDocString1() = 0;
    virtual const char* GetDocString2() = 0;
    virtual const char* GetDocString3() = 0;
    virtual const char* GetDocString4() = 0;
    virtual const char* GetDocString5() = 0;
    virtual HRESULT FormatNumberText(std::string* text, const NumberFormat* format) = 0;
    virtual const char* GetTemplateLocation() = 0;
    virtual HRESULT SetTemplateLocation(const char* folder) = 0;
    virtual HRESULT ImportTemplates() = 0;
    virtual HRESULT ExportTemplates() = 0;
    virtual HRESULT SelectPaletteImage() = 0;
    // The document's utility component (pickers and pattern filling), despite the name.
    virtual HRESULT SetImageComponent(IUnknown* component) = 0;
    virtual IUnknown* GetImageComponent() = 0;
    virtual HRESULT GetDocBackground(BackgroundBlock* out) = 0;
    virtual HRESULT AddMissingAddIn(GUID id, const char* name) = 0;
    virtual HRESULT ReportMissingAddIns(plat::HWND owner) = 0;
    virtual HRESULT FillHighlightRect(plat::DeviceContext* dc, const plat::Rect* objectRect, int left, int top,
                                      int right, int bottom, const plat::Rect* clip) = 0;
    // 79..88: snapping, colours, guides.
    virtual HRESULT SnapToGrid(LONG* x, LONG* y) = 0;
    virtual HRESULT SnapToGuideX(LONG* x) = 0;
    virtual HRESULT SnapToGuideY(LONG* y) = 0;
    virtual HRESULT ConstrainAngle(LONG* x, LONG* y, UINT step, LONG x0, LONG y0) = 0;
    virtual HRESULT SnapPoint(LONG* x, LONG* y) = 0;
    virtual HRESULT LightenColor(COLORREF* colour) = 0;
    virtual HRESULT GetFillAreaColor(COLORREF* colour) = 0;
    virtual HRESULT GetShadowColor(COLORREF* out) = 0;
    virtual HRESULT GetGuides(LONG** hList, LONG* hCount, LONG** vList, LONG* vCount) = 0;
    virtual LONG FindGuide(LONG position, BOOL vertical) = 0;
    // 89..94: the XML binding, other files, binary field values.
    virtual HRESULT CreateNotepadComponent() = 0;
    virtual IDispatch* GetNotepadDispatch() = 0;
    virtual LONG GetFileDBOffset(const char* path) = 0;
    virtual LONG GetFileVersion(const char* path) = 0;
    virtual HRESULT GetFieldBinary(IUnknown* object, LONG record, void** data, LONG* size) = 0;
    virtual HRESULT SetFieldBinary(IUnknown* object, LONG record, const void* data, LONG size) = 0;
    // 95..103: factories and creation.
    virtual HRESULT SetPageFactory(VlxPageFactory factory) = 0;
    virtual HRESULT SetLayerFactory(VlxLayerFactory factory) = 0;
    virtual HRESULT SetObjectFactory(VlxObjectFactory factory) = 0;
    virtual HRESULT SetOleItemFactory(VlxOleItemFactory factory) = 0;
    virtual HRESULT CreatePage(CVlxPageBase** out) = 0;
    virtual HRESULT CreateLayer(CVlxLayerBase** out) = 0;
    virtual HRESULT CreateObjectWithId(CVlxObjectBase** out, LONG kind) = 0;
    virtual HRESULT CreateObject(CVlxObjectBase** out, LONG kind) = 0;
    virtual HRESULT CreateOleItem(CYmrCntrItem** out, COleDocument* hostDocument) = 0;
    // 104..118: passwords, setup, the document itself, lists, versions, layers.
    virtual HRESULT GetPassword(PasswordRecord* out, BOOL second) = 0;
    virtual HRESULT SetPassword(const PasswordRecord* in, BOOL second) = 0;
    virtual HRESULT GetDocSetup(void* out64) = 0;
    virtual HRESULT SetDocSetup(const void* in64) = 0;
    virtual HRESULT ClearDocument() = 0;
    virtual HRESULT Serialize(plat::Archive* archive) = 0;
    virtual HRESULT GetNextObjectId(LONG* out) = 0;
    virtual HRESULT GetPageList(VlxPageList** out) = 0;
    virtual HRESULT GetAuxList1(VlxPtrList** out) = 0;
    virtual HRESULT GetAuxList2(VlxPtrList** out) = 0;
    virtual LONG GetDocVersion() = 0;
    virtual HRESULT GetHeaderVersion(LONG* out) = 0;
    // A page index outside the page list means the current page.
    virtual HRESULT GetLayerList(VlxLayerList** out, LONG page) = 0;
    virtual HRESULT GetCurrentLayer(CVlxLayerBase** out, LONG page) = 0;
    virtual HRESULT GetCurrentLayerIndex(LONG* out, LONG page) = 0;
    // 119..133: setters of mode, grid, zoom, unit and page; printer support.
    virtual HRESULT SetWorkingMode(int16_t mode) = 0;
    virtual HRESULT SetGridSettings(double spacingX, double spacingY, BOOL snapX, BOOL snapY, COLORREF colour,
                                    BOOL visible) = 0;
    virtual HRESULT SetZoom(int16_t fitMode, double zoom) = 0;
    virtual HRESULT GetPagePixelSize(int16_t* cx, int16_t* cy) = 0;
    virtual HRESULT GetPageOrigin(int16_t* x, int16_t* y) = 0;
    virtual HRESULT SetUnit(int16_t unit) = 0;
    virtual HRESULT SetOrientation(int16_t orientation) = 0;
    virtual HRESULT SetPageSize(LONG width, LONG height) = 0;
    virtual HRESULT GetPaperCode(LONG* out) = 0;
    virtual HRESULT SetPaperCode(LONG code) = 0;
    virtual HRESULT UpdatePrinterMargins(plat::HDC printerDC) = 0;
    virtual HRESULT GetPrinterMargins(LONG* left, LONG* top, LONG* right, LONG* bottom) = 0;
    virtual HRESULT UpdatePrintScale(plat::HDC printerDC) = 0;
    virtual HRESULT GetPrintScale(double* out) = 0;
    virtual HRESULT DoPageSetupDialog() = 0;
    // 134..144: painting and windows.
    virtual HRESULT DrawDesk(plat::DeviceContext* dc, const plat::Rect* clip) = 0;
    virtual HRESULT SetViewWindow(plat::Window* window) = 0;
    virtual HRESULT SetFrameWindow(plat::Window* window) = 0;
    virtual HRESULT DrawPageBackground(plat::DeviceContext* dc, const plat::Rect* clip) = 0;
    virtual HRESULT DrawPageBorder(plat::DeviceContext* dc, const plat::Rect* clip) = 0;
    virtual HRESULT DrawPrinterMargins(plat::DeviceContext* dc, const plat::Rect* clip) = 0;
    virtual HRESULT PrepareViewDC(plat::DeviceContext* dc, DCState* saved) = 0;
    virtual HRESULT RestoreViewDC(plat::DeviceContext* dc, const DCState* saved) = 0;
    virtual HRESULT PreparePrintDC(plat::DeviceContext* dc, DCState* saved) = 0;
    virtual HRESULT RestorePrintDC(plat::DeviceContext* dc, const DCState* saved) = 0;
    virtual HRESULT DoPrintTuneDialog() = 0;
    // 145..155: option setters, OLE item list.
    virtual HRESULT SetQuickView(BOOL on) = 0;
    virtual HRESULT SetMeasureLine(BOOL on) = 0;
    virtual HRESULT SetQuickEdit(BOOL on) = 0;
    virtual HRESULT SetShowMargins(BOOL on) = 0;
    virtual HRESULT SetShowBackground(BOOL on) = 0;
    virtual BOOL GetShowMargins() = 0;
    virtual HRESULT SetFillOutMode(BOOL on) = 0;
    virtual HRESULT SetHighlightFillAreas(BOOL on) = 0;
    virtual HRESULT SetHighlightColor(COLORREF colour) = 0;
    virtual HRESULT GetOleItemList(VlxOleItemList** out) = 0;
    virtual HRESULT SetOleItemList(VlxOleItemList* list) = 0;
    // 156..171: view upkeep, page painting, database, palette, strings, background.
    virtual HRESULT EnsureEditVisible() = 0;
    virtual HRESULT UpdateScrollBars(BOOL resetPos) = 0;
    virtual HRESULT ZoomAt(double factor, LONG x, LONG y) = 0;
    virtual HRESULT DrawPage(plat::DeviceContext* dc, const plat::Rect* clip) = 0;
    virtual HRESULT PrintPage(plat::DeviceContext* dc, LONG page) = 0;
    virtual HRESULT ChooseHighlightColor() = 0;
    virtual HRESULT CreateDatabase() = 0;
    virtual HRESULT SetPaletteImage(IUnknown* image) = 0;
    virtual HRESULT SetPalette(plat::HPALETTE palette) = 0;
    virtual HRESULT SetDocString1(const char* text) = 0;
    virtual HRESULT SetDocString2(const char* text) = 0;
    virtual HRESULT SetDocString3(const char* text) = 0;
    virtual HRESULT SetDocString4(const char* text) = 0;
    virtual HRESULT SetDocString5(const char* text) = 0;
    virtual HRESULT SetDocBackground(const BackgroundBlock* in) = 0;
    virtual HRESULT PrintPageBackground(plat::DeviceContext* dc, LONG page) = 0;
    // 172..178: file checks, password scramble, guides.
    virtual BOOL CheckFormFile(const char* path, BOOL report) = 0;
    virtual BOOL CheckFormBuffer(const void* data, LONG size, BOOL report) = 0;
    // XORs the 14 bytes with key bytes 20..33, or with the built-in table without a key.
    virtual HRESULT ScramblePassword(char* password14, const void* key) = 0;
    virtual HRESULT AddGuide(LONG position, BOOL vertical) = 0;
    virtual HRESULT DeleteGuide(LONG index, BOOL vertical) = 0;
    virtual LONG GetGuideSnapDistance() = 0;
    virtual HRESULT SetGuideSnapDistance(LONG distance) = 0;
    // 179..192: reserved places (always E_FAIL), passwords, print tune, release 2.5.
    virtual HRESULT Reserved179() = 0;
    virtual HRESULT Reserved180() = 0;
    virtual BOOL CheckPassword(const char* path, BOOL second, plat::HWND owner) = 0;
    virtual BOOL ReadFilePassword(const char* path, PasswordRecord* out) = 0;
    virtual HRESULT GetPrintTune(LONG* x, LONG* y, LONG* zoom) = 0;
    virtual HRESULT SetPrintTune(LONG x, LONG y, LONG zoom) = 0;
    virtual HRESULT SetShrinkToFit(BOOL on) = 0;
    virtual BOOL GetShrinkToFit() = 0;
    virtual HRESULT Reserved187() = 0;
    virtual HRESULT Reserved188() = 0;
    virtual HRESULT Reserved189() = 0;
    virtual HRESULT SaveAsVersion25(const char* source, const char* target) = 0;
    virtual HRESULT Reserved191() = 0;
    virtual HRESULT Reserved192() = 0;
    // Beyond the numbered slots: an object of this document changed what bounds its
    // drawing (its rectangle, points, line width, shadow, kind, document or layer), so
    // bounds kept for culling paints are stale.
    virtual void NoteObjectBoundsChanged() = 0;
};
