/*
 * Serializes the form into an in-memory stream and copies the resulting bytes into a movable
 * global block of exactly that size. Storing finishes before the block is allocated, so a failed
 * store leaves no block to free.
 */
#include "designer/view/commands/FormMemoryBlock.h"

#include "designer/view/ViewDocument.h"
#include "platform/archive/Archive.h"
#include "platform/archive/ByteStream.h"

#include <QLoggingCategory>

#include <cstring>
#include <exception>
#include <vector>

Q_LOGGING_CATEGORY(lcFillInTest, "vellumix.view.fillintest")

plat::HGLOBAL StoreFormInGlobalMemory(ViewDocument& document)
{
    std::vector<uint8_t> bytes;
    try {
        plat::MemoryStream stream;
        plat::Archive archive(stream, plat::Archive::Mode::Store);
        document.Serialize(archive);
        // Bytes the archive still holds back must reach the stream before they are taken.
        archive.Flush();
        bytes = stream.TakeBytes();
    } catch (const std::exception& error) {
        qCWarning(lcFillInTest) << "the form could not be stored for the fill-in test:" << error.what();
        return nullptr;
    }
    plat::HGLOBAL block = plat::GlobalAlloc(plat::GMEM_MOVEABLE, bytes.size());
    if (!block) return nullptr;
    if (!bytes.empty()) std::memcpy(plat::GlobalLock(block), bytes.data(), bytes.size());
    plat::GlobalUnlock(block);
    return block;
}
