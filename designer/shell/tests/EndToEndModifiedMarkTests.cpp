// The modified mark in the running designer: what leaves a form as it was (a new form,
// opening, zoom, selecting, the fill-in test without typing, a cancelled dialog, a look at the
// formula list, a drag let go over another form) leaves it unmodified, so Exit does not ask to
// save it; a change marks it. Every dialog, ruler and page that writes a setting the form file
// keeps marks the form when the setting really changed, so that closing asks before losing it.
#include "common/VlxLayerBase.h"
#include "designer/model/CFormulaDriver.h"
#include "designer/model/FrameMessages.h"
#include "designer/model/ObjectInterface.h"
#include "designer/model/TableDialogs.h"
#include "designer/pages/CAutoFillListDlg.h"
#include "designer/pages/CAutoFillWizard.h"
#include "designer/pages/CFieldDataPage.h"
#include "designer/pages/CFormulaListDlg.h"
#include "designer/pages/CPropertiesDlg.h"
#include "designer/pages/CQorDialog.h"
#include "designer/pages/TableCellDialogs.h"
#include "designer/shell/ChildFrameBars.h"
#include "designer/shell/tests/ProgramBarsFixture.h"
#include "designer/view/CSelection.h"
#include "designer/view/undo/CUndoRedoBuffer.h"
#include "controls/filler/CProtectionDlg.h"
#include "document/PasswordDialog.h"
#include "formula/api/FormulaNameRequest.h"
#include "document/api/FormRecords.h"
#include "objects/api/ITableObject.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/core/DialogHook.h"
#include "platform/print/PageSetupDialog.h"
#include "platform/ui/PropertySheet.h"
#include "resources/panelry/api/CommandIds.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>
#include <QRadioButton>

#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace end_to_end_modified_mark {

// The program's own bars (the rulers among them), as the designer runs.
class EndToEndModifiedMark : public ProgramBarsFixture {
protected:
    void SetUp() override
    {
        ProgramBarsFixture::SetUp();
        ReadyForKeys();
    }
    // A rectangle drawn, selected, and the form saved: nothing is left to save.
    void DrawSelectedRectangleAndSave()
    {
        View()->CreateRectObject(1000, 1000, 3000, 2000);
        Settle();
        CVlxLayerBase* layer = nullptr;
        Doc()->GetCurrentLayer(&layer, -1);
        ASSERT_NE(layer, nullptr);
        View()->ClearSelection();
        View()->Selection().AddAll({layer->GetObjectList()->begin(), layer->GetObjectList()->end()});
        ASSERT_TRUE(m_child->Document()->DoSave(vlxtest::MakeTempDir() + "/form.vlx", true));
        ASSERT_FALSE(m_child->Document()->IsModified());
    }
    static void Route(unsigned command)
    {
        Main()->UpdateCommandUI();
        Main()->RouteCommand(command);
        Settle();
    }
    // Opens Form > Formulas and closes the list with answer, changing nothing.
    static void AnswerFormulaList(int answer)
    {
        const vlxtest::HookGuard restore;
        plat::SetModalHook([answer](const plat::ModalRequest& request) {
            return request.kind == "CFormulaListDlg" ? answer : int(plat::IDCANCEL);
        });
        Route(ID_FORM_FORMULAS);
    }
    bool Modified() const { return m_child->Document()->IsModified(); }
    bool TitleMarked() const { return m_child->windowTitle().endsWith(QLatin1Char('*')); }

