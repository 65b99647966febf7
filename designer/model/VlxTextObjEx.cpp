/*
 * Gives the label, the edit field and the combo box their designer behaviour on top of the
 * rectangle extension. Applying property pages follows one path: the text appliers write into the
 * object, the rectangle base applies its own pages, and then the rectangle grows if the margins no
 * longer fit. The data stays in the object and is reached through queried interfaces, so a step
 * whose interface is missing is skipped. The label also adds its text to the drag feedback, copies
 * its live font into the stored format and picks the cursor over its text.
 */
#include "designer/model/VlxTextObjEx.h"

#include "designer/model/ObjectInterface.h"
#include "designer/model/PageAppliers.h"
#include "designer/model/TextAttributes.h"
#include "designer/model/VlxPropertySheet.h"
#include "common/RichTextRecords.h"
#include "document/api/IFileComponent.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/IRectStyle.h"
#include "objects/api/IStaticObject.h"
#include "objects/api/ITextObject.h"
#include "objects/api/ShapewellClasses.h"
#include "objects/api/TextFormat.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowApi.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

VLX_IMPLEMENT_SERIAL(CVlxStaticObjEx, &CVlxRectObjEx::ClassRecord(), 1)
VLX_IMPLEMENT_SERIAL(CVlxEditObjEx, &CVlxRectObjEx::ClassRecord(), 1)
VLX_IMPLEMENT_SERIAL(CVlxComboObjEx, &CVlxRectObjEx::ClassRecord(), 1)

plat::Rect LabelInnerRect(CVlxObjectBase* label)
{
    plat::Rect r;
    // Without a readable rectangle the caller gets a default one.
    const auto style = QueryObjectInterface<IRectStyle>(label, IID_IRectStyle);
    if (!style || FAILED(style->GetRect(&r))) return {};
    LineStyleBlock line;
    if (const auto lineFill = QueryObjectInterface<ILineFill>(label, IID_ILineFill))
        lineFill->GetLineStyle(reinterpret_cast<LONG*>(&line));
    // Half the line width in whole units, with a floor of 40: a width of 60 gives 30 and is raised
    // to 40, a width of 120 gives 60.
    const LONG band = std::max<LONG>(line.width / 2, 40);
    // Deflating takes left before right and top before bottom; on a mirrored rectangle it would
    // push the sides outwards, so they are put in order first.
    r.Normalize();
    r.Deflate(band, band);
    return r;
}

void CVlxTextObjEx::CopyAttributesFrom(CVlxObjectBase* source)
{
    CVlxRectObjEx::CopyAttributesFrom(source);
    CopyTextObjectData(m_object, source);
}

void CVlxTextObjEx::FitToTextMargins(CVlxPropertySheet* sheet)
{
    const auto text = QueryObjectInterface<ITextObject>(m_object, IID_ITextObject);
    const auto style = QueryObjectInterface<IRectStyle>(m_object, IID_IRectStyle);
    TextFormat format;
    plat::Rect r;
    // Both the format and the rectangle must be readable, else nothing is touched.
    if (!text || !style || FAILED(text->GetTextFormat(&format)) || FAILED(style->GetRect(&r))) return;
    bool changed = false;
    // Margins of 100 and 100 ask for a width of 250, so a rectangle from 0 to 180 is stretched to
    // end at 250.
    const LONG width = format.marginLeft + format.marginRight + 50;
    const LONG height = format.marginTop + format.marginBottom + 50;
    // The extent is compared without its sign, but growth runs from the left side: left 300 and
    // right 200 with a needed 250 give right 550.
    if (std::abs(r.right - r.left) < width) {
        r.right = r.left + width;
        changed = true;
    }
    if (std::abs(r.bottom - r.top) < height) {
        r.bottom = r.top + height;
        changed = true;
    }
    // A rectangle that holds its margins is not written again, and the sheet does not report a
    // geometry change.
    if (!changed) return;
    if (sheet) sheet->SetGeometryChanged();
    style->SetRect(&r);
    // The core holds a position of its own, which has to follow the new rectangle.
    UpdatePosition();
}

// ---- label ------------------------------------------------------------------------------

void CVlxStaticObjEx::DrawMoveOutline(plat::DeviceContext* dc, LONG dx, LONG dy, plat::Rect* bounds, BOOL xorPen,
                                      VlxMeasureLineList* lines)
{
    CVlxRectObjEx::DrawMoveOutline(dc, dx, dy, bounds, xorPen, lines);
    // In outline mode the base's feedback is enough and the text is left out.
    if (OutlineMode()) return;
    if (const auto label = QueryObjectInterface<IStaticObject>(m_object, IID_IStaticObject))
        label->MoveHandle(dc, 0, dx, dy, xorPen);
}

void CVlxStaticObjEx::DrawResizeFeedback(plat::DeviceContext* dc, LONG hit, LONG x, LONG y, plat::Rect* bounds,
                                         VlxMeasureLineList* lines)
{
    CVlxRectObjEx::DrawResizeFeedback(dc, hit, x, y, bounds, lines);
    if (OutlineMode()) return;
    // The same call as in the move feedback, but with the hit handle and the XOR argument at 0.
    if (const auto label = QueryObjectInterface<IStaticObject>(m_object, IID_IStaticObject))
        label->MoveHandle(dc, hit, x, y, 0);
}

