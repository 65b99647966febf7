#pragma once
// The data of a scrap drag: the MIME type "application/x-vellumix-objects" carrying 32 bytes,
// the scrap's bounding rectangle (left, top, right, bottom as signed 32-bit little-endian
// integers, document units) and a random 128-bit token of the drag. The object list never
// travels: the token names it in a table of this process, which knows only the current drag,
// so data from another program or from an earlier drag names nothing.

#include "common/api/VlxLists.h"
#include "platform/gdi/Geometry.h"

#include <cstdint>

class QMimeData;
class QString;

const QString& ScrapMimeType();

struct ScrapPayload {
    plat::Rect bounds;
    const VlxObjectList* objects = nullptr;
    // Tells one drag from the next within the process.
    uint64_t serial = 0;
};

// New data for a drag of objects (owned by the scrap, alive while the drag runs); the drag
// it makes current replaces the one before.
QMimeData* NewScrapMimeData(const VlxObjectList* objects, const plat::Rect& bounds);
// The data offers the scrap format, whether or not it names a current drag.
bool HasScrapFormat(const QMimeData* data);
// The payload of data that names the current drag with a non-empty list; false otherwise.
bool ReadScrapMimeData(const QMimeData* data, ScrapPayload* payload);
// Forgets the current drag: its data names nothing from now on.
void EndScrapDrag();