    // A table whose first data cell is selected, as two clicks of the select tool leave it.
    void SelectFirstDataCell()
    {
        Doc()->SetGridSettings(50, 50, FALSE, FALSE, 0, FALSE);
        View()->CreateTableObject(500, 2000, 4100, 2900);
        Settle();
        DocClick(1100, 2450);
        DocClick(1100, 2450);
    }
    // The line style of every data cell, left to right.
    std::string DataCellStyles() const
    {
        auto cells = QueryObjectInterface<ITableObject>(FirstOfKind(kKindTable), IID_ITableObject);
        if (!cells) return "no table";
        std::string styles;
        for (CVlxTableCell* c = cells->GetFieldRoot(); c; c = cells->GetNextFieldCell(c, FALSE)) {
            if (cells->GetChildCell(c, 0)) continue;
            TableCellBlock block;
            cells->GetCellBlock(c, &block);
            styles += std::to_string(block.line.dashStyle) + " ";
        }
        return styles;
    }
    // A new form, the active one.
    void NewForm()
    {
        s_app->OnFileNew();
        Settle();
        m_child = Main()->ActiveChildFrame();
    }
    // Saves the form in a folder of the test's own; nothing is left to save.
    std::string SaveForm()
    {
        const std::string path = vlxtest::MakeTempDir() + "/form.vlx";
        EXPECT_TRUE(m_child->Document()->DoSave(path, true));
        EXPECT_FALSE(Modified());
        return path;
    }
    // Closes the active form by File > Close, answering the question whether to save it with
    // Yes, and opens it again from path with opening answering the dialogs that opening asks.
    // Returns the questions the closing asked.
    std::vector<std::string> CloseSavingAndReopen(const std::string& path, const plat::ModalHook& opening = nullptr)
    {
        std::vector<std::string> asked;
        plat::SetMessageBoxHook([&asked](const plat::MessageBoxRequest& request) {
            asked.push_back(request.text);
            return plat::IDYES;
        });
        Route(ID_FILE_CLOSE);
        vlxtest::InstallDefaultAnswers();
        if (opening) plat::SetModalHook(opening);
        EXPECT_NE(s_app->OpenDocumentFile(path), nullptr);
        Settle();
        vlxtest::InstallDefaultAnswers();
        m_child = Main()->ActiveChildFrame();
        return asked;
    }
};

// The dialog's own OK button pressed, as a user does: the dialog takes its values from its
// controls, and may refuse.
int ClickOk(const plat::ModalRequest& request)
{
    auto* dialog = static_cast<CQorDialog*>(request.dialog);
    QPushButton* ok = dialog->Item<QPushButton>(plat::IDOK);
    if (!ok) return plat::IDCANCEL;
    ok->click();
    return dialog->Dialog()->result() == QDialog::Accepted ? plat::IDOK : plat::IDCANCEL;
}

template <class Control>
Control* ControlOf(const plat::ModalRequest& request, int id)
{
    return static_cast<CQorDialog*>(request.dialog)->Item<Control>(id);
}

// The designer asks the hook before it builds some dialogs (the cell dialogs, the lists of a
// field's data page), and the dialog built asks again: the outer request is answered by running the real
// dialog (run), the inner one by answer.
int RunRealDialog(const std::function<int()>& run, const std::function<int()>& answer)
{
    static bool inside = false;
    if (inside) return answer();
    inside = true;
    const int result = run();
    inside = false;
    return result;
}

// How a dialog of the sweep is answered: with its OK button, after a change of its controls
// when change is set.
using Answer = std::function<int(const plat::ModalRequest&, bool change)>;

Answer OkAfter(std::function<void(const plat::ModalRequest&)> edit)
{
    return [edit](const plat::ModalRequest& request, bool change) {
        if (change) edit(request);
        return ClickOk(request);
    };
}

Answer OkAfterClicking(int button)
{
    return OkAfter([button](const plat::ModalRequest& request) { ControlOf<QPushButton>(request, button)->click(); });
}

// The next item of a combo box picked, as a user picks another one.
Answer OkAfterPicking(int comboBox)
{
    return OkAfter([comboBox](const plat::ModalRequest& request) {
        QComboBox* combo = ControlOf<QComboBox>(request, comboBox);
        combo->setCurrentIndex((combo->currentIndex() + 1) % combo->count());
    });
}

TEST_F(EndToEndModifiedMark, ANewFormIsUnmodifiedUntilItChanges)
{
    EXPECT_FALSE(Modified());
    EXPECT_FALSE(TitleMarked()) << m_child->windowTitle().toStdString();
    View()->CreateRectObject(1000, 1000, 3000, 2000);
    Settle();
    EXPECT_TRUE(Modified());
    EXPECT_TRUE(TitleMarked());
}

