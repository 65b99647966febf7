#pragma once
// The component library's string table.

#include <string>

enum DBStringId : int {
    IDS_DB_INVALID_NUMBER = 40000,
    IDS_DB_FILTER_KVD = 40001,
    IDS_DB_FILTER_TXT = 40002,
    IDS_DB_FILTER_SFQ = 40003,
    IDS_DB_OLD_FILE_TEXT = 40004,
    IDS_DB_OLD_FILE_VERSION = 40005,
    IDS_DB_TAB = 40006,
    IDS_DB_SPACE = 40007,
    IDS_DB_EXT_KVD = 40008,
    IDS_DB_EXT_SFQ = 40009,
    IDS_DB_EXT_TXT = 40010,
    IDS_DB_KIND_DATABASE = 40011,
    IDS_DB_KIND_TEXT = 40012,
    IDS_DB_NAVIGATOR_LABEL = 40013,
    IDS_DB_SELECT_ONE_FIELD = 40014,
    IDS_DB_IMPORT_TITLE = 40016,
    IDS_DB_EXPORT_TITLE = 40017,
    IDS_DB_FIELDS_OF = 40018,
    IDS_DB_OPEN_DATABASE_ERROR = 40019,
    IDS_DB_OPEN_QUERY_ERROR = 40020,
    IDS_DB_IMPORT_ERROR = 40021,
    IDS_DB_IMPORT_DONE = 40022,
    IDS_DB_EXPORT_ERROR = 40023,
    IDS_DB_EXPORT_DONE = 40024,
    IDS_DB_CLEAR_ALL_QUESTION = 40026,
    IDS_DB_FILTER_VLX = 40028,
    IDS_DB_EXT_VLX = 40029,
    IDS_DB_OPEN_FORM_ERROR = 40030,
};

// The text of a string identifier; empty for an unknown one.
std::string DBString(int id);
// The text with its single %s or %d replaced.
std::string DBFormat(int id, const std::string& argument);
std::string DBFormat(int id, int argument);
