#pragma once
// A PDF dictionary built entry by entry and written one "/Key value" line an entry, and the
// writing of a stream object whose /Length the writer fills from the data it writes.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pdf {

class PdfDocument;

class PdfDictionary {
public:
    // value "/name"; name is written as it stands (callers pass names already made safe).
    PdfDictionary& Name(std::string_view key, std::string_view name);
    PdfDictionary& Integer(std::string_view key, int64_t value);
    // value "number 0 R", a reference to another object.
    PdfDictionary& Reference(std::string_view key, int number);
    // "[ a b c ]" of whole numbers.
    PdfDictionary& Integers(std::string_view key, const std::vector<int64_t>& values);
    // A value written as it stands: an array, a nested dictionary.
    PdfDictionary& Value(std::string_view key, std::string_view text);

    // "<<", the entries in the order they were added, ">>", each on a line of its own.
    std::string Text() const;

private:
    std::string m_entries;
};

// Writes object number as a stream of data under dictionary, which gets the data's /Length.
void WriteStream(PdfDocument& document, int number, PdfDictionary dictionary, std::string_view data);

} // namespace pdf
