/*
 * Opens a SANE session, lists scanners and turns one scan into a QImage. A scan opens the device,
 * settles the resolution, then starts and reads up to three frames in turn and joins them into a
 * picture. The frames share one byte budget, and a failed open, start or read gives a null image.
 * Whether a scanner exists is remembered for the process under a mutex, keyed by the SANE
 * configuration.
 */
#include "services/image/SaneScanner.h"

#include "services/image/Picture.h"

#include <sane/sane.h>
#include <sane/saneopts.h>

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace {

// No scan holds more than this many bytes of samples.
constexpr size_t MaxScanBytes = size_t{512} << 20;
// The resolution asked for when a device reports none that can be used.
constexpr int FallbackDpi = 150;

// Runs on every way out of Scan once the device is open. SANE expects sane_cancel after the last
// frame as well as for an aborted scan, and before sane_close.
struct DeviceCloser {
    void operator()(SANE_Handle handle) const
    {
        sane_cancel(handle);
        sane_close(handle);
    }
};
using DeviceHandle = std::unique_ptr<void, DeviceCloser>;

// Option 0 holds the number of options, itself included, so the search starts at 1. When the name
// is missing the result is -1 and found is left alone, so check the index before using the
// descriptor.
int FindOption(SANE_Handle handle, const char* name, const SANE_Option_Descriptor** found)
{
    SANE_Int count = 0;
    if (sane_control_option(handle, 0, SANE_ACTION_GET_VALUE, &count, nullptr) != SANE_STATUS_GOOD) return -1;
    for (SANE_Int i = 1; i < count; ++i) {
        const SANE_Option_Descriptor* option = sane_get_option_descriptor(handle, i);
        if (option && option->name && std::strcmp(option->name, name) == 0) {
            *found = option;
            return i;
        }
    }
    return -1;
}

// The scan resolution in dots per inch; a device whose resolution is unusable (below one
// dot per inch) is set to a usable one first.
int PrepareResolution(SANE_Handle handle)
{
    const SANE_Option_Descriptor* option = nullptr;
    const int index = FindOption(handle, SANE_NAME_SCAN_RESOLUTION, &option);
    if (index < 0 || option->size < static_cast<SANE_Int>(sizeof(SANE_Word)) ||
        (option->type != SANE_TYPE_INT && option->type != SANE_TYPE_FIXED))
        return 0;
    const bool fixed = option->type == SANE_TYPE_FIXED;
    const auto toDpi = [fixed](SANE_Word w) { return fixed ? SANE_UNFIX(w) : static_cast<double>(w); };
    // The size is in bytes; the extra word covers one that is not a whole number of words.
    std::vector<SANE_Word> value(static_cast<size_t>(option->size) / sizeof(SANE_Word) + 1, 0);
    if (sane_control_option(handle, index, SANE_ACTION_GET_VALUE, value.data(), nullptr) != SANE_STATUS_GOOD) return 0;
    if (toDpi(value[0]) >= 1 || !SANE_OPTION_IS_SETTABLE(option->cap)) return static_cast<int>(toDpi(value[0]));

    // Starts from 150 and fits it to the device: a range of 200 to 1200 gives 200, one of 50 to
    // 100 gives 100. Entry 0 of a word list is its length, so the first resolution is entry 1.
    double wanted = FallbackDpi;
    if (option->constraint_type == SANE_CONSTRAINT_RANGE && option->constraint.range)
        wanted = std::clamp(wanted, std::max(1.0, toDpi(option->constraint.range->min)),
                            toDpi(option->constraint.range->max));
    else if (option->constraint_type == SANE_CONSTRAINT_WORD_LIST && option->constraint.word_list &&
             option->constraint.word_list[0] > 0)
        wanted = toDpi(option->constraint.word_list[1]);
    value[0] = fixed ? SANE_FIX(wanted) : static_cast<SANE_Word>(wanted);
    SANE_Int info = 0;
    sane_control_option(handle, index, SANE_ACTION_SET_VALUE, value.data(), &info);
    // The device may round the value it is given, so the result is what it reports afterwards.
    sane_control_option(handle, index, SANE_ACTION_GET_VALUE, value.data(), nullptr);
    return static_cast<int>(toDpi(value[0]));
}

// One frame's samples.
struct Frame {
    SANE_Parameters parameters{};
    std::vector<uint8_t> bytes;
    int lines = 0;
};

// Call after sane_start, when the parameters describe the frame about to be read. budget is what
// earlier frames left over; exceeding it fails the frame.
bool ReadFrame(SANE_Handle handle, Frame* frame, size_t budget)
{
    if (sane_get_parameters(handle, &frame->parameters) != SANE_STATUS_GOOD) return false;
    const SANE_Parameters& p = frame->parameters;
    if (p.bytes_per_line <= 0 || p.pixels_per_line <= 0) return false;
    // A device that cannot tell the height in advance reports -1 lines; then only the check in the
    // loop limits the size.
    if (p.lines > 0) {
        const size_t expected = static_cast<size_t>(p.bytes_per_line) * static_cast<size_t>(p.lines);
        if (expected > budget) return false;
        frame->bytes.reserve(expected);
    }
    uint8_t buffer[32 * 1024];
    for (;;) {
        SANE_Int length = 0;
        const SANE_Status status = sane_read(handle, buffer, sizeof buffer, &length);
        if (status == SANE_STATUS_EOF) break;
        if (status != SANE_STATUS_GOOD) return false;
        if (length < 0 || static_cast<size_t>(length) > budget - std::min(budget, frame->bytes.size())) return false;
        frame->bytes.insert(frame->bytes.end(), buffer, buffer + length);
    }
    // A trailing partial line is not counted: 1000 bytes at 300 per line give 3 lines. The check
    // on bytes_per_line above rules out a division by zero.
    frame->lines = static_cast<int>(frame->bytes.size() / static_cast<size_t>(p.bytes_per_line));
    if (p.lines > 0) frame->lines = std::min(frame->lines, p.lines);
    return frame->lines > 0;
}

// The sample of channel c of pixel x in a line, scaled to 8 bits.
uint8_t Sample(const uint8_t* line, int x, int channels, int channel, int depth)
{
    switch (depth) {
    // The leftmost pixel is the highest bit: x 10 is bit 0x20 of byte 1. The channel is ignored at
    // this depth.
    case 1: return (line[x / 8] & (0x80 >> (x % 8))) ? 0 : 255; // 1 is black
    case 16: {
        uint16_t value;
        // SANE sends 16-bit samples in the machine's byte order. memcpy reads them at any
        // alignment, and the shift keeps the high byte: 0xABCD gives 0xAB.
        std::memcpy(&value, line + 2 * (x * channels + channel), sizeof value);
        return static_cast<uint8_t>(value >> 8);
    }
    default: return line[x * channels + channel];
    }
}

bool SupportedDepth(int depth) { return depth == 1 || depth == 8 || depth == 16; }

QImage ToImage(const std::vector<Frame>& frames)
{
    const SANE_Parameters& first = frames.front().parameters;
    const int width = first.pixels_per_line;
    int height = frames.front().lines;
    // Passes can differ in length; the shortest sets the height, so each has data for every row.
    for (const Frame& f : frames) height = std::min(height, f.lines);
    if (!SupportedDepth(first.depth)) return {};

    if (first.format == SANE_FRAME_GRAY && frames.size() == 1) {
        QImage image(width, height, QImage::Format_Grayscale8);
        for (int y = 0; y < height; ++y) {
            const uint8_t* line = frames[0].bytes.data() + static_cast<size_t>(y) * first.bytes_per_line;
            uchar* out = image.scanLine(y);
            for (int x = 0; x < width; ++x) out[x] = Sample(line, x, 1, 0, first.depth);
        }
        return image;
    }
    QImage image(width, height, QImage::Format_RGB32);
    if (first.format == SANE_FRAME_RGB && frames.size() == 1) {
        if (first.depth == 1) return {};
        for (int y = 0; y < height; ++y) {
            const uint8_t* line = frames[0].bytes.data() + static_cast<size_t>(y) * first.bytes_per_line;
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x)
                out[x] = qRgb(Sample(line, x, 3, 0, first.depth), Sample(line, x, 3, 1, first.depth),
                              Sample(line, x, 3, 2, first.depth));
        }
        return image;
    }
    // Three passes, one band each.
    image.fill(Qt::black);
    // Black is 0xFF000000, so the bands can be OR-ed in whatever order they arrive: red 0x12,
    // green 0x34 and blue 0x56 give 0xFF123456.
    for (const Frame& f : frames) {
        const SANE_Parameters& p = f.parameters;
        if (p.pixels_per_line != width || !SupportedDepth(p.depth)) return {};
        const int shift = p.format == SANE_FRAME_RED     ? 16
                          : p.format == SANE_FRAME_GREEN ? 8
                          : p.format == SANE_FRAME_BLUE  ? 0
                                                         : -1;
        if (shift < 0) return {};
        for (int y = 0; y < height; ++y) {
            const uint8_t* line = f.bytes.data() + static_cast<size_t>(y) * p.bytes_per_line;
            auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < width; ++x) out[x] |= static_cast<QRgb>(Sample(line, x, 1, 0, p.depth)) << shift;
        }
    }
    return image;
}

} // namespace

