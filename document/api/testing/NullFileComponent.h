#pragma once
// A form document that answers nothing: every IFileComponent slot fails or answers 0.
// Tests derive from it and answer the few slots the objects under test call.
// Follows document/IFileComponent.h slot by slot: update both together.

#include "document/api/IFileComponent.h"
#include "platform/com/Object.h"

// The override keyword on the slots makes the compiler reject one whose signature no longer
// matches the interface, so a changed parameter list shows up here at build time. A derived double
// that remembers something, such as a current page, must bring its own field and override both
// setter and getter, because nothing here links the two.
class NullFileComponent : public plat::com::ObjectBase, public IFileComponent {
public:
    VLX_IUNKNOWN_METHODS

    HRESULT GetWorkingMode(int16_t*) override { return E_NOTIMPL; }
    // Failure is the only thing reported here: none of the six outputs is set or cleared. Code
    // that reads them without testing the result sees its own earlier values, so a local it left
    // uninitialised stays uninitialised.
    HRESULT GetGridSettings(double*, double*, BOOL*, BOOL*, COLORREF*, BOOL*) override { return E_NOTIMPL; }
    HRESULT GetZoom(int16_t*, double*, double*) override { return E_NOTIMPL; }
    HRESULT GetUnit(int16_t*) override { return E_NOTIMPL; }
    // The conversions do not fall back to one-to-one. With an input of 254 and an output variable
    // holding 0.0, the output is still 0.0 after the call, so a test of anything that measures has
    // to override the directions it uses.
    HRESULT ToDisplayUnits(LONG, double*, int16_t) override { return E_NOTIMPL; }
    HRESULT ToDisplayUnitsD(double, double*, int16_t) override { return E_NOTIMPL; }
    HRESULT FromDisplayUnits(double, LONG*) override { return E_NOTIMPL; }
    HRESULT FromDisplayUnitsD(double, double*, int16_t) override { return E_NOTIMPL; }
    HRESULT GetOrientation(int16_t*) override { return E_NOTIMPL; }
    HRESULT GetPageSize(LONG*, LONG*) override { return E_NOTIMPL; }
    // Both coordinates are passed by pointer and stay as they were. A caller that ignores the
    // result therefore goes on with the numbers it passed in, not with zeros.
    HRESULT ClientToDoc(LONG*, LONG*) override { return E_NOTIMPL; }
    HRESULT DocToClient(LONG*, LONG*) override { return E_NOTIMPL; }
    // The pointer is not set to null on failure. A caller that tests the pointer rather than the
    // HRESULT must have initialised it to nullptr beforehand.
    HRESULT GetViewWindow(plat::Window**) override { return E_NOTIMPL; }
    HRESULT GetFrameWindow(plat::Window**) override { return E_NOTIMPL; }
    HRESULT GetPageRect(plat::Rect*) override { return E_NOTIMPL; }
    // The DCState is left unfilled, so there is no saved state to hand to the matching Restore
    // slot. A double that makes a Prepare slot succeed normally needs its Restore partner too,
    // since the two share that record.
    HRESULT PrepareZoomDC(plat::DeviceContext*, DCState*) override { return E_NOTIMPL; }
    HRESULT RestoreZoomDC(plat::DeviceContext*, const DCState*) override { return E_NOTIMPL; }
    HRESULT PrepareDeviceDC(plat::DeviceContext*, DCState*, plat::DeviceContext*) override { return E_NOTIMPL; }
    HRESULT RestoreDeviceDC(plat::DeviceContext*, const DCState*) override { return E_NOTIMPL; }
    HRESULT PreparePrinterDC(plat::DeviceContext*, DCState*) override { return E_NOTIMPL; }
    HRESULT RestorePrinterDC(plat::DeviceContext*, const DCState*) override { return E_NOTIMPL; }
    HRESULT Reserved24(LONG, LONG, LONG, LONG, LONG) override { return E_NOTIMPL; }
    // A BOOL slot has no way to report failure: 0 reads as FALSE, exactly like a document with the
    // setting off. Do not pass such an answer to SUCCEEDED, where 0 would count as S_OK.
    BOOL GetQuickView() override { return 0; }
    BOOL GetMeasureLine() override { return 0; }
    BOOL GetQuickEdit() override { return 0; }
    BOOL GetFillOutMode() override { return 0; }
    BOOL GetShowBackground() override { return 0; }
    HRESULT GetFocusField(LONG*, LONG*) override { return E_NOTIMPL; }
    HRESULT SetFocusField(LONG, LONG) override { return E_NOTIMPL; }
    BOOL GetHighlightFillAreas() override { return 0; }
    HRESULT GetHighlightColor(COLORREF*) override { return E_NOTIMPL; }
    HRESULT GetEditWindow(plat::HWND*) override { return E_NOTIMPL; }
    HRESULT SetEditWindow(plat::HWND) override { return E_NOTIMPL; }
    // No text is allocated and the char pointer is not touched. A caller that frees the text
    // whatever the result must start with a null pointer, or it would free a stray address.
    HRESULT GetFieldText(IUnknown*, LONG, char**) override { return E_NOTIMPL; }
    HRESULT SetFieldText(IUnknown*, LONG, const char*) override { return E_NOTIMPL; }
    HRESULT GetDBComponent(IDBStructure**) override { return E_NOTIMPL; }
    HRESULT GetDBRecordSet(IDBRecordSet**) override { return E_NOTIMPL; }
    HRESULT UpdateRepeatCounts() override { return E_NOTIMPL; }
    // The search has no error code to give, so nullptr is its whole answer and callers must test
    // it before using the object.
    CVlxObjectBase* FindObject(LONG, LONG) override { return nullptr; }
    HRESULT GetAuxList3(VlxPtrList**) override { return E_NOTIMPL; }
    HRESULT GetCurrentPage(LONG*) override { return E_NOTIMPL; }
    HRESULT SetCurrentPage(LONG) override { return E_NOTIMPL; }
    HRESULT GetCurrentLayerNo(LONG*) override { return E_NOTIMPL; }
    HRESULT SetCurrentLayerNo(LONG) override { return E_NOTIMPL; }
    // Creation fails and the dispatch getter below answers nullptr, so the two agree. A double
    // that lets creation succeed should override the getter as well, or its caller will find no
    // object after a reported success.
    HRESULT CreateFormulaComponent() override { return E_NOTIMPL; }
    IDispatch* GetFormulaDispatch() override { return nullptr; }
    HRESULT GetAutoFillList(VlxAutoFillList**) override { return E_NOTIMPL; }
    // The definition is neither stored nor deleted. After this failure it still belongs to the
    // caller, and FindAutoFill goes on answering nullptr for its identifier.
    HRESULT AddAutoFill(CAutoFillBase*) override { return E_NOTIMPL; }
    HRESULT RemoveAutoFill(LONG) override { return E_NOTIMPL; }
    HRESULT DoZoomDialog() override { return E_NOTIMPL; }
    CAutoFillBase* FindAutoFill(LONG) override { return nullptr; }
    HRESULT ApplyAutoFill(IObjComponent*, const char*, LONG) override { return E_NOTIMPL; }
    HRESULT NextFillField() override { return E_NOTIMPL; }
    HRESULT PrevFillField() override { return E_NOTIMPL; }
    HRESULT SetCurrentRepeat(LONG) override { return E_NOTIMPL; }
    // Stays 0 whatever was passed to SetCurrentRepeat, which fails without keeping the number.
    LONG GetCurrentRepeat() override { return 0; }
    CVlxPageBase* GetCurrentPageObject() override { return nullptr; }
    IUnknown* GetPaletteImage() override { return nullptr; }
    plat::HPALETTE GetPalette() override { return nullptr; }
    // These answer a null pointer, not an empty string. Building a std::string from it or passing
    // it to strlen is undefined behaviour, so code under test must check first or the double must
    // override the slot.
    const char* GetDocString1() override { return nullptr; }
    const char* GetDocString2() override { return nullptr; }
    const char* GetDocString3() override { return nullptr; }
    const char* GetDocString4() override { return nullptr; }
    const char* GetDocString5() override { return nullptr; }
    // The string keeps the text the caller passed in, so ignoring the failure leaves that text
    // unformatted rather than empty.
    HRESULT FormatNumberText(std::string*, const NumberFormat*) override { return E_NOTIMPL; }
    const char* GetTemplateLocation() override { return nullptr; }
    HRESULT SetTemplateLocation(const char*) override { return E_NOTIMPL; }
    HRESULT ImportTemplates() override { return E_NOTIMPL; }
    HRESULT ExportTemplates() override { return E_NOTIMPL; }
    HRESULT SelectPaletteImage() override { return E_NOTIMPL; }
    HRESULT SetImageComponent(IUnknown*) override { return E_NOTIMPL; }
    IUnknown* GetImageComponent() override { return nullptr; }
    HRESULT GetDocBackground(BackgroundBlock*) override { return E_NOTIMPL; }
    HRESULT AddMissingAddIn(GUID, const char*) override { return E_NOTIMPL; }
    HRESULT ReportMissingAddIns(plat::HWND) override { return E_NOTIMPL; }
    HRESULT FillHighlightRect(plat::DeviceContext*, const plat::Rect*, int, int, int, int, const plat::Rect*) override
    {
        return E_NOTIMPL;
    }
    // The point is not moved, so a caller that ignores the result works with the unsnapped
    // position. The other snapping slots below leave their coordinates alone in the same way.
    HRESULT SnapToGrid(LONG*, LONG*) override { return E_NOTIMPL; }
    HRESULT SnapToGuideX(LONG*) override { return E_NOTIMPL; }
    HRESULT SnapToGuideY(LONG*) override { return E_NOTIMPL; }
    HRESULT ConstrainAngle(LONG*, LONG*, UINT, LONG, LONG) override { return E_NOTIMPL; }
    HRESULT SnapPoint(LONG*, LONG*) override { return E_NOTIMPL; }
    HRESULT LightenColor(COLORREF*) override { return E_NOTIMPL; }
    HRESULT GetFillAreaColor(COLORREF*) override { return E_NOTIMPL; }
    HRESULT GetShadowColor(COLORREF*) override { return E_NOTIMPL; }
    // Neither the two array pointers nor their two counts are written. A caller must not loop over
    // the counts after the failure unless it set them to 0 itself.
    HRESULT GetGuides(LONG**, LONG*, LONG**, LONG*) override { return E_NOTIMPL; }
    // The answer is 0, not -1. Code that takes the result as a position would read it as the first
    // one, so a test that depends on a guide being absent should override this slot.
    LONG FindGuide(LONG, BOOL) override { return 0; }
    HRESULT CreateNotepadComponent() override { return E_NOTIMPL; }
    IDispatch* GetNotepadDispatch() override { return nullptr; }
    // The path is not opened or checked: an existing file and a missing one both give 0 here and
    // in GetFileVersion.
    LONG GetFileDBOffset(const char*) override { return 0; }
    LONG GetFileVersion(const char*) override { return 0; }
    HRESULT GetFieldBinary(IUnknown*, LONG, void**, LONG*) override { return E_NOTIMPL; }
    HRESULT SetFieldBinary(IUnknown*, LONG, const void*, LONG) override { return E_NOTIMPL; }
    // Factories are not remembered, so setting one does not make the Create slots below work.
    // Those fail on their own and leave their out-pointer unwritten.
    HRESULT SetPageFactory(VlxPageFactory) override { return E_NOTIMPL; }
    HRESULT SetLayerFactory(VlxLayerFactory) override { return E_NOTIMPL; }
    HRESULT SetObjectFactory(VlxObjectFactory) override { return E_NOTIMPL; }
    HRESULT SetOleItemFactory(VlxOleItemFactory) override { return E_NOTIMPL; }
    HRESULT CreatePage(CVlxPageBase**) override { return E_NOTIMPL; }
    HRESULT CreateLayer(CVlxLayerBase**) override { return E_NOTIMPL; }
    HRESULT CreateObjectWithId(CVlxObjectBase**, LONG) override { return E_NOTIMPL; }
    HRESULT CreateObject(CVlxObjectBase**, LONG) override { return E_NOTIMPL; }
    HRESULT CreateOleItem(CYmrCntrItem**, COleDocument*) override { return E_NOTIMPL; }
    HRESULT GetPassword(PasswordRecord*, BOOL) override { return E_NOTIMPL; }
    HRESULT SetPassword(const PasswordRecord*, BOOL) override { return E_NOTIMPL; }
    // The block is passed untyped and stays untouched. A caller that reads it after the failure
    // needs to have cleared it first.
    HRESULT GetDocSetup(void*) override { return E_NOTIMPL; }
    HRESULT SetDocSetup(const void*) override { return E_NOTIMPL; }
    HRESULT ClearDocument() override { return E_NOTIMPL; }
    HRESULT Serialize(plat::Archive*) override { return E_NOTIMPL; }
    HRESULT GetNextObjectId(LONG*) override { return E_NOTIMPL; }
    // This is a failure, not an empty list: a pointer that began as null is still null, and
    // looping over it without a check would dereference null.
    HRESULT GetPageList(VlxPageList**) override { return E_NOTIMPL; }
    HRESULT GetAuxList1(VlxPtrList**) override { return E_NOTIMPL; }
    HRESULT GetAuxList2(VlxPtrList**) override { return E_NOTIMPL; }
    LONG GetDocVersion() override { return 0; }
    HRESULT GetHeaderVersion(LONG*) override { return E_NOTIMPL; }
    HRESULT GetLayerList(VlxLayerList**, LONG) override { return E_NOTIMPL; }
    HRESULT GetCurrentLayer(CVlxLayerBase**, LONG) override { return E_NOTIMPL; }
    HRESULT GetCurrentLayerIndex(LONG*, LONG) override { return E_NOTIMPL; }
    HRESULT SetWorkingMode(int16_t) override { return E_NOTIMPL; }
    HRESULT SetGridSettings(double, double, BOOL, BOOL, COLORREF, BOOL) override { return E_NOTIMPL; }
    HRESULT SetZoom(int16_t, double) override { return E_NOTIMPL; }
    HRESULT GetPagePixelSize(int16_t*, int16_t*) override { return E_NOTIMPL; }
    HRESULT GetPageOrigin(int16_t*, int16_t*) override { return E_NOTIMPL; }
    HRESULT SetUnit(int16_t) override { return E_NOTIMPL; }
    HRESULT SetOrientation(int16_t) override { return E_NOTIMPL; }
    HRESULT SetPageSize(LONG, LONG) override { return E_NOTIMPL; }
    HRESULT GetPaperCode(LONG*) override { return E_NOTIMPL; }
    HRESULT SetPaperCode(LONG) override { return E_NOTIMPL; }
    HRESULT UpdatePrinterMargins(plat::HDC) override { return E_NOTIMPL; }
    HRESULT GetPrinterMargins(LONG*, LONG*, LONG*, LONG*) override { return E_NOTIMPL; }
    HRESULT UpdatePrintScale(plat::HDC) override { return E_NOTIMPL; }
    HRESULT GetPrintScale(double*) override { return E_NOTIMPL; }
    HRESULT DoPageSetupDialog() override { return E_NOTIMPL; }
    HRESULT DrawDesk(plat::DeviceContext*, const plat::Rect*) override { return E_NOTIMPL; }
    HRESULT SetViewWindow(plat::Window*) override { return E_NOTIMPL; }
    HRESULT SetFrameWindow(plat::Window*) override { return E_NOTIMPL; }
    HRESULT DrawPageBackground(plat::DeviceContext*, const plat::Rect*) override { return E_NOTIMPL; }
    HRESULT DrawPageBorder(plat::DeviceContext*, const plat::Rect*) override { return E_NOTIMPL; }
    HRESULT DrawPrinterMargins(plat::DeviceContext*, const plat::Rect*) override { return E_NOTIMPL; }
    HRESULT PrepareViewDC(plat::DeviceContext*, DCState*) override { return E_NOTIMPL; }
    HRESULT RestoreViewDC(plat::DeviceContext*, const DCState*) override { return E_NOTIMPL; }
    HRESULT PreparePrintDC(plat::DeviceContext*, DCState*) override { return E_NOTIMPL; }
    HRESULT RestorePrintDC(plat::DeviceContext*, const DCState*) override { return E_NOTIMPL; }
    HRESULT DoPrintTuneDialog() override { return E_NOTIMPL; }
    // The flag is dropped, so GetQuickView still answers 0 after SetQuickView(TRUE). The other
    // on/off setters in this group behave alike.
    HRESULT SetQuickView(BOOL) override { return E_NOTIMPL; }
    HRESULT SetMeasureLine(BOOL) override { return E_NOTIMPL; }
    HRESULT SetQuickEdit(BOOL) override { return E_NOTIMPL; }
    HRESULT SetShowMargins(BOOL) override { return E_NOTIMPL; }
    HRESULT SetShowBackground(BOOL) override { return E_NOTIMPL; }
    BOOL GetShowMargins() override { return 0; }
    HRESULT SetFillOutMode(BOOL) override { return E_NOTIMPL; }
    HRESULT SetHighlightFillAreas(BOOL) override { return E_NOTIMPL; }
    HRESULT SetHighlightColor(COLORREF) override { return E_NOTIMPL; }
    HRESULT GetOleItemList(VlxOleItemList**) override { return E_NOTIMPL; }
    // The list pointer is neither kept nor deleted, so ownership does not change hands.
    HRESULT SetOleItemList(VlxOleItemList*) override { return E_NOTIMPL; }
    HRESULT EnsureEditVisible() override { return E_NOTIMPL; }
    HRESULT UpdateScrollBars(BOOL) override { return E_NOTIMPL; }
    HRESULT ZoomAt(double, LONG, LONG) override { return E_NOTIMPL; }
    HRESULT DrawPage(plat::DeviceContext*, const plat::Rect*) override { return E_NOTIMPL; }
    HRESULT PrintPage(plat::DeviceContext*, LONG) override { return E_NOTIMPL; }
    HRESULT ChooseHighlightColor() override { return E_NOTIMPL; }
    HRESULT CreateDatabase() override { return E_NOTIMPL; }
    HRESULT SetPaletteImage(IUnknown*) override { return E_NOTIMPL; }
    HRESULT SetPalette(plat::HPALETTE) override { return E_NOTIMPL; }
    HRESULT SetDocString1(const char*) override { return E_NOTIMPL; }
    HRESULT SetDocString2(const char*) override { return E_NOTIMPL; }
    HRESULT SetDocString3(const char*) override { return E_NOTIMPL; }
    HRESULT SetDocString4(const char*) override { return E_NOTIMPL; }
    HRESULT SetDocString5(const char*) override { return E_NOTIMPL; }
    HRESULT SetDocBackground(const BackgroundBlock*) override { return E_NOTIMPL; }
    HRESULT PrintPageBackground(plat::DeviceContext*, LONG) override { return E_NOTIMPL; }
    BOOL CheckFormFile(const char*, BOOL) override { return 0; }
    BOOL CheckFormBuffer(const void*, LONG, BOOL) override { return 0; }
    HRESULT ScramblePassword(char*, const void*) override { return E_NOTIMPL; }
    HRESULT AddGuide(LONG, BOOL) override { return E_NOTIMPL; }
    HRESULT DeleteGuide(LONG, BOOL) override { return E_NOTIMPL; }
    LONG GetGuideSnapDistance() override { return 0; }
    HRESULT SetGuideSnapDistance(LONG) override { return E_NOTIMPL; }
    // Reserved slots get a body too: a single pure virtual function left without one would make
    // the class abstract, and no test could create it.
    HRESULT Reserved179() override { return E_NOTIMPL; }
    HRESULT Reserved180() override { return E_NOTIMPL; }
    // Answers 0 for whatever text is passed, without showing a prompt, so code behind a password
    // check needs a double that overrides this.
    BOOL CheckPassword(const char*, BOOL, plat::HWND) override { return 0; }
    BOOL ReadFilePassword(const char*, PasswordRecord*) override { return 0; }
    HRESULT GetPrintTune(LONG*, LONG*, LONG*) override { return E_NOTIMPL; }
    HRESULT SetPrintTune(LONG, LONG, LONG) override { return E_NOTIMPL; }
    HRESULT SetShrinkToFit(BOOL) override { return E_NOTIMPL; }
    BOOL GetShrinkToFit() override { return 0; }
    HRESULT Reserved187() override { return E_NOTIMPL; }
    HRESULT Reserved188() override { return E_NOTIMPL; }
    HRESULT Reserved189() override { return E_NOTIMPL; }
    HRESULT SaveAsVersion25(const char*, const char*) override { return E_NOTIMPL; }
    HRESULT Reserved191() override { return E_NOTIMPL; }
    HRESULT Reserved192() override { return E_NOTIMPL; }
    // With no return value there is no failure to report, so the notification is simply swallowed.
    // A test that wants to count notifications overrides it.
    void NoteObjectBoundsChanged() override {}

protected:
    // A derived double that offers a further interface overrides this, answers its own identifier
    // and passes the others on to this version. Otherwise queries for IUnknown and IFileComponent
    // would start to fail.
    void* FindInterface(REFIID iid) override
    {
        // Both identifiers give the same address, which keeps COM's rule that an object has one
        // IUnknown identity. The cast matters because the result is a void pointer: with two base
        // classes, a bare `this` could point at the ObjectBase part, and the caller would use the
        // wrong function table. The reference count is not changed here.
        if (iid == IID_IUnknown || iid == IID_IFileComponent) return static_cast<IFileComponent*>(this);
        return nullptr;
    }
};
