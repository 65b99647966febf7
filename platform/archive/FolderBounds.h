#pragma once
// Files that a received file names (imported scraps and templates) are written only inside
// the folder they belong to.

#include <string>

namespace plat {

// Whether path names an entry of folder or of a folder inside it, with the links of its
// folders resolved. The last name of path is not resolved: whatever is there is replaced
// by a writer that follows no link (FileStream::Mode::Replace or CreateNew), never written
// through.
bool LiesInsideFolder(const std::string& folder, const std::string& path);

} // namespace plat
