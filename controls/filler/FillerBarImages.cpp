#include "controls/filler/FillerBarImages.h"

#include <QPainter>
#include <QPixmap>

#include <unordered_map>

namespace filler {
namespace {

struct BarGlyph {
    const char* text; // one or two characters drawn on the button
    QRgb colour;
};

const std::unordered_map<unsigned, BarGlyph>& BarGlyphs()
{
    static const std::unordered_map<unsigned, BarGlyph> glyphs{
        {57607, {"P", 0x202020}},  {57606, {"S", 0x202020}},  {57609, {"V", 0x000080}},  {32771, {"T", 0x000080}},
        {32773, {"F", 0x008000}},  {34033, {"H", 0x808000}},  {32770, {"O", 0x008000}},  {34000, {"W", 0x000080}},
        {34001, {"|", 0x000080}},  {34014, {"+", 0x000000}},  {34015, {"-", 0x000000}},  {34021, {"A", 0x008000}},
        {32775, {"I", 0x008000}},  {34022, {"D", 0x008000}},  {34023, {"x", 0x800000}},  {34024, {"X", 0x800000}},
        {34025, {"?", 0x000080}},  {34026, {"?>", 0x000080}}, {34027, {"S", 0x000080}},  {34028, {"|<", 0x000000}},
        {34030, {"<", 0x000000}},  {34031, {">", 0x000000}},  {34029, {">|", 0x000000}}, {32781, {"L", 0x800000}},
        {32774, {"DB", 0x000080}}, {32776, {"In", 0x008000}}, {32777, {"Ex", 0x008000}},
    };
    return glyphs;
}

} // namespace

QIcon BarImage(unsigned command)
{
    QPixmap image(16, 15);
    image.fill(Qt::transparent);
    const auto found = BarGlyphs().find(command);
    if (found == BarGlyphs().end()) return QIcon(image);
    QPainter painter(&image);
    QFont font("Arial");
    font.setPixelSize(found->second.text[1] ? 9 : 12);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(found->second.colour));
    painter.drawText(QRect(0, 0, 16, 15), Qt::AlignCenter, QString::fromLatin1(found->second.text));
    return QIcon(image);
}

} // namespace filler
