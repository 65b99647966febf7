#pragma once
// The names a family listing reports, read once per font database. Whether a face is
// installed, and with which font type, is then a look-up in memory: asking the font
// configuration about a name costs a good part of a millisecond, and measuring a family
// costs the font engine a font, so a listing measures only the families it reports.

#include <QHash>
#include <QString>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct IndexedFace {
    std::string face; // the name a listing with no family reports
    QString family;   // the installed family it draws with
    int fontType = 0; // TRUETYPE_FONTTYPE or RASTER_FONTTYPE
};

class FontNameIndex {
public:
    // Reads the application's font database as it is now.
    FontNameIndex();

    // The index of the current font database, read again after each change of it.
    static std::shared_ptr<const FontNameIndex> Current();

    // In listing order: the Windows names whose compatible family is installed, then every
    // family.
    const std::vector<IndexedFace>& Faces() const { return m_faces; }
    // The face a name stands for, compared without regard to case (a compatible Windows name,
    // listed or not, else a family, which may carry its foundry in brackets); null when none
    // is installed.
    const IndexedFace* Find(std::string_view name) const;

private:
    std::vector<IndexedFace> m_faces;
    QHash<QString, size_t> m_compatible; // case-folded Windows name -> face
    // Windows names found when asked for but not listed: case-folded name -> face.
    QHash<QString, IndexedFace> m_unlisted;
    QHash<QString, size_t> m_families;   // case-folded family name -> face
};

} // namespace plat
