// The auto-fill list dialog on a real form document: New and Edit through the wizard,
// Delete, the stored texts' byte limits, and the definitions surviving a save and reopen.
#include "designer/pages/tests/AutoFillTestForm.h"

#include "platform/archive/Archive.h"
#include "platform/tests/TestSupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <cstring>

namespace {

// Names the definition and finishes at the fill-mode page (the same value everywhere).
int NameAndFinishAutoFill(CAutoFillWizard& wizard, const std::string& name)
{
    // The name goes in first because Next is not offered while it is empty. The two Next presses
    // then lead from the name page over the field page to the fill-mode page, where Finish is
    // already offered.
    wizard.m_wellComePage.Item<QLineEdit>(CAFWellComePage::kNameEdit)->setText(QString::fromStdString(name));
    wizard.PressButton(plat::PSBTN_NEXT);
    wizard.PressButton(plat::PSBTN_NEXT);
    // The return value stands in for the wizard's modal result. A refused Finish answers as a
    // cancel, so it shows up in the caller as a definition that was not added or changed.
    return wizard.PressButton(plat::PSBTN_FINISH) ? plat::ID_WIZFINISH : plat::IDCANCEL;
}

std::vector<std::string> AutoFillListTexts(const QTreeWidget* list)
{
    std::vector<std::string> texts;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        texts.push_back(list->topLevelItem(row)->text(0).toStdString());
    return texts;
}

// Gives the stored form of a definition, so that two definitions can be compared by everything
// Serialize writes. The archive is flushed before the bytes are taken, or the end of the data
// could be left out.
std::vector<uint8_t> AutoFillDefinitionBytes(CAutoFillBase& definition)
{
    plat::MemoryStream stream;
    plat::Archive archive(stream, plat::Archive::Mode::Store);
    definition.Serialize(archive);
    archive.Flush();
    return stream.TakeBytes();
}

class AutoFillListFixture : public ::testing::Test {
protected:
    // Runs the list dialog with list as the user's work on it; the wizard answers with wizard.
    void Run(std::function<void(CAutoFillListDlg&)> list, std::function<int(CAutoFillWizard&)> wizard)
    {
        // One hook serves both dialogs: OnNew and OnEdit start the wizard from inside the list's
        // work, and the hook is then called again with the wizard's kind. The list itself is
        // always answered with OK.
        AnswerAutoFillDialogs({[list](CAutoFillListDlg& dialog) {
                                   list(dialog);
                                   return plat::IDOK;
                               },
                               wizard});
        CAutoFillListDlg dialog;
        // The document and the source field have to be set before DoModal. The key {1, 0} is the
        // form's field "Name", with which each new definition starts.
        dialog.m_document = form.Get();
        dialog.m_sourceKey = {1, 0};
        dialog.DoModal();
    }

