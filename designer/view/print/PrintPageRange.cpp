/*
 * Turns the print dialog's choices into a page range with a signed step, then expands that range
 * into one entry per sheet.
 */
#include "designer/view/print/PrintPageRange.h"

#include <algorithm>

PrintPageRange PagesToPrint(unsigned from, unsigned to, unsigned pageCount, bool selection, unsigned currentPage)
{
    if (selection) return {currentPage, currentPage + 1, 1};
    // An empty document counts as one page, which also keeps the clamp's upper bound from falling
    // below its lower one.
    const unsigned lastPage = std::max(pageCount, 1u);
    const unsigned first = std::clamp(from, 1u, lastPage);
    const unsigned last = std::clamp(to, 1u, lastPage);
    const int step = first > last ? -1 : 1;
    // From 3 to 1 gives first 3, end 0, step -1; the walk below stops on equality, so end must be
    // a whole number of steps from first.
    return {first, static_cast<unsigned>(static_cast<int>(last) + step), step};
}

std::vector<unsigned> SheetOrder(const PrintPageRange& range, int copies, bool collate)
{
    std::vector<unsigned> pages;
    for (unsigned page = range.first; page != range.end;
         page = static_cast<unsigned>(static_cast<int>(page) + range.step))
        pages.push_back(page);
    std::vector<unsigned> sheets;
    const int passes = std::max(copies, 0);
    if (collate) {
        for (int copy = 0; copy < passes; ++copy) sheets.insert(sheets.end(), pages.begin(), pages.end());
    } else {
        for (unsigned page : pages) sheets.insert(sheets.end(), static_cast<size_t>(passes), page);
    }
    return sheets;
}
