#include "export/pdf/PdfCffSubset.h"

#include "export/pdf/PdfCffCharset.h"

#include <hb-subset.h>
#include <hb.h>

#include <memory>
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

// A font of the installed font's tables, as HarfBuzz reads whole font files.
Face SourceFace(const FontTableSource& tables)
{
    Face builder(hb_face_builder_create());
    for (const std::string_view tag : kTables) {
        const std::string data = tables(tag);
        if (data.empty()) continue;
        const Blob blob = BlobOf(data);
        hb_face_builder_add_table(builder.get(), hb_tag_from_string(tag.data(), 4), blob.get());
    }
    const Blob file(hb_face_reference_blob(builder.get()));
    return Face(hb_face_create(file.get(), 0));
}

} // namespace

CffSubset SubsetCff(const FontTableSource& tables, const std::vector<uint16_t>& glyphs)
{
    CffSubset subset;
    if (tables("CFF ").empty()) return subset;
    const Face source = SourceFace(tables);
    const Input input(hb_subset_input_create_or_fail());
    if (!input) return subset;
    hb_set_t* keep = hb_subset_input_glyph_set(input.get());
    for (const uint16_t glyph : glyphs) hb_set_add(keep, glyph);
    const Plan plan(hb_subset_plan_create_or_fail(source.get(), input.get()));
    if (!plan) return subset;
    const Face result(hb_subset_plan_execute_or_fail(plan.get()));
    if (!result) return subset;

    const Blob cffTable(hb_face_reference_table(result.get(), kCff));
    const std::string cff = BytesOf(cffTable.get());
    const CffCharset charset = ReadCffCharset(cff);
    // A CID-keyed font whose charset cannot be read could not be shown right.
    if (cff.empty() || (charset.cidKeyed && charset.cids.empty())) return subset;

    const hb_map_t* numbers = hb_subset_plan_old_to_new_glyph_mapping(plan.get());
    for (const uint16_t glyph : glyphs) {
        const hb_codepoint_t kept = hb_map_get(numbers, glyph);
        uint16_t cid = 0; // a glyph the font does not have shows the missing glyph
        if (kept != HB_MAP_VALUE_INVALID)
            cid =
                charset.cidKeyed ? (kept < charset.cids.size() ? charset.cids[kept] : 0) : static_cast<uint16_t>(kept);
        subset.cids.push_back(cid);
    }
    subset.bareCff = charset.cidKeyed;
    if (charset.cidKeyed) {
        subset.program = cff;
    } else {
        const Blob file(hb_face_reference_blob(result.get()));
        subset.program = BytesOf(file.get());
    }
    return subset;
}

} // namespace pdf
