/*
 * Holds one bar code's parameters and its two texts, and fills them from defaults, a replaced
 * object, an archive, another bar code or a document field. Frame and text format belong to the
 * host and are asked for afresh through the Host helpers, which give null, nothing or a preset
 * when the host lacks the interface. SetHostObject therefore has to come before Serialize and
 * CopyFrom, which fail without a host component. Both of these gather everything first and assign
 * afterwards, so a failed call leaves parameters and texts as they were.
 */
#include "addins/oddments/barcode/CBarCodeKind.h"

#include "addins/oddments/OddmentsLogging.h"
#include "addins/oddments/barcode/BarCodeBarPixels.h"
#include "addins/oddments/barcode/BarCodeDotStamp.h"
#include "addins/oddments/barcode/BarCodeDrawRecord.h"
#include "addins/oddments/barcode/BarCodeRecordReader.h"
#include "addins/oddments/barcode/BarCodeSymbol.h"
#include "addins/oddments/pages/CBarCodeFillWnd.h"
#include "addins/oddments/pages/CBarCodeInputDlg.h"
#include "common/ArchiveBlocks.h"
#include "objects/api/IDrawObject.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/ITextObject.h"
#include "objects/api/RectBlocks.h"
#include "platform/archive/Archive.h"
#include "platform/com/TaskMemory.h"

#include <cstring>

CBarCodeKind::CBarCodeKind(plat::com::ObjectBase& outer, plat::com::LastError& lastError)
    : CAddInKindPart(outer, AddInKind::BarCode),
      m_lastError(lastError),
      m_inputDialog(std::make_unique<CBarCodeInputDlg>()),
      m_fillWindow(std::make_unique<CBarCodeFillWnd>()),
      m_fonts(std::make_unique<BarCodeFontCache>()),
      m_dots(std::make_unique<BarCodeDotStamp>()),
      m_bars(std::make_unique<BarCodeBarStamp>())
{
}

// Defined here because the unique_ptr members' types are only declared in the header.
CBarCodeKind::~CBarCodeKind() = default;

HRESULT CBarCodeKind::SetDocument(IUnknown* document)
{
    const HRESULT result = CAddInKindPart::SetDocument(document);
    // Taken after the base call, to pick up the document that call leaves in m_document.
    m_fieldDocument = m_document;
    return result;
}

HRESULT CBarCodeKind::SetHostObject(IUnknown* host)
{
    m_host = host;
    if (auto component = HostComponent()) component->SetDataVersion(kBarCodeDataVersion);
    return S_OK;
}

plat::ComPtr<IObjComponent> CBarCodeKind::HostComponent() const
{
    plat::ComPtr<IObjComponent> component;
    if (m_host) m_host->QueryInterface(IID_IObjComponent, component.PutVoid());
    return component;
}

plat::ComPtr<IRectStyle> CBarCodeKind::HostRectStyle() const
{
    plat::ComPtr<IRectStyle> style;
    if (auto component = HostComponent()) component->QueryAddInInterface(IID_IRectStyle, style.PutVoid());
    return style;
}

plat::ComPtr<ITextObject> CBarCodeKind::HostText() const
{
    plat::ComPtr<ITextObject> text;
    if (auto component = HostComponent()) component->QueryAddInInterface(IID_ITextObject, text.PutVoid());
    return text;
}

std::optional<plat::Rect> CBarCodeKind::HostRect(LONG dx, LONG dy) const
{
    auto style = HostRectStyle();
    RectData data;
    if (!style || FAILED(style->GetRectData(&data))) return std::nullopt;
    // The stored corners may be in either order, so they are normalized before the shift by dx and
    // dy.
    return plat::Rect{data.rect.left, data.rect.top, data.rect.right, data.rect.bottom}.Normalized().Offsetted(dx, dy);
}

TextFormat CBarCodeKind::HostTextFormat() const
{
    TextFormat format;
    // This preset remains when the host has no text object to fill the format.
    format.lineSpacing = 240;
    if (auto text = HostText()) text->GetTextFormat(&format);
    return format;
}

int16_t CBarCodeKind::WorkingMode() const
{
    int16_t mode = 0;
    if (m_document) m_document->GetWorkingMode(&mode);
    return mode;
}

void CBarCodeKind::ResetToInitial()
{
    m_params = BarCodeParams{};
    m_texts = {kInitialBarCodeText, kInitialBarCodeText};
}

HRESULT CBarCodeKind::InitNew(LONG, LONG, LONG, LONG, plat::HGLOBAL)
{
    // Comes first because the text height and the frame below are worked out from m_params.
    ResetToInitial();
    auto style = HostRectStyle();
    RectData data;
    if (style && SUCCEEDED(style->GetRectData(&data))) {
        data.rect.sides = 0;
        const plat::Rect area{data.rect.left, data.rect.top, data.rect.right, data.rect.bottom};
        const bool withText = m_params.textPosition != 0 && SymbologyShowsText(m_params.symbology);
        // The line of text gets its room first; what it needs limits the height the bars can take
        // in the area.
        const int32_t textHeight = withText ? MakeDrawRecord(HostTextFormat()).fontHeight : 0;
        m_params.barHeight = BarHeightForNewArea(area.Normalized().Height(), textHeight);
        // Needs the bar height just set, and changes only the local data; the host learns of the
        // new frame through SetRectData.
        GrowFrameToSymbol(data);
        style->SetRectData(&data);
    }
    if (auto component = HostComponent()) component->SetDataVersion(kBarCodeDataVersion);
    return S_OK;
}

