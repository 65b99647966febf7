#pragma once
// What the component's dialogs work on: the field lists built per call by the import and
// export flows, and the fields each dialog is filled with and hands back. Every dialog
// runs through the platform's modal hook under its class name, with a pointer to its
// data, so that a test (or a host) can answer it.

#include "database/api/IDBStructure.h"

#include <string>
#include <vector>

// One entry per value slot in slot order, for the Export Setup and Select Fields dialogs.
struct ExportField {
    int column = -1;       // index of the slot's representative column
    std::string groupText; // "(Other,Names)" of the slot's other columns, or empty
    int32_t selected = 1;
};

// One entry per value slot in slot order, for the Import dialog.
struct ImportLink {
    int column = -1;          // index of the slot's representative column
    int32_t columnIndex = -1; // the representative's index found by its key
    std::string groupText;
    int32_t sourceIndex = -1; // the linked source field, -1 when not linked
};

// Export Setup (dialog 300), run as "CExportSetupDlg".
struct ExportSetupData {
    std::vector<std::string> fieldNames; // per entry: representative name + group text
    std::vector<ExportField>* fields = nullptr;
    int32_t first = 0;
    int32_t count = 0;
    int32_t rangeMode = 0; // 0 all, 1 current record set, 2 from-to
    int32_t total = 0;
    int32_t current = -1;
    int32_t kind = -1; // 0 delimited text, 1 database file
    std::string separator;
    std::string delimiter;
};

// Import (dialog 304), run as "CImportDlg".
struct ImportDialogData {
    int32_t first = 0;
    int32_t count = 0;
    int32_t rangeMode = 0;
    int32_t total = 0;
    std::string fileName;
    std::vector<std::string> fieldNames; // per link: representative name + group text
    std::vector<ImportLink>* links = nullptr;
    std::vector<std::string> sourceNames;
    BOOL queryFlag = 0;
    int32_t groupField = -1;
    int32_t option = 0; // 0 append, 1 insert before the current record set, 2 clear all first
    BOOL groupBy = 0;
};

// A file dialog, run as "file-open" or "file-save". The filter is in the classic form
// "Title (*.ext)|*.ext|...|"; filterIndex counts from 1.
struct FileDialogRequest {
    bool save = false;
    std::string title;
    std::string fileName;         // initial name in, chosen path out
    std::string defaultExtension; // without the dot; empty for none
    std::string filter;
    int filterIndex = 1;
    bool promptOverwrite = false;
};