void CVlxStaticObjEx::Refresh()
{
    const auto text = QueryObjectInterface<ITextObject>(m_object, IID_ITextObject);
    FaceRecord face;
    LONG size = 0;
    BOOL bold = 0;
    uint8_t italic = 0, underline = 0, strikeout = 0;
    COLORREF colour = 0;
    TextFormat format;
    // Both reads must succeed before anything is written: SetTextFormat takes the whole block, so
    // the margins and other fields read here go back unchanged.
    if (!text || FAILED(text->GetFontInfo(&face, &size, &bold, &italic, &underline, &strikeout, &colour)) ||
        FAILED(text->GetTextFormat(&format)))
        return;
    std::memcpy(format.font.lfFaceName, face.faceName, sizeof format.font.lfFaceName);
    // A name that fills the field would otherwise stay without its terminator.
    format.font.lfFaceName[sizeof format.font.lfFaceName - 1] = '\0';
    // A mixed size or bold state of the live text leaves the stored one as it is.
    if (size > 0) format.font.lfHeight = size;
    if (bold == 0 || bold == 1) format.font.lfWeight = bold ? 700 : 400;
    // The styles follow the same rule as size and weight: a value other than 0 or 1 leaves the
    // stored one.
    if (italic <= 1) format.font.lfItalic = italic;
    if (underline <= 1) format.font.lfUnderline = underline;
    if (strikeout <= 1) format.font.lfStrikeOut = strikeout;
    format.textColour = colour;
    text->SetTextFormat(&format);
}

BOOL CVlxStaticObjEx::SetTrackCursor(LONG hit)
{
    // Hit 0 is the object's inside, not a handle. On the border band, or when a step below fails,
    // the base picks the cursor.
    if (hit == 0 && Document()) {
        plat::Window* view = nullptr;
        plat::Point cursor;
        if (SUCCEEDED(Document()->GetViewWindow(&view)) && view && plat::GetCursorPos(&cursor) &&
            plat::ScreenToClient(view->GetSafeHwnd(), &cursor)) {
            // The cursor goes from screen to client to document units, because the inner rectangle
            // is in document units.
            Document()->ClientToDoc(&cursor.x, &cursor.y);
            if (LabelInnerRect(m_object).PtInRect(cursor)) {
                plat::SetCursor(plat::LoadStandardCursor(plat::IDC_IBEAM));
                return TRUE;
            }
        }
    }
    return CVlxRectObjEx::SetTrackCursor(hit);
}

BOOL CVlxStaticObjEx::UsesPageSet(const VlxPageEntry* entry, BOOL single)
{
    if (!entry || entry->group == 1) return FALSE;
    if (entry->page == kPageFontAttr || entry->page == kPageTextGeneral) return TRUE;
    return CVlxRectObjEx::UsesPageSet(entry, single);
}

LONG CVlxStaticObjEx::ApplyPages(CVlxPropertySheet* sheet, BOOL single)
{
    ApplyTextGeneralPage(sheet, m_object);
    ApplyFontAttrPage(sheet, m_object);
    CVlxRectObjEx::ApplyPages(sheet, single);
    // Runs after the appliers, since the pages may have changed both the margins and the
    // rectangle.
    FitToTextMargins(sheet);
    // Comes last, when the format and the rectangle have their final values.
    if (const auto text = QueryObjectInterface<ITextObject>(m_object, IID_ITextObject)) text->ApplyFormat(0);
    return 1;
}

// ---- edit field -------------------------------------------------------------------------

BOOL CVlxEditObjEx::UsesPageSet(const VlxPageEntry* entry, BOOL single)
{
    if (!entry || entry->group == 1) return FALSE;
    if (entry->page == kPageDataFormat || entry->page == kPageFontAttr || entry->page == kPageTextGeneral) return TRUE;
    // The field data page is taken only when single is set; the base is not asked about it.
    if (entry->page == kPageFieldData) return single;
    return CVlxRectObjEx::UsesPageSet(entry, single);
}

LONG CVlxEditObjEx::ApplyPages(CVlxPropertySheet* sheet, BOOL single)
{
    ApplyTextGeneralPage(sheet, m_object);
    ApplyFontAttrPage(sheet, m_object);
    ApplyDataFormatPage(sheet, m_object);
    ApplyFieldDataPage(sheet, m_object);
    CVlxRectObjEx::ApplyPages(sheet, single);
    FitToTextMargins(sheet);
    return 1;
}

// ---- combo box --------------------------------------------------------------------------

BOOL CVlxComboObjEx::UsesPageSet(const VlxPageEntry* entry, BOOL single)
{
    if (!entry || entry->group == 1) return FALSE;
    if (entry->page == kPageDataFormat || entry->page == kPageFontAttr || entry->page == kPageTextGeneral) return TRUE;
    if (entry->page == kPageFieldData || entry->page == kPageComboBox) return single;
    return CVlxRectObjEx::UsesPageSet(entry, single);
}

LONG CVlxComboObjEx::ApplyPages(CVlxPropertySheet* sheet, BOOL single)
{
    // The combo box page goes first; the remaining order is that of the edit field.
    ApplyComboBoxPage(sheet, m_object);
    ApplyTextGeneralPage(sheet, m_object);
    ApplyFontAttrPage(sheet, m_object);
    ApplyDataFormatPage(sheet, m_object);
    ApplyFieldDataPage(sheet, m_object);
    CVlxRectObjEx::ApplyPages(sheet, single);
    FitToTextMargins(sheet);
    return 1;
}
