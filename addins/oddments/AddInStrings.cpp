/*
 * Keeps the server's display texts and looks them up by number through the platform's module
 * strings. The texts are registered and read in the same function, so a caller needs no set-up
 * step.
 */
#include "addins/oddments/AddInStrings.h"

#include "platform/core/ModuleState.h"

std::string AddInString(uint32_t id)
{
    // Must stay ahead of the lookup, which passes only the id and so relies on the table being
    // registered already. Being static, it is built once and stays registered between calls. A new
    // id needs a row here as well as its constant.
    static const plat::ModuleStrings table("Oddments", {
                                                           {kStrLibraryName, "Miscellaneous Objects"},
                                                           {kStrBarCode, "Bar Code"},
                                                           {kStrComb, "Comb"},
                                                           {kStrRotateText, "Rotate Text"},
                                                           {kStrArrowLine, "Arrow Line"},
                                                           {kStrAnnotationLine, "Annotation Line"},
                                                           {kStrCircle, "Circle"},
                                                           {kStrCurve, "Curve"},
                                                           {kStrNoFill, "No fill"},
                                                           {kStrArc, "Arc"},
                                                           {kStrPie, "Pie"},
                                                           {kStrChord, "Chord"},
                                                           {kStrCircleText, "Circle Text"},
                                                           {kStrNull, "(none)"},
                                                           {kStrFormInfo, "Form Info"},
                                                           {kStrDate, "Date"},
                                                       });
    return plat::LoadString(id);
}
