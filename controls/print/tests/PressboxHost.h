#pragma once
// A host of the print control as the filler is one: the control created by ProgID through
// a control site under an offscreen parent window, called by dispatch identifier, its
// events recorded and answered (page range and printer in PreparePrinting, repeats in
// GetRepeat, page drawing in Draw), its dialogs answered through the dialog hook.

#include "controls/print/api/Pressbox.h"
#include "platform/com/ConnectionPoint.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/print/PrintDialog.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/ControlSite.h"
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pressboxtest {

struct DrawCall {
    long page = 0;
    long repeat = 0;
    bool operator==(const DrawCall&) const = default;
};

// The PDF printer at 600 dpi on Letter paper, not following the system default.
plat::PrinterSettings PdfPrinter();

// What the host draws for a page of width x height printer pixels: a frame, a filled
// block and a line of text with the page number.
void DrawHostPage(plat::DeviceContext& dc, long page, int width, int height);

// Number of pages and the document title of a PDF, read by pdfinfo; qpdf --check result.
int PdfPageCount(const std::string& path);
std::string PdfTitle(const std::string& path);
bool PdfChecks(const std::string& path);

class PressboxHostTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    plat::Variant Get(DISPID id);
    HRESULT Put(DISPID id, const plat::Variant& value);
    plat::Variant Call(DISPID id, std::initializer_list<plat::Variant> args = {});
    // Every event fired since the last call, by name, in order; clears the record.
    std::vector<std::string> TakeEvents();
    // A path in this test's temporary folder.
    std::string TempPath(const std::string& name) const { return m_folder + "/" + name; }

    // The page range and printer the host sets in PreparePrinting.
    long m_minPage = 1;
    long m_maxPage = 1;
    bool m_supplyPrinter = true;
    // The host's answer to GetRepeat.
    long m_repeats = 1;
    // Called at the end of each Draw (after the host drew the page).
    std::function<void(plat::DeviceContext*)> m_onDraw;
    std::function<void(plat::DeviceContext*)> m_onPrepareDC;
    // The print dialogs' answer; the default prints every page to a file.
    std::function<int(plat::PrintDialog&)> m_printAnswer;
    // The file named in the print-to-file dialog (empty: cancelled).
    std::string m_saveAs;

    std::vector<DrawCall> m_draws;
    std::vector<std::string> m_events;
    std::unique_ptr<plat::ControlSite> m_site;
    plat::Window m_parent;
    std::string m_folder;

private:
    std::unique_ptr<vlxtest::ScopedEmptyClassKeys> m_keys;
};

} // namespace pressboxtest
