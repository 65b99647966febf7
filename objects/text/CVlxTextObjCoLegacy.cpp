// Text of documents older than RTF text: the paragraph model is read as it was stored and,
// for labels, turned into this object's RTF at once.
#include "objects/text/CVlxTextObjCo.h"
#include "objects/text/CZeltEdit.h"
#include "objects/text/TextModelRtfWriter.h"

#include "document/api/IFileComponent.h"
#include "platform/core/GlobalMemory.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

// The layout an old object's text had: its format block and its legacy caption rectangle.
TextLayoutSettings LegacySettings(const TextFormat& format, const RectBlock& rect, double unitsPerPixel)
{
    TextLayoutSettings settings;
    settings.multipleParagraphs = format.multiLine;
    settings.multiLine = format.legacyMultiLine;
    if (unitsPerPixel > 0.0) settings.unitsPerPixel = unitsPerPixel;
    settings.characterFormatting = format.charFormatting;
    settings.verticalAlignment = format.vAlign;
    settings.horizontalAlignment = format.hAlign;
    settings.paragraphSpacing = format.paragraphSpacing;
    settings.rotation = format.rotation;
    settings.ruled = format.ruledMode;
    settings.caption = {rect.caption[0], rect.caption[1], rect.caption[2], rect.caption[3]};
    settings.ruleThickness = static_cast<double>(format.ruleThickness);

    RunFormat& run = settings.defaultFormat;
    run.fontType = format.fontType;
    std::memcpy(run.face, format.font.lfFaceName, sizeof run.face);
    run.face[sizeof run.face - 1] = '\0';
    // The height word counts half points once the block is loaded; runs count points.
    // Counted wide: a damaged block may hold any height, the extremes included.
    const int64_t halfPoints = std::llabs(static_cast<int64_t>(format.font.lfHeight));
    run.points = static_cast<int>(std::clamp<int64_t>((halfPoints + 1) / 2, 1, INT32_MAX));
    run.weight = format.font.lfWeight;
    run.italic = format.font.lfItalic;
    run.underline = format.font.lfUnderline;
    run.strikeout = format.font.lfStrikeOut;
    run.scale = format.charScale * 0.01;
    run.colour = format.textColour;
    settings.reserved = static_cast<int32_t>(format.textColour);
    return settings;
}

} // namespace

LONG CVlxTextObjCo::DocumentVersion() { return Document() ? Document()->GetDocVersion() : kRtfTextVersion; }

void CVlxTextObjCo::ReadLegacyModel(plat::Archive& ar) { CZeltEdit::SerializeModel(ar, &LegacyModel()); }

void CVlxTextObjCo::ConvertLegacyText()
{
    if (!LegacyModel()) return;
    RectBlock rect;
    GetRectBlock(&rect);
    int16_t fitMode = 0;
    double zoom = 1.0;
    double unitsPerPixel = 0.0;
    if (Document()) Document()->GetZoom(&fitMode, &zoom, &unitsPerPixel);
    const std::string rtf = ModelToRtf(LegacyModel(), LegacySettings(Format(), rect, unitsPerPixel));

    plat::HGLOBAL block = plat::GlobalAlloc(plat::GHND, rtf.size());
    if (!block) return; // the old text stays
    std::memcpy(plat::GlobalLock(block), rtf.data(), rtf.size());
    plat::GlobalUnlock(block);
    SetRtfHandle(block); // takes the block and recomputes the font summary
}
