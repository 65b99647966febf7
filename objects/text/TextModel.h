#pragma once
// The paragraph model older documents kept their text in, and the document of the
// in-house editing window: a doubly linked list of paragraphs, each with its text and a
// doubly linked list of runs giving one character format to a range of the text. Text is
// UTF-8 and offsets are byte offsets on character boundaries. The model is addressed by a
// pointer to its first paragraph (null: empty) and freed explicitly (CZeltEdit::FreeModel).

#include "platform/core/LengthUnits.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>

// Font types of the platform's font enumeration.
constexpr int32_t kFontTypeRaster = 1;
constexpr int32_t kFontTypeDevice = 2;
constexpr int32_t kFontTypeScalable = 4;

// A run's character format; stored verbatim in documents, so every offset binds.
struct RunFormat {
    int32_t fontType = kFontTypeScalable;
    char face[32] = {};
    int32_t points = 8;
    int32_t weight = 400; // above 400 counts as bold
    uint8_t italic = 0;
    uint8_t underline = 0;
    uint8_t strikeout = 0; // drawn, never measured
    uint8_t reserved1 = 0;
    double scale = 1.0;  // horizontal character scale, 1.0 = 100 %
    uint32_t colour = 0; // COLORREF
    int32_t reserved2 = 0;
};
static_assert(sizeof(RunFormat) == 64);
static_assert(offsetof(RunFormat, points) == 36 && offsetof(RunFormat, scale) == 48 &&
              offsetof(RunFormat, colour) == 56);

// Resets every field to a fresh run's value.
void InitRunFormat(RunFormat& format);
// Copies what a format change carries: everything but strikeout and the reserved bytes.
void CopyRunFormat(RunFormat& destination, const RunFormat& source);
// Font type, face, size, weight, italic, underline, scale and colour equal.
bool SameRunFormat(const RunFormat& a, const RunFormat& b);

// Advance of each character a run holds divided by its font's average character width,
// filled on demand by the layout (the byte-indexed table of single-byte text, per character).
using CharWidthRatios = std::unordered_map<char32_t, double>;

struct TextLine {
    int32_t first = 0;
    int32_t end = 0; // exclusive
    int32_t height = 0;
    int32_t width = 0;
    int32_t ascent = 0;
    TextLine* previous = nullptr;
    TextLine* next = nullptr;
};

struct TextRun {
    int32_t start = 0;
    int32_t end = 0; // exclusive
    // Measurement results (length units and ratios), rebuilt by the layout.
    int32_t lineHeight = 0;
    int32_t ascent = 0;
    CharWidthRatios widths;
    double averageWidthRatio = 0.0;
    double overhangRatio = 0.0;
    // The format `widths` hold ratios for: they are kept while the run keeps that format.
    RunFormat widthsFormat;
    bool widthsMeasured = false;
    RunFormat format;
    TextRun* previous = nullptr;
    TextRun* next = nullptr;
};

struct TextParagraph {
    std::string text;
    // Layout results.
    int32_t height = 0;
    int32_t ascent = 0;
    int32_t laidOutWidth = 0;
    int32_t naturalWidth = 0;
    TextLine* firstLine = nullptr; // never null in a built paragraph
    TextRun* firstRun = nullptr;   // never null in a built paragraph
    TextParagraph* previous = nullptr;
    TextParagraph* next = nullptr;
};

struct TextRect32 {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

// How a model is laid out: one record per editing context. Lengths in 1/1270 inch.
struct TextLayoutSettings {
    int32_t multipleParagraphs = 1; // 0: Enter does not split paragraphs
    int32_t multiLine = 0;          // 1: paragraphs break into lines at the frame width
    double unitsPerPixel = plat::kUnitsPerScreenPixel;
    int32_t leftMargin = 0;
    int32_t topMargin = 0;
    int32_t rightMargin = 0;
    int32_t bottomMargin = 0;
    int32_t characterFormatting = 0; // 0: every run in the default format
    int32_t verticalAlignment = 0;   // 0 centre, 1 top, 2 bottom
    int32_t horizontalAlignment = 0; // 0 centre, 1 left, 2 right, 3 justified
    int32_t paragraphSpacing = 0;
    int32_t rotation = 0; // tenths of a degree: 0, 900 or 2700
    int32_t ruled = 0;    // 1: text on ruled lines after a caption
    TextRect32 caption;
    double ruleThickness = 0.0; // points
    RunFormat defaultFormat;
    int32_t reserved = 0;
    CharWidthRatios defaultWidths;
    double defaultAverageWidthRatio = 0.0;
    double defaultOverhangRatio = 0.0;
    RunFormat defaultWidthsFormat; // as TextRun::widthsFormat for defaultWidths
    bool defaultWidthsMeasured = false;
    int32_t originX = 0;
    int32_t originY = 0;
    TextRect32 innerFrame; // relative to the frame's top-left corner
    TextRect32 frame;
};

// Model operations.
namespace textmodel {

// Offset 0: the first run; else the first run with start < offset <= end, or the last.
TextRun* RunEndingAt(TextParagraph* paragraph, int32_t offset);
// The run with start <= offset < end, or the last.
TextRun* RunHolding(TextParagraph* paragraph, int32_t offset);
// -1 when the paragraph is not in the model.
int ParagraphIndex(const TextParagraph* model, const TextParagraph* paragraph);
// Stops at the last paragraph.
TextParagraph* ParagraphAt(TextParagraph* model, int index);
TextParagraph* LastParagraph(TextParagraph* model);
// Byte length of the character starting at offset / ending at offset (0 at the ends).
int CharLengthForward(const std::string& text, int32_t offset);
int CharLengthBackward(const std::string& text, int32_t offset);
// The start of the character holding offset (offsets past the end give the length).
int32_t SnapToCharStart(const std::string& text, int32_t offset);
// The character starting at offset and its byte length (a stray byte is its own value).
char32_t CharAt(const std::string& text, int32_t offset, int* length = nullptr);
int32_t ParagraphLinesHeight(const TextParagraph* paragraph);
int32_t ModelHeight(const TextParagraph* model, const TextLayoutSettings& settings);

// A paragraph with empty text, one fresh run and one zeroed line, linked to nothing.
TextParagraph* NewParagraph();
void FreeParagraph(TextParagraph* paragraph);

} // namespace textmodel
