#include "objects/ExportObjData.h"

#include "platform/core/CodePage.h"

#include <cstdio>
#include <cstring>
#include <type_traits>

namespace {

// A block with every byte zero, whatever its members' defaults say.
template <class Block>
Block ZeroedBlock()
{
    static_assert(std::is_trivially_copyable_v<Block>);
    Block block;
    std::memset(static_cast<void*>(&block), 0, sizeof block);
    return block;
}

} // namespace

CExportObjData::CExportObjData()
    : m_rect(ZeroedBlock<RectData>()),
      m_format(ZeroedBlock<TextFormat>()),
      m_checkBox(ZeroedBlock<CheckBoxBlock>()),
      m_image(ZeroedBlock<ImageBlock>()),
      m_pointFrame(ZeroedBlock<FrameBlock>())
{
    m_format.lineSpacing = 240;
}

void* CExportObjData::FindInterface(REFIID iid)
{
    if (iid == IID_IUnknown || iid == IID_IDispatch || iid == IID_IExportObjData)
        return static_cast<IExportObjData*>(this);
    if (iid == IID_IExportObjBlocks) return static_cast<IExportObjBlocks*>(this);
    return nullptr;
}

HRESULT CExportObjData::GetTypeInfoCount(UINT* count)
{
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT CExportObjData::GetTypeInfo(UINT, LCID, ITypeInfo** out)
{
    if (!out) return E_POINTER;
    *out = nullptr;
    return DISP_E_BADINDEX;
}

HRESULT CExportObjData::GetIDsOfNames(REFIID, const char* const* names, UINT count, LCID, DISPID* ids)
{
    return Map().GetIDsOfNames(names, count, ids);
}

HRESULT CExportObjData::Invoke(DISPID id, REFIID, LCID, uint16_t flags, DispParams* params, plat::Variant* result,
                               ExcepInfo* excep, UINT* argErr)
{
    return Map().Invoke(this, id, flags, params, result, excep, argErr);
}

void CExportObjData::SetImageSize(LONG width, LONG height)
{
    m_imageWidth = width;
    m_imageHeight = height;
}

std::string CExportObjData::FontName() const
{
    const char* face = m_format.font.lfFaceName;
    return std::string(face, strnlen(face, sizeof m_format.font.lfFaceName));
}

void CExportObjData::SetFontName(const std::string& name)
{
    char(&face)[sizeof m_format.font.lfFaceName] = m_format.font.lfFaceName;
    const std::string kept = plat::TruncateUtf8(name, sizeof face - 1);
    std::memset(face, 0, sizeof face);
    std::memcpy(face, kept.data(), kept.size());
}

std::string CExportObjData::CheckBoxOnValue() const
{
    if (!m_onValueText.empty()) return m_onValueText;
    char number[16];
    std::snprintf(number, sizeof number, "%d", m_checkBox.onValue);
    return number;
}

// The rectangle block keeps the corner bits and, in its last word, whether rounding is on:
// RectRounded answers the corner bits while rounding is on, and a put switches rounding
// with its value, taking a non-zero value as the corner bits too.
LONG CExportObjData::RectRounded() const
{
    return m_rect.rect.rounding != 0 ? static_cast<LONG>(m_rect.rect.corners) : 0;
}

void CExportObjData::SetRectRounded(LONG value)
{
    m_rect.rect.rounding = value;
    if (value != 0) m_rect.rect.corners = static_cast<uint32_t>(value);
}

void CExportObjData::SetPolyPointCount(LONG count)
{
    if (count < 0) return; // no array of a negative size; the points stay as they are
    m_points.assign(static_cast<size_t>(count), ShapePoint{});
}

ShapePoint* CExportObjData::PointAt(LONG index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_points.size()) return nullptr;
    return &m_points[static_cast<size_t>(index)];
}

std::string CExportObjData::ListString(LONG index) const
{
    if (!m_items || index < 0 || static_cast<size_t>(index) >= m_items->size()) return {};
    return (*m_items)[static_cast<size_t>(index)];
}
