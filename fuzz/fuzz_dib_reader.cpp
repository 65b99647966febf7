// The bitmap-file reader: every header size, offset and count comes from the file.

#include "common/Dib.h"
#include "platform/archive/ByteStream.h"
#include "platform/core/DialogHook.h"
#include "platform/gdi/GdiObjects.h"

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = [] {
        plat::SetMessageBoxHook([](const plat::MessageBoxRequest&) { return plat::IDOK; });
        return true;
    }();
    (void)quiet;
    plat::MemoryStream stream;
    stream.Write(data, size);
    stream.Seek(0);
    CDib dib;
    if (!dib.Read(&stream)) return 0;
    // Decode the pixels, then run them through the run-length coder both ways.
    std::unique_ptr<plat::Bitmap> bitmap(dib.CreateBitmap(nullptr));
    if (dib.Compress(nullptr, TRUE)) dib.Compress(nullptr, FALSE);
    return 0;
}
