/*
 * Turns a printer's device mode and its names into byte blocks and back. For the device mode, one
 * function walks the fields in block order, and a writing or a reading visitor decides what
 * happens to each, so both directions share one layout. The names block is built separately: an
 * 8-byte header of offsets and a flag, then the strings. Numbers are stored byte by byte, low byte
 * first, whatever the machine's own order.
 */
#include "platform/print/DevMode.h"

#include <cstring>

namespace plat {
namespace {

// Little-endian field writer over a fixed-size block.
class BlockWriter {
public:
    // The block starts zeroed, and name padding and terminators rely on that. Put does not check
    // for room, so the size must cover every field written.
    explicit BlockWriter(size_t size) : m_bytes(size, 0) {}
    template <typename T>
    void Put(T value)
    {
        // Goes through the unsigned type so that shifting a negative number is well defined: -2 as
        // int16_t becomes FE FF.
        auto raw = static_cast<std::make_unsigned_t<T>>(value);
        for (size_t i = 0; i < sizeof(T); ++i) m_bytes[m_offset + i] = static_cast<uint8_t>(raw >> (8 * i));
        m_offset += sizeof(T);
    }
    // A NUL-padded name field; the name is cut so that a NUL always ends it.
    void PutName(const std::string& name, size_t width)
    {
        // With a width of 32 and twenty two-byte characters, 31 would split the sixteenth; the
        // loop below steps back to 30.
        size_t length = std::min(name.size(), width - 1);
        // Never end inside a multi-byte character.
        while (length > 0 && length < name.size() && (static_cast<uint8_t>(name[length]) & 0xC0) == 0x80) --length;
        std::memcpy(m_bytes.data() + m_offset, name.data(), length);
        m_offset += width;
    }
    std::vector<uint8_t> Take() { return std::move(m_bytes); }

private:
    std::vector<uint8_t> m_bytes;
    size_t m_offset = 0;
};

// Reads fields while the block has room; a field past the end keeps its default.
class BlockReader {
public:
    // Null data counts as an empty block, so no field is read from it.
    BlockReader(const uint8_t* data, size_t length) : m_data(data), m_length(data ? length : 0) {}
    template <typename T>
    void Get(T& value)
    {
        if (m_offset + sizeof(T) <= m_length) {
            std::make_unsigned_t<T> raw = 0;
            for (size_t i = 0; i < sizeof(T); ++i)
                raw |= static_cast<std::make_unsigned_t<T>>(m_data[m_offset + i]) << (8 * i);
            value = static_cast<T>(raw);
        }
        // Moves on even when the field did not fit, so once one field is past the end, all later
        // ones are too and keep their defaults.
        m_offset += sizeof(T);
    }
    void GetName(std::string& name, size_t width)
    {
        if (m_offset + width <= m_length) {
            const auto* start = reinterpret_cast<const char*>(m_data + m_offset);
            // A name that fills the whole field without a NUL is taken at full width.
            name.assign(start, strnlen(start, width));
        }
        m_offset += width;
    }

private:
    const uint8_t* m_data;
    size_t m_length;
    size_t m_offset = 0;
};

// The order of these calls is the block's layout, and the widths of the field types add up to the
// 148 bytes of DevMode::kSize. Moving, adding or retyping a field shifts everything after it in
// both directions. Mode is const when writing and mutable when reading.
template <typename Visitor, typename Mode>
void VisitFields(Visitor& io, Mode& mode)
{
    io.GetOrPutName(mode.deviceName);
    io(mode.specVersion);
    io(mode.driverVersion);
    io(mode.size);
    io(mode.driverExtra);
    io(mode.fields);
    io(mode.orientation);
    io(mode.paperSize);
    io(mode.paperLength);
    io(mode.paperWidth);
    io(mode.scale);
    io(mode.copies);
    io(mode.defaultSource);
    io(mode.printQuality);
    io(mode.color);
    io(mode.duplex);
    io(mode.yResolution);
    io(mode.ttOption);
    io(mode.collate);
    io.GetOrPutName(mode.formName);
    io(mode.logPixels);
    io(mode.bitsPerPel);
    io(mode.pelsWidth);
    io(mode.pelsHeight);
    io(mode.displayFlags);
    io(mode.displayFrequency);
    io(mode.icmMethod);
    io(mode.icmIntent);
    io(mode.mediaType);
    io(mode.ditherType);
    io(mode.reserved1);
    io(mode.reserved2);
}

struct WriteVisitor {
    BlockWriter& writer;
    template <typename T>
    void operator()(const T& value)
    {
        writer.Put(value);
    }
    void GetOrPutName(const std::string& name) { writer.PutName(name, DevMode::kNameBytes); }
};

struct ReadVisitor {
    BlockReader& reader;
    template <typename T>
    void operator()(T& value)
    {
        reader.Get(value);
    }
    void GetOrPutName(std::string& name) { reader.GetName(name, DevMode::kNameBytes); }
};

// The offset must be below length, or the subtraction wraps round; FromBytes checks this first. A
// name without a NUL ends with the block.
std::string NameAt(const uint8_t* data, size_t length, uint16_t offset)
{
    const auto* start = reinterpret_cast<const char*>(data + offset);
    return std::string(start, strnlen(start, length - offset));
}

} // namespace

std::vector<uint8_t> DevMode::ToBytes() const
{
    BlockWriter writer(kSize);
    WriteVisitor visitor{writer};
    VisitFields(visitor, *this);
    return writer.Take();
}

DevMode DevMode::FromBytes(const uint8_t* data, size_t length)
{
    DevMode mode;
    BlockReader reader(data, length);
    ReadVisitor visitor{reader};
    VisitFields(visitor, mode);
    return mode;
}

std::vector<uint8_t> DevNames::ToBytes() const
{
    std::vector<uint8_t> bytes(8, 0);
    auto putWord = [&bytes](size_t at, size_t value) {
        bytes[at] = static_cast<uint8_t>(value & 0xFF);
        bytes[at + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
    };
    size_t at = 0;
    for (const std::string* name : {&driver, &device, &output}) {
        // The name's offset is the block's size just before it is appended: "ab", "c" and "d"
        // start at 8, 11 and 13.
        putWord(at, bytes.size());
        bytes.insert(bytes.end(), name->begin(), name->end());
        bytes.push_back(0);
        at += 2;
    }
    putWord(6, isDefault ? kDefaultPrinter : 0);
    return bytes;
}

std::optional<DevNames> DevNames::FromBytes(const uint8_t* data, size_t length)
{
    if (!data || length < 8) return std::nullopt;
    auto word = [data](size_t at) { return static_cast<uint16_t>(data[at] | (data[at + 1] << 8)); };
    const uint16_t offsets[3] = {word(0), word(2), word(4)};
    for (uint16_t offset : offsets) {
        // An offset below 8 would point into the header. Offsets may be equal or out of order, as
        // each name is read on its own.
        if (offset < 8 || offset >= length) return std::nullopt;
    }
    DevNames names;
    names.driver = NameAt(data, length, offsets[0]);
    names.device = NameAt(data, length, offsets[1]);
    names.output = NameAt(data, length, offsets[2]);
    // Only this bit is tested; other bits in the word are ignored.
    names.isDefault = (word(6) & kDefaultPrinter) != 0;
    return names;
}

} // namespace plat
