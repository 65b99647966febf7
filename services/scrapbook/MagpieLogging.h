#pragma once
// Why scrap files and export files could not be read, logged once each.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcMagpie)
