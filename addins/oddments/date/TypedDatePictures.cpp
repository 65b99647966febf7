/*
 * Derives from one date picture the looser pictures a typed date may also match, strictest first.
 * The picture is split into letter runs and literal text, the parts are loosened in place, and
 * joining them after each step yields the next picture, so every step builds on the one before.
 */
#include "addins/oddments/date/TypedDatePictures.h"

#include "common/TypedText.h"

#include <QString>

#include <algorithm>

namespace {

// A run of one unquoted picture letter, or a piece of text that stands for itself.
struct PicturePart {
    // Quotes are kept in the text, so joining unchanged parts gives back the exact picture.
    QString text;
    QChar letter; // null for text
};

std::vector<PicturePart> PictureParts(const QString& picture)
{
    std::vector<PicturePart> parts;
    bool quoted = false;
    for (qsizetype i = 0; i < picture.size(); ++i) {
        const QChar c = picture[i];
        if (c == u'\'') quoted = !quoted;
        // The closing quote has already switched quoted off, so it needs its own test to stay with
        // the literal text.
        if (quoted || c == u'\'' || !c.isLetter()) {
            if (parts.empty() || !parts.back().letter.isNull()) parts.push_back({});
            parts.back().text += c;
            continue;
        }
        qsizetype run = 1;
        while (i + run < picture.size() && picture[i + run] == c) ++run;
        parts.push_back({QString(run, c), c});
        i += run - 1;
    }
    return parts;
}

QString Joined(const std::vector<PicturePart>& parts)
{
    QString picture;
    for (const PicturePart& part : parts) picture += part.text;
    return picture;
}

// Separators between date parts: blanks and punctuation, which go with a weekday left out.
bool IsSeparator(const PicturePart& part)
{
    // Quoted text is never a separator, so words such as 'de' survive when the weekday goes.
    return part.letter.isNull() && !part.text.contains(u'\'') &&
           std::all_of(part.text.begin(), part.text.end(), [](QChar c) { return c.isSpace() || c.isPunct(); });
}

} // namespace

std::vector<std::string> TypedDatePictures(std::string_view picture)
{
    // The marks go, and nothing else changes: the picture keeps its own digits and letters.
    std::u32string kept = QString::fromUtf8(picture.data(), static_cast<qsizetype>(picture.size())).toStdU32String();
    // This must come before the split: a mark left inside a separator is neither blank nor
    // punctuation, and IsSeparator would turn it down.
    kept.erase(std::remove_if(kept.begin(), kept.end(), IsDirectionMark), kept.end());
    const QString plain = QString::fromStdU32String(kept);
    std::vector<PicturePart> parts = PictureParts(plain);
    std::vector<std::string> pictures{plain.toStdString()};
    // "dd.MM.yyyy" becomes "d.M.yyyy"; month names and years keep their length.
    for (PicturePart& part : parts)
        if ((part.letter == u'd' || part.letter == u'M') && part.text.size() == 2) part.text.truncate(1);
    pictures.push_back(Joined(parts).toStdString());
    const auto weekday = std::find_if(parts.begin(), parts.end(), [](const PicturePart& part) {
        return part.letter == u'd' && part.text.size() >= 3;
    });
    if (weekday != parts.end()) {
        // Only one neighbouring separator goes, the following one by preference: "dddd, d.M."
        // becomes "d.M.", and "d.M. dddd" loses the blank before. Taking both could run two parts
        // together.
        const bool after = weekday + 1 != parts.end() && IsSeparator(*(weekday + 1));
        const bool before = !after && weekday != parts.begin() && IsSeparator(*(weekday - 1));
        auto from = before ? weekday - 1 : weekday;
        auto to = after ? weekday + 2 : weekday + 1;
        parts.erase(from, to);
        pictures.push_back(Joined(parts).toStdString());
    }
    // Comparing neighbours is enough, because no step lengthens the picture and dropping the
    // weekday shortens it, so the first and last cannot match unless all do.
    pictures.erase(std::unique(pictures.begin(), pictures.end()), pictures.end());
    return pictures;
}