    vlxtest::HookGuard hooks;
    AutoFillTestForm form{{{1, 0, "Name"}, {2, 0, "City"}}};
};

TEST_F(AutoFillListFixture, NewAddsAFinishedDefinitionWithTheNextIdentifierAndCutName)
{
    struct Case {
        std::string name;
        size_t storedBytes;
    };
    std::string accented = "a";
    for (int i = 0; i < 100; ++i) accented += "\xC3\xA9"; // 201 bytes of which 127 fit whole
    // The limit is 128 bytes of text, but a character is not split. In the second name the "a" and
    // 63 two-byte letters make 1 + 126 = 127 bytes, and the next letter would end at 129, so it is
    // dropped whole.
    const Case cases[] = {{std::string(200, 'n'), 128}, {accented, 127}};
    for (const Case& c : cases) {
        // Each case runs a list dialog of its own on the same document, so the second identifier
        // has to follow from the definitions already stored there.
        Run([](CAutoFillListDlg& dialog) { dialog.OnNew(); },
            [&](CAutoFillWizard& wizard) { return NameAndFinishAutoFill(wizard, c.name); });
    }
    ASSERT_EQ(form.Definitions().size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const AutoFillHeader& header = form.Definitions()[i]->Header();
        EXPECT_EQ(std::strlen(header.name), cases[i].storedBytes);
        EXPECT_EQ(std::string(header.name), cases[i].name.substr(0, cases[i].storedBytes));
        EXPECT_EQ(header.id, static_cast<int32_t>(i + 1));
        ASSERT_EQ(form.Definitions()[i]->Fields().size(), 1u); // the field the list was opened from
        EXPECT_EQ(form.Definitions()[i]->Fields()[0].key1, 1);
    }

    // A cancelled wizard adds nothing; the list shows the two and marks nothing new.
    std::vector<std::string> shown;
    Run(
        [&](CAutoFillListDlg& dialog) {
            dialog.OnNew();
            shown = AutoFillListTexts(dialog.List());
        },
        [](CAutoFillWizard&) { return plat::IDCANCEL; });
    EXPECT_EQ(form.Definitions().size(), 2u);
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(AutoFillListFixture, EditKeepsTheIdentifierAndDeleteMovesTheMarkToTheItemBefore)
{
    // Builds the three entries through the dialog itself, one run for each, in the order the list
    // is expected to show them.
    for (const char* name : {"One", "Two", "Three"}) {
        Run([](CAutoFillListDlg& dialog) { dialog.OnNew(); },
            [&](CAutoFillWizard& wizard) { return NameAndFinishAutoFill(wizard, name); });
    }
    Run(
        [&](CAutoFillListDlg& dialog) {
            QTreeWidget* list = dialog.List();
            EXPECT_EQ(AutoFillListTexts(list), (std::vector<std::string>{"One", "Two", "Three"}));
            EXPECT_EQ(list->currentItem(), list->topLevelItem(0));
            list->setCurrentItem(list->topLevelItem(1));
            // Starts the wizard lambda at the end of this call, which checks that "Two" was loaded
            // and renames it. The entry has to keep its row and stay current.
            dialog.OnEdit();
            EXPECT_EQ(AutoFillListTexts(list), (std::vector<std::string>{"One", "Second", "Three"}));
            EXPECT_EQ(list->currentItem(), list->topLevelItem(1));

            list->setCurrentItem(list->topLevelItem(2));
            dialog.OnDelete();
            EXPECT_EQ(AutoFillListTexts(list), (std::vector<std::string>{"One", "Second"}));
            EXPECT_EQ(list->currentItem(), list->topLevelItem(1));
            // The mark is on "Second" after the delete above, so this call removes that and the
            // next one removes "One". With the list empty there is no current item, and Edit and
            // Delete have nothing to work on.
            dialog.OnDelete();
            dialog.OnDelete();
            EXPECT_EQ(list->currentItem(), nullptr);
            EXPECT_FALSE(dialog.Item<QPushButton>(CAutoFillListDlg::kEditButton)->isEnabled());
            EXPECT_FALSE(dialog.Item<QPushButton>(CAutoFillListDlg::kDeleteButton)->isEnabled());
        },
        [](CAutoFillWizard& wizard) {
            EXPECT_EQ(wizard.m_wellComePage.m_name, "Two");
            return NameAndFinishAutoFill(wizard, "Second");
        });
    // The deletes have to reach the document's own definitions and not just the rows of the tree.
    EXPECT_TRUE(form.Definitions().empty());
}

TEST_F(AutoFillListFixture, DefinitionsSurviveASaveAndReopenByteForByte)
{
    Run([](CAutoFillListDlg& dialog) { dialog.OnNew(); },
        [](CAutoFillWizard& wizard) { return NameAndFinishAutoFill(wizard, "Cities"); });
    auto* empty = new CAutoFillBase;
    // Pins the stored size of a definition without name, fields or table, so a change to the
    // stored layout is noticed here even if saving and loading still agree with each other.
    EXPECT_EQ(AutoFillDefinitionBytes(*empty).size(), 412u);
    form->AddAutoFill(empty);
    ASSERT_EQ(form->CreateFormulaComponent(), S_OK); // a form's body carries its formulas

    plat::MemoryStream stream;
    {
        plat::Archive archive(stream, plat::Archive::Mode::Store);
        ASSERT_EQ(form->Serialize(&archive), S_OK);
        archive.Flush();
    }
    // The second document starts without fields or definitions, so whatever its list holds after
    // loading came out of the archive.
    AutoFillTestForm reopened({});
    ASSERT_EQ(reopened->CreateFormulaComponent(), S_OK);
    plat::MemoryStream saved(stream.TakeBytes());
    plat::Archive archive(saved, plat::Archive::Mode::Load);
    ASSERT_EQ(reopened->Serialize(&archive), S_OK);
    ASSERT_EQ(reopened.Definitions().size(), 2u);
    // The order counts as well: the named definition is compared with the first one loaded and the
    // empty one with the second.
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(AutoFillDefinitionBytes(*reopened.Definitions()[i]), AutoFillDefinitionBytes(*form.Definitions()[i]));
}

} // namespace
