// The HTML filter as a class: created by its version-independent ProgID and driven
// entirely through dispatch, as a script host would.

#include "export/api/IExportHTML.h"
#include "export/tests/FakeExportData.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Server.h"
#include "platform/tests/TestSupport.h"

#include <QFile>

#include <gtest/gtest.h>

// Registers the filter's class against an empty set of class keys, creates it by ProgID and checks
// what it exposes. The same object then makes one page through dispatch calls alone. State carries
// from step to step: exporting an object fails until the start call has opened the page, and the
// file name and version must be put before that call. The finished file is read back after the end
// call.
TEST(HtmlFilterClassTest, CreatedByProgIdAndDrivenThroughDispatch)
{
    vlxtest::ScopedEmptyClassKeys keys;
    VlxServerModule().RegisterInProcess();
    plat::DispatchDriver driver;
    ASSERT_EQ(driver.CreateDispatch("KV.ExportHTML"), S_OK);
    plat::ComPtr<IExportHTML> filter;
    ASSERT_EQ(driver.Get()->QueryInterface(IID_IExportHTML, filter.PutVoid()), S_OK);
    DISPID id = 0;
    ASSERT_EQ(driver.IdOfName("BackgroundColor", &id), S_OK);
    EXPECT_EQ(id, DISPID_EXPHTML_BACKGROUNDCOLOR);
    plat::ComPtr<ITypeInfo> info;
    ASSERT_EQ(driver.Get()->GetTypeInfo(0, 0, reinterpret_cast<ITypeInfo**>(info.PutVoid())), S_OK);
    UINT members = 0;
    info->GetMemberCount(&members);
    EXPECT_EQ(members, 9u);

    // At 1270 units to the inch this is a one-inch square. No border width is set, yet the page
    // shows it 18 units larger: left is -9/1270 = -0.007in and width is 1288/1270 = 1.014in. The
    // colour's low byte is red, so 0xFF comes out as #FF0000.
    FakeExportData box;
    box.SetRect(0, 0, 1270, 1270).Set(DISPID_EOD_RECTBACKGROUNDCOLOR, 0xFF);
    plat::Variant result;
    // Closed: the object call fails, the puts succeed.
    EXPECT_NE(driver.Call(DISPID_EXPHTML_EXPORTOBJECT,
                          {plat::Variant::Dispatch(&box), plat::Variant::I4(3), plat::Variant::I4(2)}),
              S_OK);
    const std::string path = vlxtest::MakeTempDir() + "/page.html";
    EXPECT_EQ(driver.SetProperty(DISPID_EXPHTML_FILENAME, plat::Variant::Str(path)), S_OK);
    EXPECT_EQ(driver.SetProperty(DISPID_EXPHTML_VERSION, plat::Variant::I4(0)), S_OK);
    ASSERT_EQ(driver.Call(DISPID_EXPHTML_STARTEXPORTDOC, {}, &result), S_OK);
    EXPECT_EQ(result.AsI4(), 1);
    EXPECT_EQ(driver.Call(DISPID_EXPHTML_EXPORTOBJECT,
                          {plat::Variant::Dispatch(&box), plat::Variant::I4(3), plat::Variant::I4(2)}),
              S_OK);
    ASSERT_EQ(driver.GetProperty(DISPID_EXPHTML_IMAGEFILENAME, &result), S_OK);
    // Dropping the five characters of ".html" leaves the stem on which the pictures folder is
    // named.
    EXPECT_EQ(result.AsStr(), path.substr(0, path.size() - 5) + "_Files/img_1.jpg");
    ASSERT_EQ(driver.Call(DISPID_EXPHTML_ENDEXPORTDOC, {}, &result), S_OK);
    QFile page(QString::fromStdString(path));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const std::string text = page.readAll().toStdString();
    EXPECT_EQ(text.rfind("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 3.2//EN\">", 0), 0u);
    EXPECT_NE(text.find("<DIV ID=\"Div1\" style=\"position:absolute; left:-0.007in; top:-0.007in; width:1.014in; "
                        "height:1.014in; font-size: 1pt; background-color: #FF0000; \">&nbsp</DIV>"),
              std::string::npos)
        << text;
}
