// The export data object's item blocks: each word is written as its automation put writes
// it (the stored blocks share the put's types, so a put's round trip through a long keeps
// every bit).

#include "objects/ExportObjData.h"

HRESULT CExportObjData::SetItemBlocks(const ExportItemBlocks* blocks)
{
    if (!blocks) return E_POINTER;
    if (const RectBlock* rect = blocks->rect) {
        RectBlock& own = m_rect.rect;
        own.left = rect->left;
        own.top = rect->top;
        own.right = rect->right;
        own.bottom = rect->bottom;
        own.sides = rect->sides;
        SetRectRounded(static_cast<LONG>(rect->corners));
        own.radiusY = rect->radiusY;
    }
    if (const LineStyleBlock* line = blocks->line) {
        m_rect.line.colour = line->colour;
        m_rect.line.dashStyle = line->dashStyle;
        m_rect.line.width = line->width;
    }
    if (const FillBlock* fill = blocks->fill) m_rect.fill = *fill;
    if (const TextFormat* format = blocks->format) {
        m_format.bullet = format->bullet;
        m_format.textColour = format->textColour;
        m_format.hAlign = format->hAlign;
        m_format.vAlign = format->vAlign;
        m_format.multiLine = format->multiLine;
        m_format.lineSpacing = format->lineSpacing;
        m_format.marginLeft = format->marginLeft;
        m_format.marginTop = format->marginTop;
        m_format.marginRight = format->marginRight;
        m_format.marginBottom = format->marginBottom;
    }
    if (blocks->rtf) m_rtfText = *blocks->rtf;
    if (blocks->combItemCount) m_combItemCount = *blocks->combItemCount;
    if (blocks->addinsObjectId) m_addinsObjectId = *blocks->addinsObjectId;
    return S_OK;
}
