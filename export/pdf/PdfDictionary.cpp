/*
 * Builds dictionary text by appending: the typed setters turn their value into text and hand it to
 * Value, which adds the line and returns the object for chaining, and WriteStream adds the length
 * and writes the whole object.
 */
#include "export/pdf/PdfDictionary.h"

#include "export/pdf/PdfDocument.h"

#include <string>

namespace pdf {

PdfDictionary& PdfDictionary::Name(std::string_view key, std::string_view name)
{
    return Value(key, std::string("/").append(name));
}

PdfDictionary& PdfDictionary::Integer(std::string_view key, int64_t value) { return Value(key, std::to_string(value)); }

PdfDictionary& PdfDictionary::Reference(std::string_view key, int number)
{
    return Value(key, std::to_string(number) + " 0 R");
}

PdfDictionary& PdfDictionary::Integers(std::string_view key, const std::vector<int64_t>& values)
{
    // The values 1 and 2 give "[ 1 2 ]", an empty list "[ ]".
    std::string array = "[";
    for (const int64_t value : values) array.append(" ").append(std::to_string(value));
    return Value(key, array + " ]");
}

PdfDictionary& PdfDictionary::Value(std::string_view key, std::string_view text)
{
    m_entries.append("/").append(key).append(" ").append(text).append("\r\n");
    return *this;
}

std::string PdfDictionary::Text() const { return "<<\r\n" + m_entries + ">>\r\n"; }

void WriteStream(PdfDocument& document, int number, PdfDictionary dictionary, std::string_view data)
{
    // The dictionary is a copy, so the caller's gets no Length; the count leaves out the line
    // breaks put around the data.
    dictionary.Integer("Length", static_cast<int64_t>(data.size()));
    std::string text = dictionary.Text();
    text.append("stream\r\n").append(data).append("\r\nendstream\r\n");
    document.WriteObject(text, number);
}

} // namespace pdf
