/*
 * Draws a tool-bar image for a command as one or two coloured letters on a transparent ground.
 * BarImage looks the command up in a table that is built at the first call and shared by later
 * ones. A new button needs an entry in that table, or its image stays blank.
 */
#include "controls/filler/FillerBarImages.h"

#include "controls/filler/FillerCommandIds.h"
#include "resources/panelry/api/CommandIds.h"

#include <QPainter>
#include <QPixmap>

#include <unordered_map>

namespace filler {
namespace {

struct BarGlyph {
    const char* text; // one or two characters drawn on the button
    QRgb colour;
};

// The map is a function-local static, so it is built once, on first use, and the returned
// reference stays valid between calls.
const std::unordered_map<unsigned, BarGlyph>& BarGlyphs()
{
    static const std::unordered_map<unsigned, BarGlyph> glyphs{
        {ID_FILE_PRINT, {"P", 0x202020}},
        {ID_FILE_PRINT_SETUP, {"S", 0x202020}},
        {ID_FILE_PRINT_PREVIEW, {"V", 0x000080}},
        {kPrintTunerCommand, {"T", 0x000080}},
        {kFillFormCommand, {"F", 0x008000}},
        {kHighlightFillAreasCommand, {"H", 0x808000}},
        {kFillOutCommand, {"O", 0x008000}},
        {kFitInWindowCommand, {"W", 0x000080}},
        {kPageWidthCommand, {"|", 0x000080}},
        {kZoomInCommand, {"+", 0x000000}},
        {kZoomOutCommand, {"-", 0x000000}},
        {kAppendRecordSetCommand, {"A", 0x008000}},
        {kInsertRecordSetCommand, {"I", 0x008000}},
        {kDuplicateRecordSetCommand, {"D", 0x008000}},
        {kDeleteRecordSetCommand, {"x", 0x800000}},
        {kDeleteAllRecordSetsCommand, {"X", 0x800000}},
        {kFindCommand, {"?", 0x000080}},
        {kFindNextCommand, {"?>", 0x000080}},
        {kSortCommand, {"S", 0x000080}},
        {kFirstRecordSetCommand, {"|<", 0x000000}},
        {kPreviousRecordSetCommand, {"<", 0x000000}},
        {kNextRecordSetCommand, {">", 0x000000}},
        {kLastRecordSetCommand, {">|", 0x000000}},
        {kLockRecordSetCommand, {"L", 0x800000}},
        {kShowDataCommand, {"DB", 0x000080}},
        {kImportDataCommand, {"In", 0x008000}},
        {kExportDataCommand, {"Ex", 0x008000}},
    };
    return glyphs;
}

} // namespace

QIcon BarImage(unsigned command)
{
    QPixmap image(16, 15);
    image.fill(Qt::transparent);
    const auto found = BarGlyphs().find(command);
    // An unknown command gets an empty image of the same size rather than a null icon.
    if (found == BarGlyphs().end()) return QIcon(image);
    QPainter painter(&image);
    QFont font("Arial");
    // For a single character text[1] is the terminating zero, which selects the larger font: "P"
    // is drawn at 12 pixels, "DB" at 9 so that both letters fit.
    font.setPixelSize(found->second.text[1] ? 9 : 12);
    font.setBold(true);
    painter.setFont(font);
    // The table's colours have no alpha byte; fromRgb ignores alpha and makes them opaque.
    painter.setPen(QColor::fromRgb(found->second.colour));
    painter.drawText(QRect(0, 0, 16, 15), Qt::AlignCenter, QString::fromLatin1(found->second.text));
    return QIcon(image);
}

} // namespace filler
