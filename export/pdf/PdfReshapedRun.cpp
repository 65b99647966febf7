#include "export/pdf/PdfReshapedRun.h"

#include "platform/core/ThreadCache.h"

#include <QByteArray>
#include <QHashFunctions>
#include <QString>

#include <hb.h>

#include <memory>
#include <unordered_map>

namespace pdf {

namespace {

template <typename T, void (*Destroy)(T*)>
struct Deleter {
    void operator()(T* p) const { Destroy(p); }
};
using Font = std::unique_ptr<hb_font_t, Deleter<hb_font_t, hb_font_destroy>>;
using Buffer = std::unique_ptr<hb_buffer_t, Deleter<hb_buffer_t, hb_buffer_destroy>>;

// HarfBuzz reads the font's tables through Qt, which has the font loaded already; each
// table is read once and kept by the face.
hb_blob_t* TableOf(hb_face_t*, hb_tag_t tag, void* font)
{
    const char name[] = {static_cast<char>(tag >> 24), static_cast<char>(tag >> 16), static_cast<char>(tag >> 8),
                         static_cast<char>(tag), 0};
    auto* table = new QByteArray(static_cast<const QRawFont*>(font)->fontTable(name));
    return hb_blob_create(table->constData(), static_cast<unsigned>(table->size()), HB_MEMORY_MODE_READONLY, table,
                          [](void* bytes) { delete static_cast<QByteArray*>(bytes); });
}

Font MakeFont(const QRawFont& font)
{
    hb_face_t* face =
        hb_face_create_for_tables(TableOf, new QRawFont(font), [](void* raw) { delete static_cast<QRawFont*>(raw); });
    Font made(hb_font_create(face));
    hb_face_destroy(face);
    return made;
}

// A font file's face, whatever size Qt draws it at: glyphs are chosen the same at every size.
QString FaceOf(const QRawFont& font)
{
    return font.familyName() + u'\n' + font.styleName() + u'\n' + QString::number(font.weight()) + u'\n' +
           QString::number(static_cast<int>(font.style()));
}

struct RawFontHash {
    size_t operator()(const QRawFont& font) const { return qHash(font); }
};

// Fonts made for HarfBuzz, one a face, kept for the next lines drawn in them and found
// again by the size Qt drew them at (the fonts go with the application, so the cache is
// emptied before it).
struct FontCache {
    std::unordered_map<QString, Font> byFace;
    std::unordered_map<QRawFont, hb_font_t*, RawFontHash> bySize;
};
constexpr size_t kMaxCachedFaces = 32;
constexpr size_t kMaxCachedSizes = 128;

hb_font_t* HarfBuzzFont(const QRawFont& font)
{
    thread_local plat::ThreadCache<FontCache> cache;
    if (const auto found = cache->bySize.find(font); found != cache->bySize.end()) return found->second;
    if (cache->byFace.size() >= kMaxCachedFaces || cache->bySize.size() >= kMaxCachedSizes) *cache = FontCache();
    const QString face = FaceOf(font);
    auto made = cache->byFace.find(face);
    if (made == cache->byFace.end()) made = cache->byFace.emplace(face, MakeFont(font)).first;
    return cache->bySize.emplace(font, made->second.get()).first->second;
}

} // namespace

ReshapedRun ReshapeRun(const QRawFont& font, QStringView text, bool rightToLeft)
{
    const Buffer buffer(hb_buffer_create());
    const int length = static_cast<int>(text.size());
    hb_buffer_add_utf16(buffer.get(), reinterpret_cast<const uint16_t*>(text.utf16()), length, 0, length);
    hb_buffer_set_direction(buffer.get(), rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer.get());
    hb_shape(HarfBuzzFont(font), buffer.get(), nullptr, 0);
    // HarfBuzz gives right-to-left glyphs in drawn order; Qt keeps them in typing order.
    if (rightToLeft) hb_buffer_reverse(buffer.get());
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
    ReshapedRun run;
    run.glyphs.reserve(count);
    run.clusters.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        run.glyphs.push_back(infos[i].codepoint);
        run.clusters.push_back(infos[i].cluster);
    }
    return run;
}

} // namespace pdf
