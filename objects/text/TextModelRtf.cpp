/*
 * Picks writer or reader by the archive's direction. Storing gives 0 whatever happens; loading
 * passes on the result of ParseRtf.
 */
#include "objects/text/TextModelRtf.h"

#include "objects/text/TextModelRtfReader.h"
#include "objects/text/TextModelRtfWriter.h"
#include "platform/archive/Archive.h"

int SerializeModelAsRtf(plat::Archive& archive, TextParagraph** model, int flag, TextLayoutSettings& settings)
{
    if (archive.IsStoring()) {
        WriteModelAsRtf(archive, model, settings, flag);
        return 0;
    }
    return ParseRtf(archive, model, flag, settings);
}
