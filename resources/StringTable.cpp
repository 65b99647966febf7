/*
 * Keeps the library's texts in a compile-time array ordered by id and answers lookups with a
 * binary search over it. FindString hands out views into static storage, so nothing is allocated
 * and a returned view needs no release. CopyWholeCharacters is independent of the table: it takes
 * the found text to a caller's fixed-size buffer and shortens it at a UTF-8 boundary. There is no
 * mutable state, so calls may come in any order.
 */
#include "resources/StringTable.h"

#include <algorithm>
#include <iterator>

namespace vlxres {
namespace {

struct StringEntry {
    unsigned id;
    std::string_view text;
};

// Sorted by id. Two blanks after "Karvatek" in some start-up texts are part of the text.
constexpr StringEntry kStrings[] = {
    {40001, "Layer"},
    {40002, "Page"},
    {40003, "Inches"},
    {40004, "Centimeters"},
    {40005, "General"},
    {40006, "Initializing Vellumix Core Component"},
    {40007, "Initializing Vellumix Drawing Object Component"},
    {40008, "Initializing Vellumix DataBase Component"},
    {40009, "Initializing Karvatek  Image Component"},
    {40010, "Initializing Vellumix Rich Edit Component"},
    {40011, "Initializing Vellumix Utility Component"},
    {40012, "Initializing Vellumix Formula Component"},
    {40013, "Initializing Vellumix Add in Component"},
    {40014, "Initializing Karvatek  HTML Component"},
    {40015, "Initializing Karvatek  RTF Component"},
    {40016, "Initializing Vellumix Filler ActiveX Control"},
    {40017, "Initializing Vellumix Filler Print Control"},
    {40018, "Initialize complete"},
    {40019, "Initializing Vellumix Scrapbook Component"},
    {40020, "Loading Vellumix Add-in Objects"},
    {40021, "Loading Vellumix Options"},
    {40022, "Initializing Karvatek XML Scribe Component"},
    {40023, "Initializing Karvatek  PDF Component"},
    {40024, "Initialize Vellumix Core Component Failure!"},
    {40025, "Initialize Vellumix Drawing Object Component Failure!"},
    {40026, "Initialize Vellumix DataBase Component Failure!"},
    {40027, "Initialize Karvatek  Image Component Failure!"},
    {40028, "Initialize Vellumix Rich Edit Component Failure!"},
    {40029, "Initialize Vellumix Utility Component Failure!"},
    {40030, "Initialize Vellumix Formula Component Failure!"},
    {40031, "Initialize Vellumix Add in Component Failure!"},
    {40032, "Initialize Vellumix Filler ActiveX Control Failure!"},
    {40033, "Initialize Vellumix Filler Print Control Failure!"},
    {40034, "Initialize Vellumix Scrapbook Component Failure!"},
    {40035, "Vellumix"},
    {40036, "Vellumix Template File (*.vlt)"},
    {40037, "Vellumix Form File (*.vlx)"},
    {40038, "All Files (*.*)"},
    {40039, "Error"},
    {40040, "OLE initialization failed.  Make sure that the OLE libraries are the correct version."},
    {40041, "Arial"},
    {40042, "None"},
    {40043, "Hairline"},
    {40044, "Lower-Left"},
    {40045, "Lower-Right"},
    {40046, "Upper-Left"},
    {40047, "Upper-Right"},
    {40048, "None"},
    {40049, "No enough disk space!"},
};

// The binary search in FindString relies on this order, so an entry put in the wrong place stops
// the build. Equal neighbours still pass, and the search would then find the first of them.
static_assert(std::is_sorted(std::begin(kStrings), std::end(kStrings),
                             [](const StringEntry& a, const StringEntry& b) { return a.id < b.id; }));

// UTF-8 continuation bytes have the form 10xxxxxx: 0xA9 masks to 0x80 and matches, while the lead
// byte 0xC3 masks to 0xC0 and does not.
bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

} // namespace

std::string_view FindString(unsigned id)
{
    const auto found = std::lower_bound(std::begin(kStrings), std::end(kStrings), id,
                                        [](const StringEntry& e, unsigned key) { return e.id < key; });
    // The search yields the first entry whose id is not below the key, so id 1 lands on 40001 and
    // must be rejected here; 40050 runs off the end.
    if (found == std::end(kStrings) || found->id != id) return {};
    return found->text;
}

unsigned CopyWholeCharacters(std::string_view text, char* buffer, unsigned size)
{
    // A size of 0 has to leave here, because size - 1 below would wrap round to a huge length.
    if (!buffer || size == 0) return 0;
    // One byte stays reserved for the terminator. Example: "aé" is 3 bytes; with size 3 the cut is
    // at 2, text[2] is a continuation byte, so length drops to 1 and only "a" is copied.
    size_t length = std::min<size_t>(text.size(), size - 1);
    // Back off to the start of a character when the cut falls inside one.
    if (length < text.size())
        while (length > 0 && IsContinuationByte(text[length])) --length;
    std::copy_n(text.data(), length, buffer);
    buffer[length] = '\0';
    return static_cast<unsigned>(length);
}

} // namespace vlxres