HRESULT CBarCodeKind::InitFromObject(IUnknown* source)
{
    ResetToInitial();
    plat::ComPtr<IObjComponent> component;
    if (source) source->QueryInterface(IID_IObjComponent, component.PutVoid());
    plat::ComPtr<IRectStyle> style;
    IObjComponent* raw = component.Get();
    // raw is a borrowed copy, as the call wants the address of a plain pointer; component still
    // holds the reference.
    if (raw) QueryComponentInterface(&raw, IID_IRectStyle, style.PutVoid());
    plat::Rect area;
    // Only the height of the replaced object is used. Without a rectangle the initial bar height
    // stays.
    if (style && SUCCEEDED(style->GetRect(&area)))
        m_params.barHeight = BarHeightForReplacedObject(area.Normalized().Height());
    return S_OK;
}

HRESULT CBarCodeKind::Serialize(plat::Archive* ar)
{
    auto component = HostComponent();
    if (!ar || !component) return E_FAIL;
    auto text = HostText();
    // Storing uses the current layout whatever version was loaded, so an old record is converted
    // when it is next saved.
    if (ar->IsStoring()) {
        WriteBarCodeRecord(*ar, HostTextFormat(), m_params, m_texts);
        return S_OK;
    }
    const int32_t version = component->GetLoadedDataVersion();
    if (version < kBarCodeDataVersion) {
        // Old records had no field of their own yet.
        plat::ComPtr<IDrawObject> drawObject;
        if (SUCCEEDED(m_host->QueryInterface(IID_IDrawObject, drawObject.PutVoid())) && drawObject)
            drawObject->RegisterField();
    }
    BarCodeStoredRecord record;
    try {
        record = ReadBarCodeRecord(*ar, version, m_params, HostTextFormat());
    } catch (const std::exception& error) {
        m_lastError.SetFrom(lcOddments(), error, "Bar code record");
        // The reason is noted for the object, and the exception goes on so that the caller also
        // learns of the failed load.
        throw;
    }
    m_lastError.Clear();
    // A record of the older layout carries no format, and the host then keeps its own.
    if (record.textFormat && text) text->SetTextFormat(&*record.textFormat);
    m_params = record.params;
    m_texts = std::move(record.texts);
    return S_OK;
}

HRESULT CBarCodeKind::CopyFrom(IUnknown* other)
{
    plat::ComPtr<IBarCodeAddIn> source;
    if (!other || FAILED(other->QueryInterface(IID_IBarCodeAddIn, source.PutVoid())) || !source) return E_FAIL;
    auto text = HostText();
    if (!HostComponent() || !text) return E_FAIL;
    BarCodeParams params;
    TextFormat format;
    // The format travels as raw bytes, so both sides must agree on the layout of TextFormat.
    if (FAILED(source->GetBarCodeParams(&params, reinterpret_cast<uint8_t*>(&format)))) return E_FAIL;
    text->SetTextFormat(&format);
    m_params = params;
    // The getters return pointers into the source's strings; the new texts are complete copies
    // before m_texts is replaced, so copying a bar code onto itself also works.
    m_texts = {source->GetBarCodeData(), source->GetHumanReadableText()};
    return S_OK;
}

BOOL CBarCodeKind::HitTest(LONG x, LONG y)
{
    auto style = HostRectStyle();
    plat::Rect area;
    if (!style || FAILED(style->GetRect(&area))) return FALSE;
    // The whole frame counts as a hit, gaps between the bars included.
    return area.Normalized().PtInRect({x, y}) ? TRUE : FALSE;
}

HRESULT CBarCodeKind::GetBarCodeParams(BarCodeParams* out, uint8_t* textFormat)
{
    if (!out) return E_POINTER;
    *out = m_params;
    // A null textFormat means that only the parameters are wanted. Otherwise the buffer must hold
    // sizeof(TextFormat) bytes, and out is already filled even if the host has no text object.
    if (!textFormat) return S_OK;
    auto text = HostText();
    if (!text) return E_FAIL;
    TextFormat format = HostTextFormat();
    std::memcpy(textFormat, &format, sizeof(format));
    return S_OK;
}

HRESULT CBarCodeKind::SetBarCodeParams(const BarCodeParams* in)
{
    if (!in) return E_POINTER;
    // Ranges are not checked here; BarCodeSymbol::Create refuses values it cannot draw.
    m_params = *in;
    return S_OK;
}

void CBarCodeKind::ReadFieldValue(LONG record)
{
    if (!m_fieldDocument || !m_host) return;
    char* value = nullptr;
    m_fieldDocument->GetFieldText(m_host, record, &value);
    // "123;ABC" gives data 123 and human-readable text ABC, while a null value empties both texts.
    // The split copies what it needs, so the value can be freed afterwards.
    m_texts = SplitBarCodeFieldValue(value ? value : "");
    if (value) plat::TaskMemFree(value);
}
