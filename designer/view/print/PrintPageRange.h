#pragma once
// The pages a print job walks through and the order of its sheets.

#include <vector>

struct PrintPageRange {
    unsigned first = 1;
    unsigned end = 2; // one step past the last page
    int step = 1;
};

// The pages from the dialog's from-page to its to-page, each kept within the document's
// pages (1 ... pageCount); backwards when from lies after to. With the selection choice,
// the current page (1-based) alone.
PrintPageRange PagesToPrint(unsigned from, unsigned to, unsigned pageCount, bool selection, unsigned currentPage);
// The sheets in print order: with collation every copy runs through the pages, without it
// each page is printed copies times before the next.
std::vector<unsigned> SheetOrder(const PrintPageRange& range, int copies, bool collate);
