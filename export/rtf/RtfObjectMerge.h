#pragma once
// Merges an object's own RTF (a whole rich-edit document with its font and colour tables)
// into the document being exported: its fonts and colours are entered in the document's
// tables and renumbered, and its body becomes one group that ends in a paragraph mark
// ("\par") or, in a table cell, a cell mark ("\cell").

#include <cstdint>
#include <string>
#include <string_view>

namespace richlet {

class RtfDocumentTables;

struct RtfMergeResult {
    std::string group;   // "{" body mark "}"; empty only for an empty text outside a cell
    std::string error;   // why the object's RTF could not be merged (then group is "{\par}"/"{\cell}")
    int64_t offset = -1; // where in the object's RTF the fault was found
};

// Font and colour numbers are renumbered by whole control words (\f1 never touches \f10);
// \cf, \cb and \highlight all name colours. Raw bytes outside ASCII are taken as UTF-8 and
// written as \u escapes (bytes that are not UTF-8 as \'xx). Damaged RTF enters nothing in
// the tables and yields the empty group, so the file and a table row stay well formed.
// The frame sets the paragraphs' alignment (alignment, its keyword): the text's own
// alignment and direction words are dropped, and each paragraph is given the direction of
// its text, a right-to-left one with its alignment mirrored ("\ql" standing against the
// right side as the screen shows it). Text holding right-to-left script has its font, size,
// bold and italic set for both kinds of script.
RtfMergeResult MergeObjectRtf(std::string_view rtf, bool cell, RtfDocumentTables& tables,
                              std::string_view alignment = "\\ql");

// Whether every group of the RTF text closes where a reader closes it: data of \binN opens
// and closes nothing, and data that runs past the text is damage.
bool RtfGroupsBalanced(std::string_view text);

// Whether the group ends in the mark ("\par" or "\cell") as a control word and its closing
// brace, as the merge reads RTF (\bin data is data, damage is copied and reading goes on).
bool RtfGroupEndsInMark(std::string_view group, std::string_view mark);

} // namespace richlet
