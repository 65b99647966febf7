#pragma once
// File-dialog filters written the classic way ("Name|pattern|Name|pattern||") as the name
// filters a Qt file dialog shows.

#include <QStringList>

#include <string>

QStringList NameFiltersFromClassic(const std::string& classic);
