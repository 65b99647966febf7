#pragma once
// Measuring and layout of the paragraph model with the installed fonts: runs are measured,
// paragraphs broken into lines at any character, and the block placed in its frame by
// margins, alignments, rotation and the ruled mode. Lengths in 1/1270 inch.
//
// Where single-byte text had one width per byte, each character has one here: advances,
// justification shares and hit tests step by character (offsets stay UTF-8 byte offsets).

#include "objects/text/TextModel.h"
#include "platform/gdi/Geometry.h"
#include "platform/gdi/GdiTypes.h"

#include <string>

namespace textmodel {

// The installed font a format resolves to.
struct InstalledFont {
    plat::LogFont font;
    plat::NewTextMetric metrics;
    bool found = false; // false: nothing matched even the fallback; measure the default font
};

// The family of `face` with `fontType`, else of another type (4, 1, 2), else the fallback
// format's face and type. `face` and `fontType` are left as finally used.
InstalledFont FindInstalledFont(const RunFormat& fallback, std::string& face, int32_t& fontType);

// ---- measuring --------------------------------------------------------------------------

// round(points x 1270 / 72), half up.
int32_t PointsToUnits(int32_t points);

struct FontRatios {
    double averageWidth = 0.5; // average character width / em size
    double overhang = 0.0;     // overhang / em size
};
// 0.5 and 0 when the em size is not known (0).
FontRatios RatiosOfFont(int32_t emSize, int32_t averageCharWidth, int32_t overhang);

// Fills the width ratios of the characters the run holds (the run's own, or the settings'
// default ones when character formatting is off), its ratios, line height and ascent.
void MeasureRun(const TextParagraph& paragraph, TextRun& run, TextLayoutSettings& settings);
// Line height and ascent of `face` in `format`'s type at `points`; fonts of other types
// than 1, 2 and 4 leave both untouched. Ruled mode adds the rule thickness to both.
void MeasureFormatHeight(const TextLayoutSettings& settings, const std::string& face, const RunFormat& format,
                         int32_t points, int32_t& lineHeight, int32_t& ascent);

// Advance of the character at `offset` of `run` without and with the justification share.
int32_t PlainAdvance(const TextLayoutSettings& settings, const TextParagraph& paragraph, const TextRun& run,
                     int32_t offset);
int32_t CharAdvance(const TextLayoutSettings& settings, const TextParagraph& paragraph, const TextRun& run,
                    int32_t offset);
// What justification adds to every character but the last (0 unless justified and the
// paragraph, whose natural width must be current, is narrower than the available width).
int32_t JustificationShare(const TextLayoutSettings& settings, const TextParagraph& paragraph);
// The inner width (rotation 0) or inner height (900, 2700) lines are broken at.
int32_t AvailableWidth(const TextLayoutSettings& settings);

// Stores the paragraph's height and ascent from its measured runs.
void MeasureParagraphHeight(const TextLayoutSettings& settings, TextParagraph& paragraph);
int32_t ParagraphNaturalWidth(const TextLayoutSettings& settings, const TextParagraph& paragraph);
// Rebuilds the paragraph's lines (at any character; one line unless multi-line) and
// returns its laid-out width.
int32_t BreakParagraph(const TextLayoutSettings& settings, TextParagraph& paragraph);

// ---- placement (points relative to the text origin unless said) -------------------------

// Fills the settings' inner frame and text origin for a frame and rotation.
void ComputeTextOrigin(TextLayoutSettings& settings, int32_t left, int32_t top, int32_t right, int32_t bottom,
                       int32_t rotation);
// Where the paragraph's first line starts, at the top of the paragraph. In ruled mode a
// caption taller than the first paragraph moves the text down; a shorter one is made as
// tall as that paragraph.
plat::Point ParagraphOrigin(TextLayoutSettings& settings, const TextParagraph* model, const TextParagraph* paragraph,
                            bool multiLine);
// The top of the offset's line at the offset (text is drawn at top + line ascent).
plat::Point OffsetToPoint(TextLayoutSettings& settings, const TextParagraph* model, const TextParagraph* paragraph,
                          int32_t offset);
struct TextHit {
    int paragraph = 0;
    int32_t offset = 0;
};
TextHit PointToOffset(TextLayoutSettings& settings, const TextParagraph* model, plat::Point point);
// The line with first <= offset < end, else the last line.
TextLine* LineHolding(const TextParagraph& paragraph, int32_t offset);

// ---- whole model -------------------------------------------------------------------------

// Removes empty runs, merges equal neighbours and measures every run again.
void NormaliseModel(TextParagraph* model, TextLayoutSettings& settings);
// Height, natural width and lines of one paragraph whose runs are measured.
void LayoutParagraph(TextParagraph& paragraph, const TextLayoutSettings& settings);
// The text origin (unless frozen), then every paragraph measured and broken into lines.
void LayoutModel(TextParagraph* model, TextLayoutSettings& settings, bool originFrozen = false);
// The same for runs measured already (after a format change measured the changed ones).
void LayoutModelWithoutMeasuring(TextParagraph* model, TextLayoutSettings& settings, bool originFrozen = false);

} // namespace textmodel
