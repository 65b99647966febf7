#pragma once
// The add-in library component's logging category ("vellumix.annexlib"): every add-in
// server it loads, and every one it refuses with the reason, is logged through it.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcAnnexlib)
