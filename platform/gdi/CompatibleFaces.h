#pragma once
// The Windows face names that draw with an installed metric-compatible (or look-alike)
// family. One table serves every path that answers for a face name: resolving a logical
// font, asking whether a face is available, Qt's own substitutions and the font listing,
// so a face found by one is found by all.

namespace plat {

struct CompatibleFace {
    const char* face;
    const char* family;
    // Offered by name in a full font listing; the others are found when asked for but not
    // listed, since their family only stands in for them.
    bool listed;
};

inline constexpr CompatibleFace kCompatibleFaces[] = {
    {"Arial", "Liberation Sans", true},
    {"Helvetica", "Liberation Sans", false},
    {"MS Sans Serif", "Liberation Sans", false},
    {"MS Shell Dlg", "Liberation Sans", false},
    {"MS Shell Dlg 2", "Liberation Sans", false},
    {"System", "Liberation Sans", false},
    {"Tahoma", "Liberation Sans", false},
    {"Verdana", "Liberation Sans", false},
    {"Times New Roman", "Liberation Serif", true},
    {"Times", "Liberation Serif", false},
    {"MS Serif", "Liberation Serif", false},
    {"Courier New", "Liberation Mono", true},
    {"Courier", "Liberation Mono", false},
    {"Fixedsys", "Liberation Mono", false},
};

} // namespace plat
