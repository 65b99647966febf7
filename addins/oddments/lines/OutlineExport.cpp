/*
 * Hands an outline to an export data object through a driver: the id, the point count, the indexed
 * coordinates, then pen and fill. The outline comes by value, so closing it leaves the caller's
 * points alone.
 */
#include "addins/oddments/lines/OutlineExport.h"

#include "addins/oddments/CExportDataDriver.h"
#include "addins/oddments/lines/LineKindSupport.h"

HRESULT FillOutlineExportData(IDispatch* exportData, long exportId, std::vector<plat::Point> outline, bool closed,
                              const OutlineExportStyle& style, LONG dx, LONG dy)
{
    if (!exportData || outline.size() < 2) return E_FAIL;
    // Done before the count is written: a closed triangle of 3 points goes out as 4, unless it
    // already ends on its first point.
    if (closed && !(outline.front() == outline.back())) outline.push_back(outline.front());
    CExportDataDriver driver(exportData);
    driver.SetLong(DISPID_EOD_ADDINSOBJECTID, exportId);
    driver.SetLong(DISPID_EOD_POLYPOINTCOUNT, static_cast<long>(outline.size()));
    for (size_t i = 0; i < outline.size(); ++i) {
        // The sum is 64-bit, so a large offset cannot overflow before SaturateToInt sees it.
        driver.SetIndexedLong(DISPID_EOD_POLYPOINTX, static_cast<long>(i), SaturateToInt(int64_t{outline[i].x} + dx));
        driver.SetIndexedLong(DISPID_EOD_POLYPOINTY, static_cast<long>(i), SaturateToInt(int64_t{outline[i].y} + dy));
    }
    driver.SetLong(DISPID_EOD_RECTBORDERSTYLE, style.lineStyle);
    driver.SetLong(DISPID_EOD_RECTBORDERWIDTH, style.lineWidth);
    driver.SetLong(DISPID_EOD_RECTBORDERCOLOR, static_cast<long>(style.lineColour));
    driver.SetLong(DISPID_EOD_RECTBACKGROUNDCOLOR, closed && style.fill >= 0 ? style.fill : -2);
    return S_OK;
}
