// The export command: the filters that can be made, the save dialog, and the export.
#include "designer/view/CVellumixView.h"

#include "designer/model/DesignerHost.h"
#include "designer/model/PanelryLibrary.h"
#include "designer/view/CFillerCtrlHost.h"
#include "designer/view/export/FilledFormExport.h"
#include "designer/view/export/FormExport.h"
#include "designer/view/print/CutBarCodes.h"
#include "designer/view/print/DesignerResources.h"
#include "export/api/IExportHTML.h"
#include "export/api/IExportPDF.h"
#include "export/api/IExportRTF.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Runtime.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/FileDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace {

enum ExportType { kExportHtml = 1, kExportRtf = 2, kExportPdf = 3 };
constexpr unsigned kRtfFilterString = 40067;

// A filter made anew by its ProgID and asked for its own interface; empty when either fails.
template <class Filter>
plat::ComPtr<Filter> MakeFilter(const char* progId, REFIID iid)
{
    plat::ComPtr<IUnknown> unknown;
    plat::ComPtr<Filter> filter;
    if (SUCCEEDED(plat::com::CreateInstanceByProgId(progId, IID_IUnknown, unknown.PutVoid())) && unknown)
        unknown->QueryInterface(iid, filter.PutVoid());
    return filter;
}

// The type of the filter whose patterns name the file's extension, or the chosen one: a
// typed "form.pdf" is a PDF file whatever entry the list showed.
int TypeNamedByExtension(const std::string& path, const std::string& filter, const std::vector<int>& types, int chosen)
{
    const QString suffix = QFileInfo(QString::fromStdString(path)).suffix();
    if (suffix.isEmpty()) return chosen;
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    for (size_t entry = 0; entry < types.size() && 2 * entry + 1 < static_cast<size_t>(parts.size()); ++entry) {
        for (const QString& pattern : parts[static_cast<qsizetype>(2 * entry + 1)].split(QLatin1Char(';')))
            if (pattern.trimmed().compare(QStringLiteral("*.") + suffix, Qt::CaseInsensitive) == 0) return types[entry];
    }
    return chosen;
}

std::string ExportStartFolder()
{
    const DesignerHost* host = GetDesignerHost();
    return host ? host->DocumentFolder() : std::string();
}

} // namespace

void CVellumixView::OnExport()
{
    if (!m_component) return;
    const auto html = MakeFilter<IExportHTML>(kExportHTMLProgId, IID_IExportHTML);
    const auto rtf = MakeFilter<IExportRTF>(kExportRTFProgId, IID_IExportRTF);
    const auto pdf = MakeFilter<IExportPDF>(kExportPDFProgId, IID_IExportPDF);
    if (!html && !rtf && !pdf) return;

    // The dialog's entries in order, and the type behind each 1-based index.
    std::string filter;
    std::vector<int> types;
    const auto offer = [&filter, &types](const std::string& entry, int type) {
        filter += entry;
        types.push_back(type);
    };
    if (html) offer("HTML Files (*.html; *.htm)|*.htm; *.html|", kExportHtml);
    if (rtf) offer(DesignerResources().String(kRtfFilterString), kExportRtf);
    if (pdf) offer("PDF Files (*.pdf)|*.pdf|", kExportPdf);
    plat::FileDialog dialog(plat::FileDialog::Mode::Save);
    dialog.owner = GetSafeHwnd();
    // Without a title of its own the save dialog calls itself "Save As", which the form is not.
    dialog.title = "Export";
    dialog.flags = plat::OFN_HIDEREADONLY | plat::OFN_OVERWRITEPROMPT;
    dialog.filter = filter + "|";
    dialog.initialFolder = ExportStartFolder();
    const QString folder = QDir::currentPath();
    const int result = dialog.DoModal();
    QDir::setCurrent(folder);
    if (result != plat::IDOK || dialog.filterIndex < 1 || dialog.filterIndex > static_cast<int>(types.size())) return;

    // A bare name has the chosen type's extension already (".htm", ".rtf", ".pdf", each its
    // entry's first pattern): the dialog gave it, and asked before replacing that file.
    const std::string path = dialog.path;
    const int type = TypeNamedByExtension(path, filter, types, types[static_cast<size_t>(dialog.filterIndex - 1)]);

    const plat::HCURSOR previous = plat::SetCursor(plat::LoadStandardCursor(plat::IDC_WAIT));
    const FormWriter write = [&](IFileComponent* form) {
        switch (type) {
        case kExportHtml: return ExportFormToHtml(form, html.Get(), path);
        case kExportRtf: return ExportFormToRtf(form, rtf.Get(), path);
        default: return ExportFormToPdf(form, pdf.Get(), path);
        }
    };
    // In the fill-in test the export writes what the user filled in.
    CFillerCtrlHost* filler = m_workingMode == 1 ? FillerControl() : nullptr;
    BOOL empty = TRUE;
    if (filler && filler->GetSafeHwnd()) filler->IsEmpty(&empty);
    const std::string failure = empty ? write(m_component) : ExportFilledForm(m_document, *filler, write);
    plat::SetCursor(previous);
    if (!failure.empty()) plat::MessageBox(GetSafeHwnd(), failure, "Vellumix", plat::MB_OK | plat::MB_ICONEXCLAMATION);
    else WarnOfCutBarCodes(GetSafeHwnd(), m_component);
}
