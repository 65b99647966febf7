#include "platform/print/PrintedPdfText.h"

#include <QByteArray>
#include <QChar>
#include <QFile>
#include <QList>
#include <QLoggingCategory>
#include <QtEndian>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace plat {

Q_LOGGING_CATEGORY(lcPrintedText, "vlx.print.text")

namespace {

// The CJK radicals supplement and the Kangxi radicals.
bool IsRadical(char32_t c) { return c >= 0x2E80 && c <= 0x2FDF; }

// One character map of a font: code (as written, with its width in hex digits) to text.
struct CharacterMap {
    QByteArray codeSpace; // the codespacerange block as written
    int codeDigits = 4;
    std::map<uint32_t, QString> entries;
};

// The hex string <...> at data[*at] (after spaces); advances past it.
std::optional<QByteArray> HexString(const QByteArray& data, qsizetype* at)
{
    qsizetype i = *at;
    while (i < data.size() && QChar::isSpace(static_cast<uchar>(data[i]))) ++i;
    if (i >= data.size() || data[i] != '<') return std::nullopt;
    const qsizetype end = data.indexOf('>', i);
    if (end < 0) return std::nullopt;
    QByteArray hex = data.mid(i + 1, end - i - 1);
    hex.replace(' ', QByteArray()).replace('\n', QByteArray()).replace('\r', QByteArray());
    *at = end + 1;
    return hex;
}

QString Utf16Of(const QByteArray& hex)
{
    const QByteArray bytes = QByteArray::fromHex(hex);
    QString text;
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
        text.append(
            QChar(static_cast<char16_t>((static_cast<uchar>(bytes[i]) << 8) | static_cast<uchar>(bytes[i + 1]))));
    return text;
}

// The map's bfchar and bfrange entries; nothing when it holds something else to map.
std::optional<CharacterMap> ReadMap(const QByteArray& data)
{
    CharacterMap map;
    const qsizetype spaceStart = data.indexOf("begincodespacerange");
    const qsizetype spaceEnd = data.indexOf("endcodespacerange");
    if (spaceStart < 0 || spaceEnd < spaceStart) return std::nullopt;
    const qsizetype lineStart = data.lastIndexOf('\n', spaceStart) + 1;
    map.codeSpace = data.mid(lineStart, spaceEnd + qstrlen("endcodespacerange") - lineStart);
    qsizetype at = spaceStart + qstrlen("begincodespacerange");
    if (const auto low = HexString(data, &at)) map.codeDigits = static_cast<int>(std::max<qsizetype>(2, low->size()));
    if (data.contains("begincidrange") || data.contains("usecmap")) return std::nullopt;

    for (qsizetype from = data.indexOf("beginbfchar"); from >= 0; from = data.indexOf("beginbfchar", from)) {
        const qsizetype end = data.indexOf("endbfchar", from);
        if (end < 0) return std::nullopt;
        at = from + qstrlen("beginbfchar");
        while (at < end) {
            const auto code = HexString(data, &at);
            const auto text = code ? HexString(data, &at) : std::nullopt;
            if (!code || !text || at > end) break;
            map.entries[code->toUInt(nullptr, 16)] = Utf16Of(*text);
        }
        from = end;
    }
    for (qsizetype from = data.indexOf("beginbfrange"); from >= 0; from = data.indexOf("beginbfrange", from)) {
        const qsizetype end = data.indexOf("endbfrange", from);
        if (end < 0) return std::nullopt;
        at = from + qstrlen("beginbfrange");
        while (at < end) {
            const auto low = HexString(data, &at);
            const auto high = low ? HexString(data, &at) : std::nullopt;
            if (!low || !high) break;
            const uint32_t first = low->toUInt(nullptr, 16), last = high->toUInt(nullptr, 16);
            if (last < first || last - first > 0xFFFF) return std::nullopt;
            while (at < end && QChar::isSpace(static_cast<uchar>(data[at]))) ++at;
            if (at < end && data[at] == '[') {
                ++at;
                for (uint32_t code = first; code <= last; ++code) {
                    const auto text = HexString(data, &at);
                    if (!text) return std::nullopt;
                    map.entries[code] = Utf16Of(*text);
                }
                const qsizetype close = data.indexOf(']', at);
                if (close < 0 || close > end) return std::nullopt;
                at = close + 1;
            } else {
                const auto text = HexString(data, &at);
                if (!text) return std::nullopt;
                QString value = Utf16Of(*text);
                if (value.isEmpty()) return std::nullopt;
                // Each further code takes the next value of the text's last unit.
                for (uint32_t code = first; code <= last; ++code) {
                    map.entries[code] = value;
                    value.back() = QChar(static_cast<char16_t>(value.back().unicode() + 1));
                }
            }
        }
        from = end;
    }
    return map;
}

QByteArray Hex(const QString& text)
{
    QByteArray hex;
    for (const QChar c : text) hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex;
}

QByteArray WriteMap(const CharacterMap& map)
{
    QByteArray out =
        "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n";
    out += map.codeSpace + "\n";
    std::vector<std::pair<uint32_t, QString>> entries(map.entries.begin(), map.entries.end());
    // At most a hundred entries a block.
    for (size_t start = 0; start < entries.size(); start += 100) {
        const size_t count = std::min<size_t>(100, entries.size() - start);
        out += QByteArray::number(static_cast<qulonglong>(count)) + " beginbfchar\n";
        for (size_t i = start; i < start + count; ++i)
            out += "<" + QByteArray::number(entries[i].first, 16).rightJustified(map.codeDigits, '0').toUpper() +
                   "> <" + Hex(entries[i].second) + ">\n";
        out += "endbfchar\n";
    }
    out += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return out;
}

// The trailer entry name's value as written (an object reference, an array or a number).
QByteArray TrailerEntry(const QByteArray& trailer, const char* name)
{
    const QByteArray key = QByteArray("/") + name;
    qsizetype at = trailer.indexOf(key);
    // Not a longer name that starts the same (/Prev and /PrevXYZ).
    while (at >= 0 && at + key.size() < trailer.size() && QChar::isLetterOrNumber(trailer[at + key.size()]))
        at = trailer.indexOf(key, at + 1);
    if (at < 0) return {};
    const QByteArray rest = trailer.mid(at + key.size()).trimmed();
    if (rest.startsWith('[')) {
        const qsizetype close = rest.indexOf(']');
        return close < 0 ? QByteArray() : rest.left(close + 1);
    }
    // A number, or an object reference: a number, a generation and R.
    qsizetype digits = 0;
    while (digits < rest.size() && QChar::isDigit(rest[digits])) ++digits;
    if (digits == 0) return {};
    const QList<QByteArray> words = rest.left(40).simplified().split(' ');
    if (words.size() >= 3 && words[0].size() == digits && words[2].startsWith('R'))
        return words[0] + " " + words[1] + " R";
    return rest.left(digits);
}

// One subsection of a classic cross-reference table: the objects first to first + count - 1,
// whose entries are lines of kEntrySize bytes from entries on.
struct Subsection {
    qint64 first = 0;
    qint64 count = 0;
    qint64 entries = 0;
};
constexpr qint64 kEntrySize = 20;

// The file's classic cross-reference tables, newest update first, as their subsections: an
// object's entry is then found by arithmetic, without reading tables of thousands of lines.
using CrossReferences = std::vector<std::vector<Subsection>>;

QByteArray ReadAt(QFile& file, qint64 offset, qint64 size)
{
    return file.seek(offset) ? file.read(size) : QByteArray();
}

bool IsSpace(char c) { return QChar::isSpace(static_cast<uchar>(c)); }

// The number at text[*at] (after spaces); advances past it.
std::optional<qint64> Number(const QByteArray& text, qsizetype* at)
{
    while (*at < text.size() && IsSpace(text[*at])) ++*at;
    qint64 value = 0;
    const char* end = text.constData() + text.size();
    const auto [next, error] = std::from_chars(text.constData() + *at, end, value);
    if (error != std::errc()) return std::nullopt;
    *at = next - text.constData();
    return value;
}

// The subsections of the table at offset and its trailer dictionary. False when the table is
// cut short or its entries are not lines of kEntrySize bytes.
bool ReadTable(QFile& file, qint64 offset, std::vector<Subsection>* subsections, QByteArray* trailer)
{
    constexpr qint64 kHead = 256;
    if (ReadAt(file, offset, 4) != "xref") return false;
    const qint64 size = file.size();
    qint64 at = offset + 4;
    for (;;) {
        const QByteArray head = ReadAt(file, at, kHead);
        qsizetype i = 0;
        while (i < head.size() && IsSpace(head[i])) ++i;
        if (head.mid(i).startsWith("trailer")) {
            // The dictionary up to its first closing >>, as the table's last line.
            QByteArray text;
            for (qint64 from = at + i; !text.contains(">>"); from += kHead) {
                const QByteArray more = ReadAt(file, from, kHead);
                if (more.isEmpty()) return false;
                text += more;
            }
            *trailer = text.left(text.indexOf(">>") + 2);
            return true;
        }
        const std::optional<qint64> first = Number(head, &i);
        const std::optional<qint64> count = first ? Number(head, &i) : std::nullopt;
        if (!count || *first < 0 || *count < 0) return false;
        while (i < head.size() && (head[i] == ' ' || head[i] == '\t')) ++i;
        if (head.mid(i, 2) == "\r\n") i += 2;
        else if (i < head.size() && (head[i] == '\n' || head[i] == '\r')) ++i;
        else return false;
        const Subsection subsection{*first, *count, at + i};
        at = subsection.entries + kEntrySize * subsection.count;
        if (subsection.count > (size - subsection.entries) / kEntrySize) return false;
        // Every entry ends its line: the last byte of the last one tells lines of another size.
        if (subsection.count > 0) {
            const QByteArray last = ReadAt(file, at - 1, 1);
            if (last != "\n" && last != "\r") return false;
        }
        subsections->push_back(subsection);
    }
}

// The file's cross-reference tables, the chain of updates from the last one. The trailer
// dictionary of the last update goes to trailer, the offset of its table to tableAt. False
// for a file that ends otherwise (a cross-reference stream).
bool ReadCrossReferences(QFile& file, CrossReferences* tables, QByteArray* trailer, qint64* tableAt)
{
    const qint64 size = file.size();
    const qint64 tailSize = std::min<qint64>(size, 64 * 1024);
    const QByteArray tail = ReadAt(file, size - tailSize, tailSize);
    const qsizetype startXref = tail.lastIndexOf("startxref");
    const qsizetype trailerAt = startXref < 0 ? -1 : tail.lastIndexOf("trailer", startXref);
    if (startXref < 0 || trailerAt < 0) return false;
    *trailer = tail.mid(trailerAt, startXref - trailerAt);
    bool ok = false;
    *tableAt = tail.mid(startXref + qstrlen("startxref")).simplified().split(' ').value(0).toLongLong(&ok);
    if (!ok || *tableAt <= 0 || *tableAt >= size) return false;
    qint64 at = *tableAt;
    for (int read = 0; at > 0 && read < 64; ++read) {
        QByteArray tableTrailer;
        if (!ReadTable(file, at, &tables->emplace_back(), &tableTrailer)) return false;
        const QByteArray prev = TrailerEntry(tableTrailer, "Prev");
        at = prev.isEmpty() ? 0 : prev.toLongLong();
    }
    return true;
}

// Where object number's last definition starts: the first entry in use for it, newest table
// first (a freed entry of a later update does not hide an older definition).
std::optional<qint64> OffsetOf(QFile& file, const CrossReferences& tables, int number)
{
    for (const std::vector<Subsection>& table : tables)
        for (const Subsection& subsection : table) {
            if (number < subsection.first || number - subsection.first >= subsection.count) continue;
            const QByteArray entry =
                ReadAt(file, subsection.entries + kEntrySize * (number - subsection.first), kEntrySize);
            const QList<QByteArray> words = entry.simplified().split(' ');
            if (words.size() >= 3 && words[2] == "n") return words[0].toLongLong();
        }
    return std::nullopt;
}

// The numbers of the objects the file's fonts name as their character maps, read in
// pieces into one buffer: a printed file may be larger than is worth holding at once.
std::set<int> CharacterMapObjects(QFile& file)
{
    // Found by its rare first letter: a slash starts every name, and a search led by it
    // would stop every few dozen bytes.
    constexpr std::string_view kName = "ToUnicode";
    constexpr qint64 kPiece = 256 * 1024;
    constexpr qsizetype kOverlap = 64; // a reference cut by a piece's end is read whole in the next
    std::set<int> numbers;
    if (!file.seek(0)) return numbers;
    QByteArray buffer(kOverlap + kPiece, Qt::Uninitialized);
    qsizetype carried = 0;
    for (qint64 got = 0; (got = file.read(buffer.data() + carried, kPiece)) > 0;) {
        const std::string_view piece(buffer.constData(), static_cast<size_t>(carried + got));
        for (size_t at = piece.find(kName, 1); at != std::string_view::npos; at = piece.find(kName, at + 1)) {
            if (piece[at - 1] != '/') continue;
            const std::string_view reference = piece.substr(at + kName.size(), 40);
            const QList<QByteArray> words =
                QByteArray(reference.data(), static_cast<qsizetype>(reference.size())).simplified().split(' ');
            if (words.size() >= 3 && words[2].startsWith('R')) numbers.insert(words[0].toInt());
        }
        carried = std::min<qsizetype>(kOverlap, static_cast<qsizetype>(piece.size()));
        std::memmove(buffer.data(), piece.data() + piece.size() - carried, static_cast<size_t>(carried));
    }
    return numbers;
}

struct StoredObject {
    QByteArray dictionary;
    QByteArray stream;
};

// The stream object number at offset; a map is small, so a long stream is left alone.
std::optional<StoredObject> ReadObject(QFile& file, qint64 offset, int number)
{
    constexpr qint64 kMostMap = 16 * 1024 * 1024;
    if (!file.seek(offset)) return std::nullopt;
    const QByteArray head = file.read(4096);
    const QList<QByteArray> words = head.left(64).simplified().split(' ');
    if (words.size() < 3 || words[0].toInt() != number || !words[2].startsWith("obj")) return std::nullopt;
    const qsizetype body = head.indexOf("obj") + 3;
    const qsizetype streamAt = head.indexOf("stream", body);
    if (streamAt < 0) return std::nullopt;
    StoredObject object;
    object.dictionary = head.mid(body, streamAt - body);
    const qsizetype lengthAt = object.dictionary.indexOf("/Length");
    const QList<QByteArray> length =
        lengthAt < 0 ? QList<QByteArray>() : object.dictionary.mid(lengthAt + 7, 40).simplified().split(' ');
    // A length held in another object is not followed.
    if (length.isEmpty() || (length.size() >= 3 && length[2].startsWith('R'))) return std::nullopt;
    QByteArray digits = length[0];
    while (!digits.isEmpty() && !QChar::isDigit(digits.back())) digits.chop(1);
    bool ok = false;
    const qint64 size = digits.toLongLong(&ok);
    if (!ok || size < 0 || size > kMostMap) return std::nullopt;
    qint64 data = offset + streamAt + qstrlen("stream");
    if (head.mid(streamAt + 6, 2) == "\r\n") data += 2;
    else if (head.mid(streamAt + 6, 1) == "\n") data += 1;
    if (!file.seek(data)) return std::nullopt;
    StoredObject read = object;
    read.stream = file.read(size);
    if (read.stream.size() != size) return std::nullopt;
    return read;
}

std::optional<QByteArray> Decoded(const StoredObject& object)
{
    const qsizetype filterAt = object.dictionary.indexOf("/Filter");
    if (filterAt < 0) return object.stream;
    QByteArray filter = object.dictionary.mid(filterAt + 7).simplified();
    filter.replace(' ', QByteArray());
    if (!filter.startsWith("/FlateDecode") && !filter.startsWith("[/FlateDecode]")) return std::nullopt;
    // qUncompress reads the expected size first; it grows its buffer when that is short.
    QByteArray framed(4, '\0');
    qToBigEndian<quint32>(static_cast<quint32>(std::min<qsizetype>(object.stream.size() * 8, 1 << 24)), framed.data());
    framed += object.stream;
    QByteArray plain = qUncompress(framed);
    if (plain.isEmpty()) return std::nullopt;
    return plain;
}

} // namespace

