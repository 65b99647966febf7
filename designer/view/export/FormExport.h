#pragma once
// Drives one export filter through a form: the document values, then per page the objects
// of its visible layers, back to front. The filter's calls come in the order each type
// prescribes; the results of starting and ending the document decide success.

#include <string>

struct IFileComponent;
struct IExportHTML;
struct IExportRTF;
struct IExportPDF;

// Empty on success; otherwise why the file was not written.
std::string ExportFormToHtml(IFileComponent* form, IExportHTML* filter, const std::string& path);
std::string ExportFormToRtf(IFileComponent* form, IExportRTF* filter, const std::string& path);
std::string ExportFormToPdf(IFileComponent* form, IExportPDF* filter, const std::string& path);