TEST_F(EndToEndModifiedMark, LookingAtAFormLeavesItUnmodified)
{
    DrawSelectedRectangleAndSave();
    CChildFrame* form = m_child;
    // A second form beside this one, for a drag that lets go over its window.
    s_app->OnFileNew();
    Settle();
    CChildFrame* other = Main()->ActiveChildFrame();
    ASSERT_NE(other, form);
    Main()->MdiArea()->tileSubWindows();
    Main()->MdiArea()->setActiveSubWindow(form);
    Settle();
    const size_t steps = View()->UndoBuffer().UndoList().size();
    struct Step {
        const char* name;
        std::function<void()> run;
    };
    const Step looks[] = {
        {"zoom 200%", [] { Route(ID_ZOOM_200); }},
        {"whole page", [] { Route(ID_ZOOM_WHOLE_PAGE); }},
        {"select all", [] { Route(ID_EDIT_SELECT_ALL); }},
        {"fill-in test without typing", [] { Key(Qt::Key_F5); }},
        {"back to design", [] { Key(Qt::Key_F5); }},
        {"the formula list closed with OK", [] { AnswerFormulaList(plat::IDOK); }},
        {"the formula list closed with Escape", [] { AnswerFormulaList(plat::IDCANCEL); }},
        {"a drag let go over another form's window",
         [this, other] {
             CVlxObjectBase* rect = FirstOfKind(kKindRect);
             ASSERT_NE(rect, nullptr);
             QWidget* view = View()->GetWidget();
             QWidget* target = other->View()->GetWidget();
             const std::optional<QPoint> on = PointOnObject(rect);
             ASSERT_TRUE(on);
             const QPoint away = view->mapFromGlobal(target->mapToGlobal(target->rect().center()));
             ASSERT_FALSE(view->rect().contains(away));
             ViewDrag(*on, away);
         }},
    };
    for (const Step& step : looks) {
        m_child->Document()->SetModifiedFlag(false);
        step.run();
        EXPECT_FALSE(Modified()) << step.name;
        EXPECT_FALSE(TitleMarked()) << step.name;
        EXPECT_EQ(View()->UndoBuffer().UndoList().size(), steps) << step.name;
    }
}

TEST_F(EndToEndModifiedMark, ACancelledDialogLeavesTheFormUnmodifiedAnAppliedSheetMarksIt)
{
    DrawSelectedRectangleAndSave();
    // Every dialog is cancelled; the cell commands find no table cells in a rectangle.
    for (const unsigned command : {ID_EDIT_PROPERTIES, ID_ARRANGE_CELL_PROPERTIES, ID_ARRANGE_MERGE_CELLS,
                                   ID_ARRANGE_SPLIT_CELLS, ID_ARRANGE_CELL_BORDERS, ID_ARRANGE_OBJECT_ORDER}) {
        Route(command);
        EXPECT_FALSE(Modified()) << command;
    }

    // OK after a change on a page: the rectangle gets a new name.
    const vlxtest::HookGuard restore;
    plat::SetModalHook([](const plat::ModalRequest& request) -> int {
        if (request.kind != "CPropertiesDlg") return plat::IDCANCEL;
        auto* sheet = static_cast<CPropertiesDlg*>(request.dialog);
        sheet->SetActivePage(sheet->GetPageCount() - 1); // the common page
        auto* title = sheet->GetWidget()->findChild<QLineEdit*>(QStringLiteral("1053"));
        if (!title) return plat::IDCANCEL;
        title->setText(QStringLiteral("Renamed"));
        sheet->PressButton(plat::PSBTN_OK);
        return plat::IDOK;
    });
    Route(ID_EDIT_PROPERTIES);
    EXPECT_STREQ(FirstOfKind(kKindRect)->Core()->GetTitle(), "Renamed");
    EXPECT_TRUE(Modified());
}

TEST_F(EndToEndModifiedMark, AnOpenedFormIsUnmodified)
{
    DrawSelectedRectangleAndSave();
    const std::string path = m_child->Document()->PathName();
    Main()->MdiArea()->closeAllSubWindows();
    Settle();
    CVellumixDoc* opened = s_app->OpenDocumentFile(path);
    ASSERT_NE(opened, nullptr);
    Settle();
    EXPECT_FALSE(opened->IsModified());
    m_child = Main()->ActiveChildFrame();
}

