/*
 * Reads and writes the export object's properties through IDispatch::Invoke, or through
 * IExportObjBlocks where the object offers it. The constructor asks for that interface once, and
 * whole items, the comb item count and the object identifier then take the direct way if it was
 * found. Single puts and gets use dispatch in either case. Each dispatch call loads its arguments
 * into the shared m_params first, so calls on one driver must not overlap.
 */
#include "addins/oddments/CExportDataDriver.h"

#include <initializer_list>
#include <utility>

CExportDataDriver::CExportDataDriver(IDispatch* exportData) : m_dispatch(exportData)
{
    // An object without the direct interface leaves m_blocks null, which is what later selects the
    // dispatch way. m_dispatch itself is not counted, so the caller must keep the object alive
    // while the driver is used.
    if (m_dispatch) m_dispatch->QueryInterface(IID_IExportObjBlocks, m_blocks.PutVoid());
}

// Sends m_params as it stands, so each caller sets the arguments just before. A null result is
// allowed: the answer then goes to a local variant and is dropped.
HRESULT CExportDataDriver::Invoke(DISPID id, uint16_t flags, plat::Variant* result)
{
    if (!m_dispatch) return E_POINTER;
    plat::Variant ignored;
    UINT argErr = 0;
    return m_dispatch->Invoke(id, GUID_NULL, 0, flags, &m_params, result ? result : &ignored, nullptr, &argErr);
}

HRESULT CExportDataDriver::Put(DISPID id, plat::Variant value)
{
    // The size is set on each put because the list is reused: an indexed put leaves two arguments
    // behind and a get leaves none.
    m_params.args.resize(1);
    m_params.args[0] = std::move(value);
    return Invoke(id, DISPATCH_PROPERTYPUT, nullptr);
}

HRESULT CExportDataDriver::SetLong(DISPID id, long value)
{
    // The cast keeps the low 32 bits, so an unsigned colour word of 0xFFFFFFFF goes out as -1 with
    // its bits unchanged.
    return Put(id, plat::Variant::I4(static_cast<int32_t>(value)));
}

HRESULT CExportDataDriver::SetString(DISPID id, const std::string& value) { return Put(id, plat::Variant::Str(value)); }

HRESULT CExportDataDriver::SetDouble(DISPID id, double value) { return Put(id, plat::Variant::R8(value)); }

HRESULT CExportDataDriver::SetIndexedLong(DISPID id, long index, long value)
{
    m_params.args.resize(2);
    m_params.args[0] = plat::Variant::I4(static_cast<int32_t>(index));
    m_params.args[1] = plat::Variant::I4(static_cast<int32_t>(value));
    return Invoke(id, DISPATCH_PROPERTYPUT, nullptr);
}

long CExportDataDriver::GetLong(DISPID id)
{
    // Arguments left by an earlier put must not go out with a get. A failed call or conversion
    // answers 0, which the caller cannot tell from a stored 0.
    m_params.args.clear();
    plat::Variant result;
    plat::Variant number;
    if (FAILED(Invoke(id, DISPATCH_PROPERTYGET, &result)) || FAILED(result.ChangeType(plat::VT_I4, &number))) return 0;
    return number.AsI4();
}

std::string CExportDataDriver::GetString(DISPID id)
{
    // Cleared for the same reason as in GetLong; a failure here reads as an empty text.
    m_params.args.clear();
    plat::Variant result;
    plat::Variant text;
    if (FAILED(Invoke(id, DISPATCH_PROPERTYGET, &result)) || FAILED(result.ChangeType(plat::VT_BSTR, &text))) return {};
    return text.AsStr();
}

HRESULT CExportDataDriver::SetItem(const ExportItemBlocks& item)
{
    if (m_blocks) return m_blocks->SetItemBlocks(&item);
    return PutItem(item);
}

long CExportDataDriver::CombItemCount()
{
    return m_blocks ? m_blocks->GetCombItemCount() : GetLong(DISPID_EOD_COMBITEMCOUNT);
}

long CExportDataDriver::AddinsObjectId()
{
    return m_blocks ? m_blocks->GetAddinsObjectId() : GetLong(DISPID_EOD_ADDINSOBJECTID);
}

// Puts the parts that item carries, one property at a time, and skips those that are null. A
// refused put does not stop the ones after it: results of S_OK, E_FAIL and E_POINTER in turn
// answer E_FAIL, with all three puts made.
HRESULT CExportDataDriver::PutItem(const ExportItemBlocks& item)
{
    HRESULT first = S_OK;
    const auto keep = [&first](HRESULT result) {
        if (SUCCEEDED(first) && FAILED(result)) first = result;
    };
    const auto putLongs = [&](std::initializer_list<std::pair<DISPID, long>> words) {
        for (const auto& [id, value] : words) keep(SetLong(id, value));
    };
    if (const TextFormat* format = item.format)
        putLongs({{DISPID_EOD_TEXTBULLETS, format->bullet},
                  {DISPID_EOD_TEXTCOLOR, static_cast<long>(format->textColour)},
                  {DISPID_EOD_TEXTHALIGN, format->hAlign},
                  {DISPID_EOD_TEXTVALIGN, format->vAlign},
                  {DISPID_EOD_TEXTMULTILINE, format->multiLine},
                  {DISPID_EOD_TEXTLINESPACING, static_cast<long>(format->lineSpacing)},
                  {DISPID_EOD_TEXTMARGINBOTTOM, format->marginBottom},
                  {DISPID_EOD_TEXTMARGINLEFT, format->marginLeft},
                  {DISPID_EOD_TEXTMARGINRIGHT, format->marginRight},
                  {DISPID_EOD_TEXTMARGINTOP, format->marginTop}});
    if (item.rtf) keep(SetString(DISPID_EOD_TEXTRTFSTRING, *item.rtf));
    // In this block right and bottom already hold the width and height, so they are sent as they
    // are, without subtracting left and top.
    if (const RectBlock* rect = item.rect)
        putLongs({{DISPID_EOD_RECTLEFT, rect->left},
                  {DISPID_EOD_RECTTOP, rect->top},
                  {DISPID_EOD_RECTWIDTH, rect->right},
                  {DISPID_EOD_RECTHEIGHT, rect->bottom},
                  {DISPID_EOD_RECTBORDERDRAW, static_cast<long>(rect->sides)}});
    if (const LineStyleBlock* line = item.line)
        putLongs({{DISPID_EOD_RECTBORDERCOLOR, static_cast<long>(line->colour)},
                  {DISPID_EOD_RECTBORDERSTYLE, line->dashStyle},
                  {DISPID_EOD_RECTBORDERWIDTH, line->width}});
    if (const FillBlock* fill = item.fill)
        putLongs({{DISPID_EOD_RECTBACKGROUNDCOLOR, fill->background},
                  {DISPID_EOD_RECTFOREGROUNDCOLOR, static_cast<long>(fill->foreground)},
                  {DISPID_EOD_RECTFOREGROUNDPATTERN, fill->pattern}});
    // The same rectangle is used a second time, so that its corner words follow the border and
    // fill words.
    if (const RectBlock* rect = item.rect)
        putLongs(
            {{DISPID_EOD_RECTROUNDED, static_cast<long>(rect->corners)}, {DISPID_EOD_RECTROUNDHEIGHT, rect->radiusY}});
    // This tests whether a count is present, not its value: a present 0 is still sent.
    if (item.combItemCount) keep(SetLong(DISPID_EOD_COMBITEMCOUNT, *item.combItemCount));
    if (item.addinsObjectId) keep(SetLong(DISPID_EOD_ADDINSOBJECTID, *item.addinsObjectId));
    return first;
}
