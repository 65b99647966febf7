#pragma once
// The form document component's logging category ("vellumix.binderly"): failed loads and
// file checks are logged once through it.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcBinderly)
