// The PDF file frame: head, objects, pages, page tree, cross-reference table and trailer,
// and the protocol's results around them.

#include "export/tests/PdfTestFixture.h"
#include "platform/com/Runtime.h"
#include "platform/com/Server.h"
#include "platform/com/TaskMemory.h"

#include <QDir>
#include <QFileInfo>

#include <csignal>
#include <sys/resource.h>

// Takes PDF export filters through whole documents and compares the bytes left on disk with the
// expected PDF text. In the PdfExportTest cases the order is StartExportDoc, page start, exported
// objects, page end, EndExportDoc, and only then a look at the file at m_path; StartOnePage and
// Finish shorten the two ends of that path. These cases share the fixture's m_filter, m_folder and
// m_path, and change a name on the filter before the document starts. The last case creates its
// filter by ProgID instead, which needs the server module declared here to be registered first.
plat::com::ServerModule& VlxServerModule();

namespace {

TEST_F(PdfExportTest, EmptyDocumentHasHeadPageTreeAndCrossReferences)
{
    LONG result = 0;
    ASSERT_EQ(m_filter->StartExportDoc(&result), S_OK);
    EXPECT_EQ(result, 1);
    ASSERT_EQ(m_filter->EndExportDoc(&result), S_OK);
    const std::string file = FileBytes();
    EXPECT_EQ(file.substr(0, 17), std::string("%PDF-1.2\r\n%\xE2\xE3\xCF\xD3\r\n"));
    EXPECT_NE(file.find("/Count 0 \r\n/Kids [ ]"), std::string::npos);
    // The section covers the free entry 0 and objects 1 to 4, which are there even without a page.
    EXPECT_NE(file.find("xref\r\n0 5\r\n0000000000 65535 f\r\n"), std::string::npos);
    EXPECT_NE(file.find("/Producer (KV Export Component for PDF)\r\n/Creator (Vellumix)"), std::string::npos);
    EXPECT_EQ(file.substr(file.size() - 5), "%%EOF");
    EXPECT_EQ(Run("qpdf", {"--check", QString::fromStdString(m_path)}).first, 0);
}

TEST_F(PdfExportTest, OnePageTakesObjectsFiveToSevenAndCrossReferencesPointAtThem)
{
    StartOnePage();
    const std::string file = Finish();
    EXPECT_NE(file.find("/MediaBox [ 0 0 595 841 ]"), std::string::npos);
    EXPECT_NE(file.find("5 0 obj\r\n<<\r\n/Type /Page\r\n/Parent 3 0 R\r\n/Resources << /ProcSet 4 0 R >>\r\n"),
              std::string::npos);
    // The stream's length stands in an object of its own, number 7, and is 0 because nothing was
    // drawn.
    EXPECT_NE(file.find("6 0 obj\r\n<< /Length 7 0 R >>\r\nstream\r\nendstream\r\n"), std::string::npos);
    EXPECT_NE(file.find("7 0 obj\r\n0 \r\nendobj"), std::string::npos);
    EXPECT_NE(file.find("/Size 8\r\n"), std::string::npos);
    // Every in-use entry names the offset where its object begins.
    const size_t xref = file.find("\r\nxref\r\n") + 2;
    for (int object = 1; object <= 7; ++object) {
        // xref points at the keyword itself: 6 bytes pass the keyword's line, 5 the section line,
        // and 20 each entry from the free entry 0 on. The entry of object 5 therefore starts at
        // xref + 111.
        const size_t line = xref + 6 + 5 + 20 * static_cast<size_t>(object); // "0 8\r\n" then 20-byte lines
        const long offset = std::stol(file.substr(line, 10));
        EXPECT_EQ(file.substr(static_cast<size_t>(offset), std::to_string(object).size() + 6),
                  std::to_string(object) + " 0 obj")
            << object;
    }
    const auto [code, out] = Run("qpdf", {"--check", QString::fromStdString(m_path)});
    EXPECT_EQ(code, 0) << out;
}

TEST_F(PdfExportTest, InformationStringsAreEscaped)
{
    m_filter->SetProgramName("Form (draft) \\ 1");
    LONG result = 0;
    ASSERT_EQ(m_filter->StartExportDoc(&result), S_OK);
    ASSERT_EQ(m_filter->EndExportDoc(&result), S_OK);
    EXPECT_NE(FileBytes().find("/Creator (Form \\(draft\\) \\\\ 1)"), std::string::npos);
    EXPECT_EQ(Run("qpdf", {"--check", QString::fromStdString(m_path)}).first, 0);
}

TEST_F(PdfExportTest, UnwritableFolderFailsStartAndEveryLaterCall)
{
    m_filter->SetFileName((m_folder + "/missing/form.pdf").c_str());
    // Starts at 7 so that the 0 expected below proves that the failing call wrote its result.
    LONG result = 7;
    EXPECT_EQ(m_filter->StartExportDoc(&result), E_FAIL);
    EXPECT_EQ(result, 0);
    FakeExportData data;
    EXPECT_EQ(Export(data, 3, 0), E_FAIL);
    EXPECT_EQ(m_filter->StartExportPage(&result), E_FAIL);
    EXPECT_EQ(m_filter->EndExportPage(&result), E_FAIL);
    EXPECT_EQ(m_filter->EndExportDoc(&result), E_FAIL);
    plat::ComPtr<IErrorSource> errors;
    ASSERT_EQ(m_filter->QueryInterface(IID_IErrorSource, errors.PutVoid()), S_OK);
    char* message = nullptr;
    errors->GetLastErrorInfo(&message, nullptr);
    EXPECT_NE(std::string(message).find("missing/form.pdf"), std::string::npos);
    plat::TaskMemFree(message);
}

TEST_F(PdfExportTest, FailedWriteKeepsTheEarlierFile)
{
    {
        QFile earlier(QString::fromStdString(m_path));
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    StartOnePage();
    FakeExportData box;
    box.SetRect(100, 100, 2000, 1000).Set(DISPID_EOD_RECTBACKGROUNDCOLOR, 0xFF);
    // At 2000 boxes, about 33 bytes of output for each are enough to pass the limit of 65536
    // bytes.
    for (int i = 0; i < 2000; ++i) Export(box, 3, 2);
    LONG result = 0;
    // Files may not grow past 64 KiB while the page is written.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit small = previous;
    // Only the soft limit drops. The hard limit stays as it was, so the process may raise the soft
    // one again without privileges.
    small.rlim_cur = 64 * 1024;
    // With SIGXFSZ ignored, a write past the limit returns an error; the signal's default action
    // would end the test process.
    setrlimit(RLIMIT_FSIZE, &small);
    m_filter->EndExportPage(&result);
    const HRESULT ended = m_filter->EndExportDoc(&result);
    // The limit is restored before the checks, so that a failure report written to a file is not
    // cut off by it.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(ended, E_FAIL);
    EXPECT_EQ(FileBytes(), "earlier");
    EXPECT_EQ(QDir(QString::fromStdString(m_folder)).entryList(QDir::Files), QStringList{"form.pdf"});
}

TEST_F(PdfExportTest, UnsupportedKindsWriteNothingAndAreNamedOnceAtTheEnd)
{
    StartOnePage();
    // Six kinds go in and the message counts 2 + 1 + 3 objects, so the call with a null object
    // further down adds nothing to it.
    for (const LONG kind : {6, 13, 14, 100, 0, 14}) {
        FakeExportData data;
        data.SetRect(0, 0, 100, 100).Set(DISPID_EOD_RECTBACKGROUNDCOLOR, 0);
        EXPECT_EQ(Export(data, kind, 0), S_OK);
    }
    EXPECT_EQ(m_filter->ExportObject(nullptr, 3, 0), S_OK);
    EXPECT_TRUE(vlxtest::TakeShownMessages().empty());
    EXPECT_EQ(PageContent(Finish()), "");
    const auto shown = vlxtest::TakeShownMessages();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Some objects are not supported in this format and were left out of the file: "
                             "2 OLE objects, 1 table row, 3 objects of an unknown kind.");
    EXPECT_EQ(shown[0].caption, "");
}

TEST_F(PdfExportTest, PictureFileNamesLiveInAPrivateFolder)
{
    char* first = nullptr;
    char* second = nullptr;
    ASSERT_EQ(m_filter->GetImageFileName(&first), S_OK);
    ASSERT_EQ(m_filter->GetImageFileName(&second), S_OK);
    const QFileInfo info(QString::fromUtf8(first));
    // Asking twice gives the same name: the number in it does not advance until a picture has been
    // placed. Both strings are still separate results to free.
    EXPECT_STREQ(first, second);
    EXPECT_EQ(info.fileName(), "form_PDFFIMGS0.bmp");
    EXPECT_NE(info.absolutePath(), QString::fromStdString(m_folder));
    EXPECT_TRUE(info.absoluteDir().exists());
    LONG result = 0;
    ASSERT_EQ(m_filter->StartExportDoc(&result), S_OK);
    ASSERT_EQ(m_filter->EndExportDoc(&result), S_OK);
    EXPECT_FALSE(info.absoluteDir().exists());
    plat::TaskMemFree(first);
    plat::TaskMemFree(second);
}

TEST(PdfFilterClassTest, CreatedByProgIdWithTypeInformationFromItsDispatchTable)
{
    // Declared before the registration, so that it is still in place while the class is registered
    // and looked up, and is undone last.
    vlxtest::ScopedEmptyClassKeys keys;
    VlxServerModule().RegisterInProcess();
    plat::DispatchDriver driver;
    ASSERT_EQ(driver.CreateDispatch("KV.ExportPDF"), S_OK);
    plat::ComPtr<IExportPDF> filter;
    ASSERT_EQ(driver.Get()->QueryInterface(IID_IExportPDF, filter.PutVoid()), S_OK);
    DISPID id = 0;
    ASSERT_EQ(driver.IdOfName("ImageFileName", &id), S_OK);
    EXPECT_EQ(id, DISPID_EXPPDF_IMAGEFILENAME);
    plat::ComPtr<ITypeInfo> info;
    ASSERT_EQ(driver.Get()->GetTypeInfo(0, 0, reinterpret_cast<ITypeInfo**>(info.PutVoid())), S_OK);
    UINT members = 0;
    info->GetMemberCount(&members);
    EXPECT_EQ(members, 13u);
    // Through dispatch: a closed filter's page call fails, a property put succeeds.
    EXPECT_EQ(driver.SetProperty(DISPID_EXPPDF_PAGEWIDTH, plat::Variant::I4(10500)), S_OK);
    plat::Variant result;
    // No document was started on this filter, so the page call must fail; which error code comes
    // back through dispatch is left open.
    EXPECT_NE(driver.Call(DISPID_EXPPDF_STARTEXPORTPAGE, {}, &result), S_OK);
}

} // namespace
