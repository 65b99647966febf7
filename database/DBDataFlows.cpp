#include "database/DBDataFlows.h"

#include "database/CVlxDB.h"
#include "database/DBDialogs.h"
#include "database/DBExportEngine.h"
#include "database/DBImportEngine.h"
#include "database/DBStrings.h"
#include "database/DBText.h"
#include "platform/core/DialogHook.h"

#include <QFileInfo>
#include <QString>

namespace {

std::string WithoutDot(const std::string& extension)
{
    return extension.empty() || extension.front() != '.' ? extension : extension.substr(1);
}

DBImport::SourceKind KindOf(const std::string& path, int filterIndex)
{
    const std::string extension = dbtext::UpperCase(QFileInfo(QString::fromStdString(path)).suffix().toStdString());
    if (extension == dbtext::UpperCase(WithoutDot(DBString(IDS_DB_EXT_VLX)))) return DBImport::SourceKind::FormFile;
    if (extension == dbtext::UpperCase(WithoutDot(DBString(IDS_DB_EXT_KVD)))) return DBImport::SourceKind::DatabaseFile;
    if (extension == dbtext::UpperCase(WithoutDot(DBString(IDS_DB_EXT_SFQ)))) return DBImport::SourceKind::QueryFile;
    switch (filterIndex) {
    case 2: return DBImport::SourceKind::QueryFile;
    case 3: return DBImport::SourceKind::FormFile;
    default: return DBImport::SourceKind::DatabaseFile;
    }
}

// The save dialog's proposal: the caller's name with the target's extension. Without a
// name the dialog proposes none, rather than a bare extension that would save a hidden
// file; a name that already ends in the extension keeps it once.
std::string ProposedName(const char* fileName, const std::string& extension)
{
    const std::string name = fileName ? fileName : "";
    if (name.empty()) return name;
    const QString text = QString::fromStdString(name);
    if (text.endsWith(QString::fromStdString(extension), Qt::CaseInsensitive)) return name;
    return name + extension;
}

bool ReadyForData(const CVlxDB& db) { return db.IsOpenForData() && db.ColInfo().ColumnCount() > 0; }

} // namespace

namespace DBDataFlows {

HRESULT ImportData(CVlxDB& db, const char* fileName, LONG* mode)
{
    if (mode) *mode = 0;
    if (!ReadyForData(db)) {
        db.SetError("Nothing to import into: the database is not open or has no columns");
        return E_FAIL;
    }

    FileDialogRequest request;
    request.title = DBString(IDS_DB_IMPORT_TITLE);
    request.fileName = fileName ? fileName : "";
    // The data files a user imports come first; a form's data is the rarer source.
    request.filter = DBString(IDS_DB_FILTER_KVD) + DBString(IDS_DB_FILTER_SFQ) + DBString(IDS_DB_FILTER_VLX) + "|";
    if (DBDialogs::RunFileDialog(request) != plat::IDOK) return S_OK;

    const std::string& path = request.fileName;
    const std::string displayName = dbtext::FileNamePart(path);
    std::vector<ImportLink> links = DBImport::BuildLinks(db);
    const DBImport::SourceKind kind = KindOf(path, request.filterIndex);
    if (kind == DBImport::SourceKind::QueryFile)
        return DBImport::FromQueryFile(db, path.c_str(), displayName, links, mode);
    return DBImport::FromFile(db, kind, path.c_str(), displayName, links, mode);
}

HRESULT ExportData(CVlxDB& db, const char* fileName)
{
    if (!ReadyForData(db)) return E_FAIL;

    const CColInfo& info = db.ColInfo();
    std::vector<ExportField> fields;
    ExportSetupData setup;
    for (int slot = 0; slot < info.GroupCount(); ++slot) {
        fields.push_back({info.SlotColumnIndex(slot), info.GroupText(slot), 1});
        setup.fieldNames.push_back(info.Column(fields.back().column).name + fields.back().groupText);
    }
    setup.fields = &fields;
    setup.total = db.RecordSetCount();
    setup.count = setup.total;
    setup.current = db.CurrentRecordSet();
    // The separator and delimiter last confirmed are offered again for as long as the
    // program runs: a user exporting several times should not type them anew each time.
    // So is the kind of file: a second export to a .kvd must not fall back to text.
    static std::string lastSeparator;
    static std::string lastDelimiter;
    static int32_t lastKind = -1;
    setup.separator = lastSeparator;
    setup.delimiter = lastDelimiter;
    setup.kind = lastKind;
    if (DBDialogs::RunExportSetup(setup) != plat::IDOK) return S_OK;
    lastSeparator = setup.separator;
    lastDelimiter = setup.delimiter;
    lastKind = setup.kind;

    bool toDatabase = setup.kind == 1;
    const std::string extension = DBString(toDatabase ? IDS_DB_EXT_KVD : IDS_DB_EXT_TXT);
    FileDialogRequest request;
    request.save = true;
    request.title = DBString(IDS_DB_EXPORT_TITLE);
    request.fileName = ProposedName(fileName, extension);
    request.defaultExtension = WithoutDot(extension);
    request.filter = DBString(toDatabase ? IDS_DB_FILTER_KVD : IDS_DB_FILTER_TXT) + "All Files (*.*)|*.*||";
    request.promptOverwrite = true;
    if (DBDialogs::RunFileDialog(request) != plat::IDOK) return S_OK;

    // The name's extension says what the file holds: a .kvd gets a database and a .txt
    // text, whichever kind was chosen; any other name gets the chosen kind.
    const std::string chosen =
        dbtext::UpperCase(QFileInfo(QString::fromStdString(request.fileName)).suffix().toStdString());
    if (chosen == dbtext::UpperCase(WithoutDot(DBString(IDS_DB_EXT_KVD)))) toDatabase = true;
    else if (chosen == dbtext::UpperCase(WithoutDot(DBString(IDS_DB_EXT_TXT)))) toDatabase = false;

    const std::string displayName = dbtext::FileNamePart(request.fileName);
    const std::vector<DBColumn> columns = DBExport::SelectedColumns(db, fields);
    if (toDatabase)
        return DBExport::ToDatabase(db, request.fileName.c_str(), displayName, columns, setup.first, setup.count);
    return DBExport::ToText(db, request.fileName.c_str(), displayName, columns, setup.delimiter, setup.separator,
                            setup.first, setup.count);
}

} // namespace DBDataFlows
