/*
 * Builds the data of a scrap drag and resolves it back to the object list. NewScrapMimeData fills
 * the one static CurrentScrapDrag and writes bounds and token into a block; ReadScrapMimeData
 * answers only while that drag is active and the token matches. EndScrapDrag closes it.
 */
#include "designer/view/scrap/ScrapDragData.h"

#include <QByteArray>
#include <QMimeData>
#include <QRandomGenerator>
#include <QString>
#include <QtEndian>

#include <array>
#include <cstdint>
#include <cstring>

namespace {
constexpr int kScrapBlockSize = 32;
// The four 4-byte edges fill bytes 0 to 15, so the 16-byte token starts here and ends the 32-byte
// block.
constexpr int kScrapTokenOffset = 16;
using ScrapToken = std::array<uint32_t, 4>;

struct CurrentScrapDrag {
    bool active = false;
    ScrapToken token{};
    const VlxObjectList* objects = nullptr;
    uint64_t serial = 0;
};

CurrentScrapDrag& CurrentDrag()
{
    static CurrentScrapDrag drag;
    return drag;
}
} // namespace

const QString& ScrapMimeType()
{
    static const QString type = QStringLiteral("application/x-vellumix-objects");
    return type;
}

QMimeData* NewScrapMimeData(const VlxObjectList* objects, const plat::Rect& bounds)
{
    CurrentScrapDrag& drag = CurrentDrag();
    const uint64_t serial = drag.serial + 1;
    drag = {};
    // The reset would set the serial back to zero, so it is carried over: after drag 4 the next
    // one is 5.
    drag.serial = serial;
    drag.active = true;
    drag.objects = objects;
    QRandomGenerator::system()->fillRange(drag.token.data(), drag.token.size());

    QByteArray block(kScrapBlockSize, '\0');
    char* bytes = block.data();
    const int32_t edges[4] = {bounds.left, bounds.top, bounds.right, bounds.bottom};
    // A left edge of 1000 (0x3E8) is stored as the bytes E8 03 00 00.
    for (int i = 0; i < 4; ++i) qToLittleEndian<int32_t>(edges[i], bytes + 4 * i);
    std::memcpy(bytes + kScrapTokenOffset, drag.token.data(), sizeof(ScrapToken));

    auto* data = new QMimeData;
    data->setData(ScrapMimeType(), block);
    return data;
}

bool HasScrapFormat(const QMimeData* data) { return data && data->hasFormat(ScrapMimeType()); }

bool ReadScrapMimeData(const QMimeData* data, ScrapPayload* payload)
{
    const CurrentScrapDrag& drag = CurrentDrag();
    if (!HasScrapFormat(data) || !drag.active || !drag.objects || drag.objects->empty()) return false;
    const QByteArray block = data->data(ScrapMimeType());
    if (block.size() != kScrapBlockSize) return false;
    ScrapToken token{};
    std::memcpy(token.data(), block.constData() + kScrapTokenOffset, sizeof(ScrapToken));
    if (token != drag.token) return false;
    const char* bytes = block.constData();
    // The payload is written only after the checks have passed; on false the caller's values stay
    // as they were.
    payload->bounds = {qFromLittleEndian<int32_t>(bytes), qFromLittleEndian<int32_t>(bytes + 4),
                       qFromLittleEndian<int32_t>(bytes + 8), qFromLittleEndian<int32_t>(bytes + 12)};
    payload->objects = drag.objects;
    payload->serial = drag.serial;
    return true;
}

void EndScrapDrag()
{
    CurrentScrapDrag& drag = CurrentDrag();
    // The serial stays, so the next drag still counts on from it.
    drag.active = false;
    drag.objects = nullptr;
}
