// The export's hidden text window: what it leaves behind once it is made.

#include "common/RichTextCtrl.h"
#include "objects/text/TextExportWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

TEST(TextExportWindow, ClosingInRichTextModeWritesBackIntoStorageItStillOwns)
{
    // Loading keeps the address it read the RTF from, to write the text back there when
    // the window closes in rich-text mode; that must not be the opening's own storage,
    // gone once opening returned.
    const std::string rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0\\fswiss Arial;}}\\pard\\f0\\fs20 kept text\\par}";
    auto window = std::make_unique<TextExportWindow>();
    ASSERT_TRUE(window->Open(plat::Rect(0, 0, 200, 40), 32001, true, rtf, {}));
    EXPECT_EQ(window->GetControl()->GetText().rfind("kept text", 0), 0u);
    window->SetPlainTextMode(false);
    window.reset();
}

} // namespace
