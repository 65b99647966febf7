#pragma once
// The line and head values the arrow line and the annotation line share on their pages:
// the first selected record's values, the markers where a further one differs, and the
// page's values taken back into a record. display converts document units for the page.

#include "addins/oddments/lines/LineKindSupport.h"
#include "addins/oddments/lines/LinePageFills.h"
#include "addins/oddments/pages/CHeadedLinePage.h"

template <class Record, class Display>
void FillHeadedPage(CHeadedLinePage& page, const Record& r, Display display)
{
    page.m_lineStyle = r.lineStyle;
    page.m_weightIndex = r.weightIndex;
    page.m_colour = static_cast<int32_t>(r.lineColour);
    page.m_angle = r.arrowAngle;
    page.m_arrowType = page.m_typeIndex = r.arrowType;
    page.m_length = display(r.arrowLength);
    page.m_lengthPresent = TRUE;
}

template <class Record, class Display>
void MarkHeadedDifferences(CHeadedLinePage& page, const Record& r, const Record& o, Display display)
{
    if (o.lineStyle != r.lineStyle) page.m_lineStyle = -1;
    if (o.weightIndex != r.weightIndex) page.m_weightIndex = -1;
    if (o.lineColour != r.lineColour) page.m_colour = -1;
    if (o.arrowAngle != r.arrowAngle) page.m_angle = -1;
    if (o.arrowType != r.arrowType) page.m_arrowType = page.m_typeIndex = -1;
    // Lengths that differ only below the display precision count as common.
    if (display(o.arrowLength) != page.m_length) page.m_lengthPresent = FALSE;
}

// The page's values that are not markers; the length only with a document to convert it.
template <class Record>
void TakeHeadedPage(Record& record, const CHeadedLinePage& page, IFileComponent* document)
{
    if (page.m_lengthPresent && document) record.arrowLength = UnitsOfDisplay(document, page.m_length);
    if (page.m_angle > 0) record.arrowAngle = page.m_angle;
    if (page.m_colour != -1) record.lineColour = static_cast<uint32_t>(page.m_colour);
    if (page.m_lineStyle != -1) record.lineStyle = page.m_lineStyle;
    TakeLineWeight(record, page.m_weightIndex);
    if (page.m_arrowType != -1) record.arrowType = page.m_arrowType;
}
