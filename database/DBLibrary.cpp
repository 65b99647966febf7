/*
 * Gives the library's engines and dialogs their message boxes, two process-wide help paths and a
 * wait cursor. Message text, given directly or by string id, goes through ShowMessage, which adds
 * the program's name as caption. The help paths are cut to length when stored, and the copy
 * functions rely on that.
 */
#include "database/DBLibrary.h"

#include "database/DBStrings.h"
#include "database/DBText.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <cstring>

namespace {

constexpr size_t kPathBuffer = 260;

std::string& HelpPath()
{
    static std::string path;
    return path;
}

std::string& FallbackHelpPath()
{
    static std::string path;
    return path;
}

void Assign(std::string& target, const char* path)
{
    // A null path keeps the stored one, while an empty string clears it. The cut to 259 bytes
    // leaves room for the terminator.
    if (path) target = dbtext::CutToBytes(path, kPathBuffer - 1);
}

void CopyOut(const std::string& path, char* buffer)
{
    if (!buffer) return;
    // The terminator is copied too, so the caller's buffer must hold up to 260 bytes.
    std::memcpy(buffer, path.c_str(), path.size() + 1);
}

} // namespace

namespace dblib {

std::string Caption()
{
    // A user knows the program, not the library inside it that has something to say.
    return QCoreApplication::applicationName().toStdString();
}

int ShowMessage(plat::HWND owner, const std::string& text, uint32_t style)
{
    return plat::MessageBox(owner, text, Caption(), style);
}

int ShowMessageById(plat::HWND owner, int stringId, uint32_t style)
{
    return ShowMessage(owner, DBString(stringId), style);
}

void SetHelpPath(const char* path) { Assign(HelpPath(), path); }
void SetFallbackHelpPath(const char* path) { Assign(FallbackHelpPath(), path); }
void GetHelpPath(char* buffer) { CopyOut(HelpPath(), buffer); }
void GetFallbackHelpPath(char* buffer) { CopyOut(FallbackHelpPath(), buffer); }

bool CopyHelpPath(char* buffer)
{
    if (!buffer || HelpPath().empty()) return false;
    CopyOut(HelpPath(), buffer);
    return true;
}

bool CopyFallbackHelpPath(char* buffer)
{
    if (!buffer || FallbackHelpPath().empty()) return false;
    CopyOut(FallbackHelpPath(), buffer);
    return true;
}

} // namespace dblib

DBWaitCursor::DBWaitCursor()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        // Qt stacks override cursors, so the destructor must remove one only if this object added
        // it; nested objects then unwind correctly.
        m_shown = true;
    }
}

DBWaitCursor::~DBWaitCursor()
{
    if (m_shown) QGuiApplication::restoreOverrideCursor();
}