SaneScanner::SaneScanner()
{
    SANE_Int version = 0;
    m_initialised = sane_init(&version, nullptr) == SANE_STATUS_GOOD;
}

SaneScanner::~SaneScanner()
{
    if (m_initialised) sane_exit();
}

std::vector<std::string> SaneScanner::Devices() const
{
    std::vector<std::string> names;
    if (!m_initialised) return names;
    const SANE_Device** devices = nullptr;
    // SANE_TRUE asks only for devices attached to this machine. The list ends with a null pointer
    // and its strings belong to SANE, so the names are copied.
    if (sane_get_devices(&devices, SANE_TRUE) != SANE_STATUS_GOOD || !devices) return names;
    for (const SANE_Device** d = devices; *d; ++d)
        if ((*d)->name) names.emplace_back((*d)->name);
    return names;
}

QImage SaneScanner::Scan(const std::string& device) const
{
    if (!m_initialised) return {};
    SANE_Handle raw = nullptr;
    if (sane_open(device.c_str(), &raw) != SANE_STATUS_GOOD || !raw) return {};
    DeviceHandle handle(raw);
    // Options are set before sane_start, while no scan is running. A result of 0 means unknown,
    // and the picture then gets no resolution below.
    const int dpi = PrepareResolution(raw);

    std::vector<Frame> frames;
    size_t used = 0;
    for (;;) {
        if (sane_start(raw) != SANE_STATUS_GOOD) return {};
        Frame frame;
        // ReadFrame fails rather than exceed its budget, so used stays within MaxScanBytes and the
        // subtraction cannot wrap.
        if (!ReadFrame(raw, &frame, MaxScanBytes - used)) return {};
        used += frame.bytes.size();
        const bool last = frame.parameters.last_frame;
        frames.push_back(std::move(frame));
        if (last || frames.size() >= 3) break;
    }
    QImage image = ToImage(frames);
    if (!image.isNull() && dpi > 0) {
        const int dotsPerMeter = static_cast<int>(std::lround(dpi / kMetresPerInch));
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
    }
    return image;
}

bool SaneScanner::Available()
{
    const char* configured = std::getenv("SANE_CONFIG_DIR");
    const QString folder =
        configured && *configured ? QString::fromLocal8Bit(configured) : QStringLiteral("/etc/sane.d");
    QFile backends(folder + QStringLiteral("/dll.conf"));
    // The cache key is the folder plus the content of dll.conf, an unreadable file counting as
    // empty. Plugging in a scanner changes neither, so the remembered answer then stays.
    const QByteArray setUp =
        folder.toUtf8() + '\n' + (backends.open(QIODevice::ReadOnly) ? backends.readAll() : QByteArray());
    static std::mutex guard;
    static std::optional<std::pair<QByteArray, bool>> known;
    // Held during the listing too, so simultaneous first callers wait for one result instead of
    // each querying the devices.
    const std::lock_guard<std::mutex> hold(guard);
    if (!known || known->first != setUp) known.emplace(setUp, SaneScanner().HasDevices());
    return known->second;
}
