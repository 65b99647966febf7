#pragma once
// Drives the HTML filter in tests: a filter set up for a page in a fresh folder, and the
// page's text once written.

#include "export/html/ExportHTML.h"
#include "platform/com/ComPtr.h"

#include <QFile>

#include <string>

struct HtmlExport {
    explicit HtmlExport(const std::string& path, LONG version = 1) : filter(new ExportHTML), path(path)
    {
        filter->SetVersion(version);
        filter->SetFileName(path.c_str());
        filter->SetProgramName("Vellumix");
    }
    ~HtmlExport() { filter->Release(); }

    LONG Start()
    {
        LONG result = -1;
        filter->StartExportDoc(&result);
        return result;
    }
    std::string Finish()
    {
        LONG result = 0;
        filter->EndExportDoc(&result);
        return Read();
    }
    std::string Read() const
    {
        QFile file(QString::fromStdString(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    }
    // The page's elements: what lies between the head and the tail.
    std::string Body()
    {
        const std::string page = Finish();
        const size_t start = page.find("&nbsp<BR>\r\n");
        const size_t end = page.rfind("\r\n</BODY>");
        return page.substr(start + 11, end - start - 11);
    }

    ExportHTML* filter;
    std::string path;
};
