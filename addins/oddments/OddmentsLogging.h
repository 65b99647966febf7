#pragma once
// The add-in server's logging category ("vellumix.oddments"): every record its kinds cannot
// read is logged through it once.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcOddments)