QString TypedTextOf(const QString& mapped)
{
    QString typed;
    const QList<uint> points = mapped.toUcs4();
    for (const uint c : points) {
        const QString ideograph = IsRadical(c) ? QChar::decomposition(c) : QString();
        typed += ideograph.isEmpty() ? QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1) : ideograph;
    }
    return typed;
}

bool CorrectPrintedText(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return false;
    CrossReferences tables;
    QByteArray trailer;
    qint64 previous = 0;
    if (file.read(5) != "%PDF-" || !ReadCrossReferences(file, &tables, &trailer, &previous)) {
        qCWarning(lcPrintedText) << "not a PDF file with a cross-reference table:" << file.fileName();
        return false;
    }
    const QByteArray size = TrailerEntry(trailer, "Size"), root = TrailerEntry(trailer, "Root");
    if (size.isEmpty() || root.isEmpty()) return false;

    const qint64 end = file.size();
    QByteArray update;
    std::vector<std::pair<int, qint64>> written;
    for (const int number : CharacterMapObjects(file)) {
        const std::optional<qint64> offset = OffsetOf(file, tables, number);
        if (!offset) continue;
        const std::optional<StoredObject> object = ReadObject(file, *offset, number);
        const std::optional<QByteArray> data = object ? Decoded(*object) : std::nullopt;
        std::optional<CharacterMap> map = data ? ReadMap(*data) : std::nullopt;
        if (!map) continue;
        bool changed = false;
        for (auto& [code, value] : map->entries) {
            const QString typed = TypedTextOf(value);
            if (typed == value) continue;
            value = typed;
            changed = true;
        }
        if (!changed) continue;
        const QByteArray stream = WriteMap(*map);
        written.emplace_back(number, end + 1 + update.size());
        update += QByteArray::number(number) + " 0 obj\n<< /Length " + QByteArray::number(stream.size()) +
                  " >>\nstream\n" + stream + "\nendstream\nendobj\n";
    }
    file.close();
    if (written.empty()) return true;

    const qint64 table = end + 1 + update.size();
    update += "xref\n";
    for (const auto& [number, at] : written)
        update += QByteArray::number(number) + " 1\n" + QByteArray::number(at).rightJustified(10, '0') + " 00000 n\r\n";
    update += "trailer\n<< /Size " + size + " /Root " + root;
    if (const QByteArray info = TrailerEntry(trailer, "Info"); !info.isEmpty()) update += " /Info " + info;
    if (const QByteArray id = TrailerEntry(trailer, "ID"); !id.isEmpty()) update += " /ID " + id;
    update += " /Prev " + QByteArray::number(previous) + " >>\nstartxref\n" + QByteArray::number(table) + "\n%%EOF\n";

    if (!file.open(QIODevice::Append)) return false;
    const bool ok = file.write("\n" + update) == update.size() + 1 && file.flush();
    if (!ok) {
        // A half-written update would leave the file without a readable end: cut it off again.
        file.resize(end);
        qCWarning(lcPrintedText) << "could not write the text maps of" << file.fileName();
    }
    return ok;
}

} // namespace plat