// Each dialog that writes a setting the form file keeps: Cancel and OK on what it shows leave
// the form unmodified; a change through the dialog marks the form and its title, File > Close
// asks before losing it, and the form saved there shows it again when opened.
TEST_F(EndToEndModifiedMark, EveryDialogThatChangesTheFormMarksItAndTheChangeIsSaved)
{
    // The password dialogs: the open password typed twice, and typed again to open the form.
    constexpr const char* kPassword = "secret";
    const auto typePassword = [kPassword](const plat::ModalRequest& request) -> int {
        if (request.kind == "CFormPasswordDlg") {
            static_cast<CFormPasswordDlg*>(request.dialog)->text = kPassword;
            return plat::IDOK;
        }
        if (auto* none = ControlOf<QCheckBox>(request, 1032)) none->setChecked(false);
        if (auto* edit = ControlOf<QLineEdit>(request, 1031)) edit->setText(QString::fromLatin1(kPassword));
        return ClickOk(request);
    };
    // The cell dialogs run as the designer runs them, then answer runs the real dialog.
    const auto cellDialog = [](const Answer& answer) -> Answer {
        return [answer](const plat::ModalRequest& request, bool change) {
            return RunRealDialog(
                [&request] {
                    return request.kind == "CCellBorderDlg"
                               ? RunCellBorderRequest(*static_cast<CellBorderRequest*>(request.dialog))
                               : RunCellCountRequest(*static_cast<CellCountRequest*>(request.dialog));
                },
                [&] { return answer(request, change); });
        };
    };
    const auto count = [](const auto* list) { return std::to_string(list ? list->size() : 0); };
    struct FormDialog {
        const char* name;
        unsigned command;
        const char* kind;
        // Makes the form ready for the command; may be empty.
        std::function<void()> prepare;
        Answer answer;
        // The setting as the form holds it.
        std::function<std::string()> setting;
        // OK itself acts whatever the dialog shows (a split splits): only Cancel changes nothing.
        bool okActs = false;
    };
    const FormDialog dialogs[] = {
        {"document information",
         ID_FILE_DOCUMENT_INFO,
         "CDocumentInfoDlg",
         {},
         OkAfter([](const plat::ModalRequest& request) {
             ControlOf<QLineEdit>(request, 1017)->setText(QStringLiteral("Quarterly report"));
         }),
         [this] { return std::string(Doc()->GetDocString1()); }},
        {"grid",
         ID_FORM_GRID,
         "CGridDlg",
         {},
         OkAfter([](const plat::ModalRequest& request) {
             ControlOf<QLineEdit>(request, 1000)->setText(QStringLiteral("0.5"));
             ControlOf<QCheckBox>(request, 1002)->toggle();
         }),
         [this] {
             double x = 0, y = 0;
             BOOL snapX = FALSE, snapY = FALSE, shown = FALSE;
             COLORREF colour = 0;
             Doc()->GetGridSettings(&x, &y, &snapX, &snapY, &colour, &shown);
             return std::to_string(x) + " " + std::to_string(shown);
         }},
        {"background",
         ID_FORM_BACKGROUND,
         "CImageSettingsDlg",
         {},
         OkAfterPicking(1166),
         [this] {
             BackgroundBlock block;
             Doc()->GetDocBackground(&block);
             return std::to_string(block.displayCondition);
         }},
        {"page setup",
         ID_FORM_PAGE_SETUP,
         "page-setup",
         {},
         [](const plat::ModalRequest& request, bool change) {
             auto* dialog = static_cast<plat::PageSetupDialog*>(request.dialog);
             if (change && dialog->settings)
                 dialog->settings->devMode.orientation = dialog->settings->devMode.orientation == 2 ? 1 : 2;
             return static_cast<int>(plat::IDOK);
         },
         [this] {
             int16_t orientation = 0;
             Doc()->GetOrientation(&orientation);
             return std::to_string(orientation);
         }},
        {"open password",
         ID_FORM_PASSWORD,
         "CPasswordDlg",
         {},
         [typePassword](const plat::ModalRequest& request, bool change) {
             return change ? typePassword(request) : ClickOk(request);
         },
         [this] {
             DocSetupBlock setup;
             Doc()->GetDocSetup(&setup);
             return std::to_string(setup.password1Empty);
         }},
        {"layers",
         ID_FORM_LAYERS,
         "CLayersDlg",
         {},
         OkAfterClicking(1005),
         [this, count] {
             VlxLayerList* layers = nullptr;
             Doc()->GetLayerList(&layers, -1);
             return count(layers);
         }},
        {"pages",
         ID_FORM_PAGES,
         "CPagesDlg",
         {},
         OkAfterClicking(1012),
         [this, count] {
             VlxPageList* pages = nullptr;
             Doc()->GetPageList(&pages);
             return count(pages);
         }},
        {"measurement unit",
         ID_TOOLS_OPTIONS,
         "COptionsDlg",
         {},
         OkAfterPicking(1130),
         [this] {
             int16_t unit = -1;
             Doc()->GetUnit(&unit);
             return std::to_string(unit);
         }},
        {"cell borders", ID_ARRANGE_CELL_BORDERS, "CCellBorderDlg", [this] { SelectFirstDataCell(); },
         cellDialog(OkAfterPicking(1122)), [this] { return DataCellStyles(); }},
        {"cell split", ID_ARRANGE_SPLIT_CELLS, "CCellCountDlg", [this] { SelectFirstDataCell(); },
         cellDialog(OkAfter([](const plat::ModalRequest&) {})), [this] { return DataCellStyles(); }, true},
    };

    const vlxtest::HookGuard restore;
    for (const FormDialog& dialog : dialogs) {
        SCOPED_TRACE(dialog.name);
        NewForm();
        if (dialog.prepare) dialog.prepare();
        const std::string path = SaveForm();
        const std::string saved = dialog.setting();
        const auto run = [&](std::function<int(const plat::ModalRequest&)> answer) {
            plat::SetModalHook([&dialog, answer](const plat::ModalRequest& request) -> int {
                return request.kind == dialog.kind || request.kind == "CPasswordConfirmDlg" ? answer(request)
                                                                                            : plat::IDCANCEL;
            });
            Route(dialog.command);
        };

        run([](const plat::ModalRequest&) { return plat::IDCANCEL; });
        EXPECT_FALSE(Modified()) << "cancelled";
        EXPECT_EQ(dialog.setting(), saved) << "cancelled";
        if (!dialog.okActs) {
            run([&dialog](const plat::ModalRequest& request) { return dialog.answer(request, false); });
            EXPECT_FALSE(Modified()) << "OK on what the dialog showed";
            EXPECT_FALSE(TitleMarked()) << "OK on what the dialog showed";
            EXPECT_EQ(dialog.setting(), saved) << "OK on what the dialog showed";
        }
        run([&dialog](const plat::ModalRequest& request) { return dialog.answer(request, true); });
        const std::string changed = dialog.setting();
        EXPECT_NE(changed, saved);
        EXPECT_TRUE(Modified());
        EXPECT_TRUE(TitleMarked()) << m_child->windowTitle().toStdString();

        const auto opening = [typePassword](const plat::ModalRequest& request) {
            return request.kind == "CFormPasswordDlg" ? typePassword(request) : plat::IDCANCEL;
        };
        EXPECT_EQ(CloseSavingAndReopen(path, opening).size(), 1u) << "File > Close asks";
        ASSERT_NE(m_child, nullptr);
        EXPECT_EQ(dialog.setting(), changed) << "after saving and opening again";
        EXPECT_FALSE(Modified());
    }
}

