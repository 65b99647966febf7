#pragma once
// Bytes of an archive written out as a file of their own (an imported scrap or template).

#include "platform/archive/Archive.h"

#include <cstdint>
#include <string>

namespace plat {

// Copies the next length bytes of source into the file at path through a bounded buffer,
// never holding them whole. The file must lie inside folder (FolderBounds.h), else nothing
// is written. A file that replaces another goes through a temporary file renamed over it;
// a new one is written in place and removed unless complete, so a failure never leaves a
// cut file. A link at path is replaced, never written through. Throws FileException or
// ArchiveException; the archive has then moved by an unknown amount.
void WriteFileFromArchive(Archive& source, uint64_t length, const std::string& folder, const std::string& path);

} // namespace plat
