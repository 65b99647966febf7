#pragma once
// The bar code kind's part of the server object: its parameter record and two texts, kept
// in a rectangle host that lends its rectangle and text format; drawn, stored, filled in
// and exported as a symbol of one of 27 symbologies.

#include "addins/oddments/AddInKindPart.h"
#include "addins/oddments/api/IBarCodeAddIn.h"
#include "addins/oddments/barcode/BarCodeEncoding.h"
#include "addins/oddments/barcode/BarCodeRecord.h"
#include "objects/api/TextFormat.h"
#include "platform/com/ErrorSource.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

struct IObjComponent;
struct IRectStyle;
struct RectData;
struct ITextObject;
class BarCodeSymbol;
class BarCodeFontCache;
class BarCodeBarStamp;
class BarCodeDotStamp;
struct BarCodeDrawRecord;
class CBarCodeFillWnd;
class CBarCodeInputDlg;

class CBarCodeKind : public CAddInKindPart<IBarCodeAddIn> {
public:
    // lastError: the object's record of why its last load failed.
    CBarCodeKind(plat::com::ObjectBase& outer, plat::com::LastError& lastError);
    ~CBarCodeKind();

    HRESULT SetDocument(IUnknown* document) override;
    HRESULT SetHostObject(IUnknown* host) override;
    HRESULT InitNew(LONG x1, LONG y1, LONG x2, LONG y2, plat::HGLOBAL points) override;
    HRESULT Serialize(plat::Archive* ar) override;
    HRESULT Draw(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT DrawShadow(plat::DeviceContext*, const plat::Rect*, LONG, LONG) override { return S_OK; }
    HRESULT CopyFrom(IUnknown* other) override;
    BOOL HitTest(LONG x, LONG y) override;
    HRESULT ApplyPropertyPages(CPropertySheet* sheet) override;
    BOOL OnFillInLButtonDown(LONG x, LONG y, UINT ctrlId) override;
    BOOL IsFillInField() override { return m_params.fillInField ? TRUE : FALSE; }
    BOOL CreateFillInWindow(UINT ctrlId) override;
    HRESULT DrawAt(plat::DeviceContext* dc, const plat::Rect* clip, LONG dx, LONG dy) override;
    HRESULT InitFromObject(IUnknown* source) override;
    HRESULT FillExportData(IDispatch* exportData, LONG dx, LONG dy, LONG context) override;

    HRESULT GetBarCodeParams(BarCodeParams* out, uint8_t* textFormat) override;
    HRESULT SetBarCodeParams(const BarCodeParams* in) override;
    const char* GetBarCodeData() override { return m_texts.data.c_str(); }
    const char* GetHumanReadableText() override { return m_texts.humanReadable.c_str(); }
    BOOL IsSymbolCutOff() override;

    // Draws the symbol centred on (x, y) in dc's logical units; false with the reason when
    // no symbol can be made from the record and the texts.
    bool DrawSymbol(plat::DeviceContext* dc, const BarCodeDrawRecord& record, int x, int y, std::string* error);
    // Why the last symbol drawn with that record does not lie wholly inside area, for the
    // designer's mark; empty when it does.
    std::string CutOffReason(const BarCodeDrawRecord& record, const plat::Rect& area) const;

private:
    plat::ComPtr<IObjComponent> HostComponent() const;
    plat::ComPtr<IRectStyle> HostRectStyle() const;
    plat::ComPtr<ITextObject> HostText() const;
    std::optional<plat::Rect> HostRect(LONG dx, LONG dy) const;
    TextFormat HostTextFormat() const;
    int16_t WorkingMode() const;
    // The record for a symbol; fontHeight false leaves the font height 0.
    BarCodeDrawRecord MakeDrawRecord(const TextFormat& format) const;
    // The field's value for that record index into the two texts.
    void ReadFieldValue(LONG record);
    void ResetToInitial();
    // The shapes of the symbol's data, encoded again only when its input changes; null with
    // the reason in m_shapesError when the data cannot be encoded.
    const BarCodeShapes* ShapesFor(const BarCodeSymbol& symbol);
    // The width and height the symbol of that record takes with the object's texts, in the
    // record's units; none when no symbol can be made.
    std::optional<std::pair<double, double>> SymbolExtent(const BarCodeDrawRecord& record);
    // Widens and lengthens the host's frame, keeping its top-left corner, to what the symbol
    // of the present settings needs, so that it is not cut off as soon as it is drawn.
    void GrowFrameToSymbol(RectData& data);

    BarCodeParams m_params;
    BarCodeTexts m_texts{kInitialBarCodeText, kInitialBarCodeText};
    plat::com::LastError& m_lastError;
    plat::ComPtr<IFileComponent> m_fieldDocument; // the second reference, for field values
    std::unique_ptr<CBarCodeInputDlg> m_inputDialog;
    std::unique_ptr<CBarCodeFillWnd> m_fillWindow;

    // The shapes of the last symbol encoded, kept while its input stays the same.
    std::optional<BarCodeEncodeInput> m_shapesInput;
    std::optional<BarCodeShapes> m_shapes;
    std::string m_shapesError;
    std::unique_ptr<BarCodeFontCache> m_fonts;
    std::unique_ptr<BarCodeDotStamp> m_dots; // a MaxiCode's dots, kept with the shapes
    std::unique_ptr<BarCodeBarStamp> m_bars; // the bars' pixels, kept with the shapes
};
