#pragma once
// A save's bytes go to a temporary file beside the target, under a name made from the
// target's, and replace the target in one rename only when all of them reached the disk.
// A save stopped before that (a crash, a kill) leaves only that temporary file; the next
// save of the same target removes it, unless a save still running holds it.

#include <QFile>

#include <string>

namespace plat {

class SaveFile {
public:
    enum class Links {
        Follow, // a link at the target path is followed: the file it names is replaced
        Replace // a link at the target path is itself replaced, never written through
    };

    // Creates the temporary file. Throws FileException.
    SaveFile(const std::string& target, Links links);
    // Removes the temporary file unless committed.
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    QFile& Device() { return m_file; }
    // Flushes and syncs the bytes, then renames the temporary file over the target.
    // Throws FileException; the target is then untouched.
    void Commit();
    bool Committed() const { return m_committed; }

    // The temporary files of target's saves are named this prefix and six characters.
    static std::string TemporaryPrefix(const std::string& target);

private:
    std::string m_path; // as given, for messages
    std::string m_target;
    std::string m_temporary;
    QFile m_file;
    bool m_committed = false;
};

} // namespace plat
