// Exporting a rotated text: its turned corners, the level box, border, fill, text format,
// RTF text and angle, written into the export data object.
#include "addins/oddments/reeltext/CReelTextKind.h"

#include "addins/oddments/CExportDataDriver.h"
#include "addins/oddments/RtfBlockText.h"
#include "common/RoundingAndAngles.h"
#include "objects/api/IObjComponent.h"
#include "objects/api/ITextObject.h"

// Hands the exporter two views of the same text: the four corners as they lie turned on the page,
// and the upright rectangle the text would fill at angle 0. It fails with E_FAIL before anything
// is written when the export object, the host component or the host text is absent. Colours,
// margins and alignment come from one attribute record taken at the start, so the values belong
// together.
HRESULT CReelTextKind::FillExportData(IDispatch* exportData, LONG, LONG, LONG)
{
    auto text = HostText();
    if (!exportData || !HostComponent() || !text) return E_FAIL;
    std::string plain;
    const ReelTextAttributes record = TextAttributes(&plain);
    ReelTextBox level = m_corners;
    // The difference from 0 to the text's angle is a clockwise turn, which undoes the
    // counter-clockwise slant of the text. It works on a copy, because the turned corners in
    // m_corners are still needed for the polygon points below.
    RotateReelBox(level, AngleDiff(0, ReelDrawnAngle(m_angle) * kReelDegreesToRadians));
    // Opposite corners are enough once the box is level; normalising puts left before right and
    // top before bottom.
    const plat::Rect box = plat::Rect(level[0], level[2]).Normalized();

    CExportDataDriver driver(exportData);
    driver.SetLong(DISPID_EOD_ADDINSOBJECTID, m_kind.exportId);
    driver.SetLong(DISPID_EOD_POLYPOINTCOUNT, 4);
    for (int i = 0; i < 4; ++i) {
        driver.SetIndexedLong(DISPID_EOD_POLYPOINTX, i, m_corners[i].x);
        driver.SetIndexedLong(DISPID_EOD_POLYPOINTY, i, m_corners[i].y);
    }
    driver.SetLong(DISPID_EOD_RECTBORDERCOLOR, static_cast<long>(record.line.colour));
    driver.SetLong(DISPID_EOD_RECTBORDERSTYLE, record.line.dashStyle);
    driver.SetLong(DISPID_EOD_RECTBORDERWIDTH, record.line.width);
    driver.SetLong(DISPID_EOD_RECTBACKGROUNDCOLOR, record.fill.background);
    driver.SetLong(DISPID_EOD_RECTFOREGROUNDCOLOR, static_cast<long>(record.fill.foreground));
    driver.SetLong(DISPID_EOD_RECTFOREGROUNDPATTERN, record.fill.pattern);
    const ReelTextFormatHead& format = record.format;
    driver.SetLong(DISPID_EOD_TEXTBULLETS, format.bullet);
    driver.SetLong(DISPID_EOD_TEXTCOLOR, static_cast<long>(format.textColour));
    driver.SetLong(DISPID_EOD_TEXTHALIGN, format.hAlign);
    driver.SetLong(DISPID_EOD_TEXTVALIGN, format.vAlign);
    driver.SetLong(DISPID_EOD_TEXTMULTILINE, format.multiLine);
    driver.SetLong(DISPID_EOD_TEXTLINESPACING, static_cast<long>(format.lineSpacing));
    driver.SetLong(DISPID_EOD_TEXTMARGINBOTTOM, format.marginBottom);
    driver.SetLong(DISPID_EOD_TEXTMARGINLEFT, format.marginLeft);
    driver.SetLong(DISPID_EOD_TEXTMARGINRIGHT, format.marginRight);
    driver.SetLong(DISPID_EOD_TEXTMARGINTOP, format.marginTop);
    driver.SetLong(DISPID_EOD_RECTLEFT, box.left);
    driver.SetLong(DISPID_EOD_RECTTOP, box.top);
    // The export data object takes these two as the right and bottom edges.
    driver.SetLong(DISPID_EOD_RECTWIDTH, box.right);
    // A level box from (100, 200) to (1600, 600) is therefore exported with 1600 as its width and
    // 600 as its height, not 1500 and 400.
    driver.SetLong(DISPID_EOD_RECTHEIGHT, box.bottom);
    driver.SetString(DISPID_EOD_TEXTRTFSTRING, RtfBlockText(text->GetRtfHandle()));
    driver.SetDouble(DISPID_EOD_ROTATINGANGLE, record.angle);
    return S_OK;
}
