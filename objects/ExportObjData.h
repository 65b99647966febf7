#pragma once
// CExportObjData: the record one drawing object hands to an export filter. It holds copies
// of the object's own blocks in their stored layouts (the export operation copies whole
// blocks in) and a few fields of its own; most IExportObjData properties read or write one
// word of such a block. Created directly (reference count 1), filled, passed to a sink's
// ExportObject and released; add-ins fill it through automation or, an item at a time,
// through IExportObjBlocks, and filters read it through automation.

#include "objects/api/ICheckBoxObject.h"
#include "objects/api/IComboObject.h"
#include "objects/api/IExportObjBlocks.h"
#include "objects/api/IExportObjData.h"
#include "objects/api/IImageObject.h"
#include "objects/api/IPointList.h"
#include "objects/api/ObjectBlocks.h"
#include "objects/api/RectBlocks.h"
#include "objects/api/TextFormat.h"
#include "platform/com/DispatchMap.h"
#include "platform/com/Object.h"

#include <string>
#include <utility>
#include <vector>

class CExportObjData : public plat::com::ObjectBase, public IExportObjData, public IExportObjBlocks {
public:
    CExportObjData();

    VLX_IUNKNOWN_METHODS

    // IDispatch: members by name and identifier; no type information is offered.
    HRESULT GetTypeInfoCount(UINT* count) override;
    HRESULT GetTypeInfo(UINT index, LCID lcid, ITypeInfo** out) override;
    HRESULT GetIDsOfNames(REFIID iid, const char* const* names, UINT count, LCID lcid, DISPID* ids) override;
    HRESULT Invoke(DISPID id, REFIID iid, LCID lcid, uint16_t flags, DispParams* params, plat::Variant* result,
                   ExcepInfo* excep, UINT* argErr) override;

    // IExportObjBlocks: an item's words in one call (ExportObjDataBlocks.cpp).
    HRESULT SetItemBlocks(const ExportItemBlocks* blocks) override;
    LONG GetCombItemCount() override { return m_combItemCount; }
    LONG GetAddinsObjectId() override { return m_addinsObjectId; }

    // The blocks the export operation copies in, in their stored layouts. A new data
    // object holds a new object's core block, all-zero blocks otherwise, and a text format
    // whose only non-zero word is the line spacing 240.
    ObjectCoreBlock& CoreBlock() { return m_core; }
    RectData& Rect() { return m_rect; }
    TextFormat& Format() { return m_format; }
    CheckBoxBlock& CheckBox() { return m_checkBox; }
    ImageBlock& Image() { return m_image; }
    // The point block's frame: carried along with the points, read by no property.
    FrameBlock& PointFrame() { return m_pointFrame; }

    void SetImageSize(LONG width, LONG height);
    void SetPoints(std::vector<ShapePoint> points) { m_points = std::move(points); }
    const std::vector<ShapePoint>& Points() const { return m_points; }
    // Borrows the combo box's items for ListCount and ListString; they must outlive this
    // object (or be taken back with null).
    void LendItemList(const ComboItemList* items) { m_items = items; }

    std::string& ObjectTitle() { return m_title; }
    std::string& AddInTypeName() { return m_addInTypeName; }
    std::string& Text() { return m_text; }
    std::string& RtfText() { return m_rtfText; }
    std::string& ImageFileName() { return m_imageFileName; }
    std::string& OnValueText() { return m_onValueText; }
    LONG& AddinsObjectId() { return m_addinsObjectId; }
    LONG& CombItemCount() { return m_combItemCount; }

protected:
    void* FindInterface(REFIID iid) override;

private:
    static const plat::DispatchMap<CExportObjData>& Map();

    // The rules behind the properties that do more than read or write one word.
    std::string FontName() const;
    void SetFontName(const std::string& name);
    std::string CheckBoxOnValue() const;
    void SetRectRounded(LONG value);
    LONG RectRounded() const;
    void SetPolyPointCount(LONG count);
    ShapePoint* PointAt(LONG index);
    std::string ListString(LONG index) const;

    ObjectCoreBlock m_core;
    RectData m_rect;
    TextFormat m_format;
    CheckBoxBlock m_checkBox;
    ImageBlock m_image;
    LONG m_imageWidth = 0;
    LONG m_imageHeight = 0;
    std::vector<ShapePoint> m_points;
    FrameBlock m_pointFrame;
    LONG m_arrowDirection = 3;
    LONG m_arrowType = 0;
    LONG m_arrowAngle = 30;
    LONG m_arrowLength = 150;
    LONG m_addinsObjectId = 0;
    LONG m_combItemCount = 0;
    double m_rotatingAngle = 0.0;
    std::string m_title;
    std::string m_addInTypeName;
    std::string m_text;
    std::string m_rtfText;
    std::string m_imageFileName;
    std::string m_onValueText;
    const ComboItemList* m_items = nullptr;
};
