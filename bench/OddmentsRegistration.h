#pragma once
// For benches that host add-in kinds: the add-in server Oddments registered from a temporary
// "Objects" folder, with the user's and the class keys in temporary places, for the whole run.
// The bench target defines VLX_ODDMENTS_LIBRARY as the built server's path.

#include "bench/BenchCheck.h"
#include "platform/com/Runtime.h"
#include "platform/registry/Registry.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <dlfcn.h>

#include <cstdlib>

inline void RegisterOddmentsOnce()
{
    static QTemporaryDir folder;
    static const bool registered = [] {
        Check(folder.isValid());
        const QString root = folder.path();
        const QString keys = root + "/classes.ini";
        Check(QFile::copy(QString::fromStdString(plat::ClassKeysFile()), keys));
        QFile::setPermissions(keys, QFile::ReadOwner | QFile::WriteOwner);
        setenv("VLX_CLASS_KEYS_FILE", keys.toUtf8().constData(), 1);
        setenv("VLX_USER_CONFIG_DIR", (root + "/user").toUtf8().constData(), 1);
        plat::ResetRegistryLocations();
        const QString objects = root + "/Objects";
        QDir().mkpath(objects);
        const QString library = objects + "/Oddments.so";
        Check(QFile::copy(QStringLiteral(VLX_ODDMENTS_LIBRARY), library));
        void* handle = dlopen(library.toUtf8().constData(), RTLD_NOW | RTLD_LOCAL);
        Check(handle != nullptr);
        auto entry = reinterpret_cast<HRESULT (*)(const char*)>(dlsym(handle, "VlxRegisterServer"));
        Check(entry && entry(library.toUtf8().constData()) == S_OK);
        plat::com::ClassKeysChanged();
        plat::RegistryKey::Create(plat::Hive::CurrentUser, "SOFTWARE\\Karvatek Inc\\Vellumix")
            ->SetString("Objects", objects.toStdString());
        return true;
    }();
    Check(registered);
}
