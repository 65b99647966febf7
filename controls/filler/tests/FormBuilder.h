#pragma once
// Form files for the filler's tests, made by the form document component itself: pages
// with edit fields bound to text columns, record sets with values, the setup block's
// fill-permitted word and the protection password.

#include <cstdint>
#include <string>
#include <vector>

namespace fillertest {

struct FormSpec {
    // One entry per page: whether the page repeats.
    std::vector<bool> repeatFlags{false};
    int fieldsPerPage = 1;
    // Each record set: as many rows as entries, the first entry the text of the first
    // column (a plain field's column keeps one value, in row 0).
    std::vector<std::vector<std::string>> recordSets{{""}};
    // With rows: each repeating page holds a table of that many data rows (one cell) in
    // place of its fields; tableTexts gives each record set's texts for the table's rows,
    // row after row over all repeats.
    int tableRows = 0;
    std::vector<std::vector<std::string>> tableTexts;
    // Repeat counts written into the record sets' headers (1 when not given).
    std::vector<int32_t> repeatCounts;
    bool protectedForm = false;
    std::string password;
    int32_t paperCode = 0;
    int32_t pageWidth = 0; // with pageHeight, set when not 0
    int32_t pageHeight = 0;
};

// The bytes of a form file.
std::vector<uint8_t> BuildForm(const FormSpec& spec);
// A form file written to path.
void WriteForm(const FormSpec& spec, const std::string& path);

} // namespace fillertest
