#pragma once
// What the PDF filter's tests share: a filter with a file in a fresh folder, objects handed
// to it as fake data objects, and the file's bytes and the outside checkers' answers.

#include "export/pdf/ExportPDF.h"
#include "export/tests/FakeExportData.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Server.h"
#include "platform/tests/RunTool.h"
#include "platform/tests/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <string>

// How often a piece occurs in a text.
inline int Count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

class PdfExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder = vlxtest::MakeTempDir();
        m_path = m_folder + "/form.pdf";
        plat::com::CreateObject<ExportPDF>(CLSID_ExportPDF, IID_IExportPDF, m_filter.PutVoid());
        m_filter->SetFileName(m_path.c_str());
        m_filter->SetProgramName("Vellumix");
        vlxtest::TakeShownMessages();
    }

    // Starts the document with one page of A4 (10500 x 14850 units) open.
    void StartOnePage()
    {
        LONG result = 0;
        ASSERT_EQ(m_filter->StartExportDoc(&result), S_OK);
        m_filter->SetPageHeight(14850);
        m_filter->SetPageWidth(10500);
        m_filter->SetTotalPages(1);
        m_filter->SetCurrentPage(1);
        ASSERT_EQ(m_filter->StartExportPage(&result), S_OK);
    }

    // Ends the page and the document; returns the file's bytes.
    std::string Finish()
    {
        LONG result = 0;
        EXPECT_EQ(m_filter->EndExportPage(&result), S_OK);
        EXPECT_EQ(m_filter->EndExportDoc(&result), S_OK);
        return FileBytes();
    }

    HRESULT Export(FakeExportData& data, LONG kind, LONG phase) { return m_filter->ExportObject(&data, kind, phase); }

    // The content stream of the only page (between "stream" and "endstream").
    static std::string PageContent(const std::string& file)
    {
        const size_t begin = file.find("stream\r\n");
        const size_t end = file.find("endstream", begin);
        if (begin == std::string::npos || end == std::string::npos) return {};
        return file.substr(begin + 8, end - begin - 8);
    }

    std::string FileBytes() const
    {
        QFile file(QString::fromStdString(m_path));
        if (!file.open(QIODevice::ReadOnly)) return {};
        return file.readAll().toStdString();
    }

    // The file's lines as pdftotext reads them (page breaks left out), once qpdf has checked
    // the file; no lines, and a failure, when either finds fault with it.
    QStringList ReadBackLines() const
    {
        const QString path = QString::fromStdString(m_path);
        const vlxtest::ToolRun check = vlxtest::RunTool("qpdf", {"--check", path});
        EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
        const vlxtest::ToolRun text = vlxtest::RunTool("pdftotext", {path, "-"});
        EXPECT_EQ(text.exitCode, 0) << text.err;
        QStringList read = QString::fromStdString(text.out).split('\n', Qt::SkipEmptyParts);
        read.removeAll(QStringLiteral("\f"));
        return read;
    }

    // Runs a checker from poppler-utils or qpdf; its exit code and standard output.
    static std::pair<int, std::string> Run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(30000)) return {-1, {}};
        return {process.exitCode(), process.readAllStandardOutput().toStdString()};
    }

    std::string m_folder;
    std::string m_path;
    plat::ComPtr<IExportPDF> m_filter;
};