TEST_F(EndToEndModifiedMark, AGuideMadeMovedOrRemovedOnARulerMarksTheForm)
{
    // The vertical guides, which the horizontal ruler makes.
    const auto guides = [this] {
        LONG *horizontal = nullptr, *vertical = nullptr, horizontalCount = 0, verticalCount = 0;
        Doc()->GetGuides(&horizontal, &horizontalCount, &vertical, &verticalCount);
        return std::vector<LONG>(vertical, vertical + verticalCount);
    };
    // A point on the horizontal ruler, above a point of the page.
    const auto onRuler = [this](LONG x, int dy = 0) {
        QWidget* ruler = m_child->HorzRuler()->GetWidget();
        LONG y = 0;
        Doc()->DocToClient(&x, &y);
        const QPoint at = ruler->mapFromGlobal(View()->GetWidget()->mapToGlobal(QPoint(static_cast<int>(x), 0)));
        return QPoint(at.x(), ruler->height() / 2 + dy);
    };
    const auto drag = [this](QPoint from, QPoint to) {
        QWidget* ruler = m_child->HorzRuler()->GetWidget();
        const auto send = [ruler](QEvent::Type type, QPoint at, Qt::MouseButtons held) {
            const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
            QMouseEvent event(type, QPointF(at), ruler->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
            QApplication::sendEvent(ruler, &event);
            Settle();
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton);
        send(QEvent::MouseMove, to, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, to, Qt::NoButton);
    };
    ASSERT_NE(m_child->HorzRuler(), nullptr);
    const std::string path = SaveForm();
    drag(onRuler(2000), onRuler(2000));
    ASSERT_EQ(guides().size(), 1u);
    EXPECT_TRUE(Modified()) << "a new guide";
    EXPECT_TRUE(TitleMarked());
    const LONG made = guides().front();

    EXPECT_EQ(CloseSavingAndReopen(path).size(), 1u);
    ASSERT_EQ(guides(), std::vector<LONG>{made});
    drag(onRuler(made), onRuler(3000));
    ASSERT_EQ(guides().size(), 1u);
    EXPECT_NE(guides().front(), made);
    EXPECT_TRUE(Modified()) << "a moved guide";

    ASSERT_TRUE(m_child->Document()->DoSave(path, true));
    // Off the ruler and the page, above the ruler: the guide goes.
    drag(onRuler(guides().front()), onRuler(guides().front(), -10 * m_child->HorzRuler()->GetWidget()->height()));
    EXPECT_TRUE(guides().empty());
    EXPECT_TRUE(Modified()) << "a removed guide";
}

TEST_F(EndToEndModifiedMark, AProtectionSetInTheFillInTestMarksTheForm)
{
    View()->CreateEditObject(500, 500, 3500, 1000);
    Settle();
    const std::string path = SaveForm();
    const vlxtest::HookGuard restore;
    Key(Qt::Key_F5);
    ASSERT_EQ(m_child->WorkMode(), kModeFill);
    plat::SetModalHook([](const plat::ModalRequest& request) -> int {
        if (request.kind != "CProtectionDlg") return plat::IDCANCEL;
        static_cast<CProtectionDlg*>(request.dialog)->m_new = "guard";
        return plat::IDOK;
    });
    Route(ID_FORM_PROTECTION);
    Key(Qt::Key_F5);
    ASSERT_EQ(m_child->WorkMode(), kModeDesign);
    EXPECT_TRUE(Modified());
    EXPECT_TRUE(TitleMarked());

    EXPECT_EQ(CloseSavingAndReopen(path).size(), 1u);
    ASSERT_NE(m_child, nullptr);
    PasswordRecord protection;
    Doc()->GetPassword(&protection, TRUE);
    EXPECT_EQ(std::string(protection.text, strnlen(protection.text, sizeof protection.text)), "guard");
}

// The lists a field's data page opens write into the form at once: what they make stays when
// the sheet is then cancelled, and marks the form.
TEST_F(EndToEndModifiedMark, WhatAFieldPagesListsMakeMarksTheFormThoughTheSheetIsCancelled)
{
    struct FieldList {
        const char* name;
        int binding; // the radio button of the binding the list serves
        int button;  // the button that opens the list
        const char* kind;
        // Runs the real list for the page's request, and makes one entry in it.
        std::function<int(const plat::ModalRequest&)> run;
        std::function<void(const plat::ModalRequest&)> make;
        std::function<LONG()> count;
    };
    const FieldList lists[] = {
        {"auto-fill definitions", 1153, 1110, "CAutoFillListDlg",
         [](const plat::ModalRequest& request) {
             const auto* asked = static_cast<AutoFillListRequest*>(request.dialog);
             CAutoFillListDlg list;
             list.m_document = asked->document;
             list.m_sourceKey = {asked->key1, asked->key2};
             return list.DoModal();
         },
         [](const plat::ModalRequest& request) {
             static_cast<CAutoFillListDlg*>(static_cast<CQorDialog*>(request.dialog))->OnNew();
         },
         [this] {
             VlxAutoFillList* list = nullptr;
             Doc()->GetAutoFillList(&list);
             return static_cast<LONG>(list ? list->size() : 0);
         }},
        {"formulas", 1151, 1109, "CFormulaListDlg",
         [](const plat::ModalRequest& request) {
             const auto* asked = static_cast<FormulaListRequest*>(request.dialog);
             ShowFormulaListDialog(asked->page, asked->formula);
             return static_cast<int>(plat::IDOK);
         },
         [](const plat::ModalRequest& request) {
             ControlOf<QPushButton>(request, CFormulaListDlg::kNewButton)->click();
         },
         [this] {
             LONG formulas = 0;
             CFormulaDriver(Doc()->GetFormulaDispatch()).GetFormulaCount(&formulas);
             return formulas;
         }},
    };
    const vlxtest::HookGuard restore;
    for (const FieldList& fieldList : lists) {
        SCOPED_TRACE(fieldList.name);
        NewForm();
        View()->CreateEditObject(500, 500, 3500, 1000);
        Settle();
        View()->ClearSelection();
        View()->Selection().Add(FirstOfKind(kKindEdit), TRUE);
        const std::string path = SaveForm();
        const LONG saved = fieldList.count();
        // On the field's data page the user picks the binding, opens its list, makes an entry
        // (a definition through the wizard, a formula by its name), closes the list and cancels
        // the sheet.
        plat::SetModalHook([&fieldList](const plat::ModalRequest& request) -> int {
            if (request.kind == "CAutoFillWizard") {
                auto& wizard = *static_cast<CAutoFillWizard*>(static_cast<plat::CPropertySheet*>(request.dialog));
                wizard.m_wellComePage.Item<QLineEdit>(CAFWellComePage::kNameEdit)->setText(QStringLiteral("Towns"));
                wizard.PressButton(plat::PSBTN_NEXT);
                wizard.PressButton(plat::PSBTN_NEXT);
                return wizard.PressButton(plat::PSBTN_FINISH) ? plat::ID_WIZFINISH : plat::IDCANCEL;
            }
            if (request.kind == "formula-name") {
                static_cast<formula::FormulaNameRequest*>(request.dialog)->name = "Total";
                return plat::IDOK;
            }
            if (request.kind == fieldList.kind)
                return RunRealDialog([&] { return fieldList.run(request); },
                                     [&] {
                                         fieldList.make(request);
                                         return ClickOk(request);
                                     });
            if (request.kind != "CPropertiesDlg") return plat::IDCANCEL;
            auto* sheet = static_cast<CPropertiesDlg*>(request.dialog);
            const QString button = QString::number(fieldList.button);
            QWidget* list = nullptr;
            for (int page = 0; page < sheet->GetPageCount() && !list; ++page) {
                sheet->SetActivePage(page);
                list = sheet->GetWidget()->findChild<QWidget*>(button);
            }
            auto* binding = sheet->GetWidget()->findChild<QRadioButton*>(QString::number(fieldList.binding));
            if (!list || !binding) return plat::IDCANCEL;
            binding->click();
            QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->rect().center());
            Settle(); // the button's click arrives as a posted command
            sheet->PressButton(plat::PSBTN_CANCEL);
            return plat::IDCANCEL;
        });
        Route(ID_EDIT_PROPERTIES);
        vlxtest::InstallDefaultAnswers();
        ASSERT_EQ(fieldList.count(), saved + 1);
        EXPECT_TRUE(Modified());
        EXPECT_TRUE(TitleMarked());

        EXPECT_EQ(CloseSavingAndReopen(path).size(), 1u);
        ASSERT_NE(m_child, nullptr);
        EXPECT_EQ(fieldList.count(), saved + 1);
    }
}

} // namespace end_to_end_modified_mark
