// The merge of an object's RTF into an exported document: the object's text comes from the
// document being exported. Whatever it holds, the merged group must leave the document's
// groups balanced as a reader counts them, or every row and page after it would be damaged.

#include "export/rtf/RtfDocumentTables.h"
#include "export/rtf/RtfObjectMerge.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view rtf(reinterpret_cast<const char*>(data), size);
    for (const bool cell : {false, true}) {
        richlet::RtfDocumentTables tables;
        const richlet::RtfMergeResult merged = richlet::MergeObjectRtf(rtf, cell, tables);
        if (!richlet::RtfGroupsBalanced(merged.group) || !richlet::RtfGroupsBalanced(tables.FontTableText()))
            std::abort();
        // A cell always keeps its mark, or its row would lose a cell.
        if ((cell || !merged.group.empty()) && !richlet::RtfGroupEndsInMark(merged.group, cell ? "\\cell" : "\\par"))
            std::abort();
    }
    return 0;
}
