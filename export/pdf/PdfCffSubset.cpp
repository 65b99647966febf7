#include "export/pdf/PdfCffSubset.h"

#include "export/pdf/PdfCffCharset.h"

#include <hb-subset.h>
#include <hb.h>

#include <memory>
#include <utility>
#include <vector>
#include <string_view>

namespace pdf {

namespace {

template <class T, void (*Destroy)(T*)>
struct Deleter {
    void operator()(T* p) const { Destroy(p); }
};
using Blob = std::unique_ptr<hb_blob_t, Deleter<hb_blob_t, hb_blob_destroy>>;
using Face = std::unique_ptr<hb_face_t, Deleter<hb_face_t, hb_face_destroy>>;
using Input = std::unique_ptr<hb_subset_input_t, Deleter<hb_subset_input_t, hb_subset_input_destroy>>;
using Plan = std::unique_ptr<hb_subset_plan_t, Deleter<hb_subset_plan_t, hb_subset_plan_destroy>>;

constexpr hb_tag_t kCff = HB_TAG('C', 'F', 'F', ' ');

// The tables a CFF font is drawn and measured from; layout and naming tables are not needed
// to show glyphs by number.
constexpr std::string_view kTables[] = {"CFF ", "head", "hhea", "hmtx", "maxp", "OS/2", "post", "vhea", "vmtx", "VORG"};

Blob BlobOf(std::string_view bytes)
{
    return Blob(
        hb_blob_create(bytes.data(), static_cast<unsigned>(bytes.size()), HB_MEMORY_MODE_DUPLICATE, nullptr, nullptr));
}

std::string BytesOf(hb_blob_t* blob)
{
    unsigned length = 0;
    const char* data = hb_blob_get_data(blob, &length);
    return data ? std::string(data, length) : std::string();
}

// A font file of the installed font's tables, as HarfBuzz reads whole font files.
Blob SourceFile(const FontTableSource& tables)
{
    Face builder(hb_face_builder_create());
    for (const std::string_view tag : kTables) {
        const std::string data = tables(tag);
        if (data.empty()) continue;
        const Blob blob = BlobOf(data);
        hb_face_builder_add_table(builder.get(), hb_tag_from_string(tag.data(), 4), blob.get());
    }
    return Blob(hb_face_reference_blob(builder.get()));
}

// The CID that shows each glyph: by the charset in a CID-keyed font, else the glyph's own
// number; a glyph the program does not have shows the missing glyph.
std::vector<uint16_t> CidsOf(const CffCharset& charset, const std::vector<hb_codepoint_t>& glyphs)
{
    std::vector<uint16_t> cids;
    for (const hb_codepoint_t glyph : glyphs) {
        uint16_t cid = 0;
        if (glyph != HB_MAP_VALUE_INVALID)
            cid = charset.cidKeyed ? (glyph < charset.cids.size() ? charset.cids[glyph] : 0)
                                   : static_cast<uint16_t>(glyph);
        cids.push_back(cid);
    }
    return cids;
}

// A CID-keyed program is written as its CFF table alone, any other as an OpenType file.
void TakeProgram(CffSubset& subset, const CffCharset& charset, std::string cff, hb_blob_t* file)
{
    subset.bareCff = charset.cidKeyed;
    subset.program = charset.cidKeyed ? std::move(cff) : BytesOf(file);
}

} // namespace

CffSubset SubsetCff(const FontTableSource& tables, const std::vector<uint16_t>& glyphs)
{
    CffSubset subset;
    if (tables("CFF ").empty()) {
        subset.fault = "the font has no CFF outlines";
        return subset;
    }
    const Blob file = SourceFile(tables);
    const Face source(hb_face_create(file.get(), 0));
    const Input input(hb_subset_input_create_or_fail());
    if (!input) {
        subset.fault = "no memory for the subsetter";
        return subset;
    }
    hb_set_t* keep = hb_subset_input_glyph_set(input.get());
    for (const uint16_t glyph : glyphs) hb_set_add(keep, glyph);
    const Plan plan(hb_subset_plan_create_or_fail(source.get(), input.get()));
    const Face result(plan ? hb_subset_plan_execute_or_fail(plan.get()) : nullptr);
    if (!result) {
        subset.fault = "the subsetter could not subset its CFF outlines";
        return subset;
    }

    const Blob cffTable(hb_face_reference_table(result.get(), kCff));
    std::string cff = BytesOf(cffTable.get());
    const CffCharset charset = ReadCffCharset(cff);
    // A CID-keyed font whose charset cannot be read could not be shown right.
    if (cff.empty() || (charset.cidKeyed && charset.cids.empty())) {
        // The subsetter leaves out a CFF table it could not read.
        subset.fault =
            cff.empty() ? "the subsetter could not read its CFF outlines" : "the charset of its subset cannot be read";
        return subset;
    }
    const hb_map_t* numbers = hb_subset_plan_old_to_new_glyph_mapping(plan.get());
    std::vector<hb_codepoint_t> kept;
    for (const uint16_t glyph : glyphs) kept.push_back(hb_map_get(numbers, glyph));
    subset.cids = CidsOf(charset, kept);
    const Blob subsetFile(hb_face_reference_blob(result.get()));
    TakeProgram(subset, charset, std::move(cff), subsetFile.get());
    return subset;
}

CffSubset WholeCff(const FontTableSource& tables, const std::vector<uint16_t>& glyphs)
{
    CffSubset whole;
    whole.whole = true;
    std::string cff = tables("CFF ");
    const CffCharset charset = ReadCffCharset(cff);
    if (cff.empty() || (charset.cidKeyed && charset.cids.empty())) {
        whole.fault = cff.empty() ? "the font has no CFF outlines" : "the charset of its CFF outlines cannot be read";
        return whole;
    }
    whole.cids = CidsOf(charset, std::vector<hb_codepoint_t>(glyphs.begin(), glyphs.end()));
    const Blob file = charset.cidKeyed ? Blob() : SourceFile(tables);
    TakeProgram(whole, charset, std::move(cff), file.get());
    return whole;
}

std::string CffEmbeddingFault(const FontTableSource& tables) { return SubsetCff(tables, {0}).fault; }

} // namespace pdf
