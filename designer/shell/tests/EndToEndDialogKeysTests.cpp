// Every dialog the running designer opens, as a user answers it from the keyboard: Return in
// every control but a multi-line edit presses the default button, Escape in every control
// cancels, a cancelled dialog leaves the form, its modified mark and its undo list as they
// were, and no two controls of a dialog share a mnemonic letter.
#include "addins/oddments/api/IBarCodeAddIn.h"
#include "designer/model/ObjectInterface.h"
#include "designer/model/TableDialogs.h"
#include "designer/pages/CGridDlg.h"
#include "designer/pages/CQorDialog.h"
#include "designer/shell/CExternalObjWnd.h"
#include "designer/shell/CImportObjectBar.h"
#include "designer/shell/CScrapbookBar.h"
#include "designer/shell/tests/DialogControls.h"
#include "designer/shell/tests/DesignerAppFixture.h"
#include "designer/view/CSelection.h"
#include "designer/view/undo/CUndoRedoBuffer.h"
#include "document/api/IFileComponent.h"
#include "common/VlxPageBase.h"
#include "common/api/BackgroundBlock.h"
#include "document/api/FormRecords.h"
#include "objects/api/IExternalObject.h"
#include "objects/api/ShapewellClasses.h"
#include "platform/com/ComPtr.h"
#include "platform/core/DialogHook.h"
#include "platform/tests/TestSupport.h"
#include "platform/ui/Capture.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/PropertySheet.h"
#include "resources/panelry/api/CommandIds.h"
#include "services/scrapbook/api/IMagpie.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace end_to_end_dialog_keys {

constexpr uint32_t kGermanLocale = 1031;

// What happened to the dialog the driver answered.
struct Answered {
    std::string title;
    std::optional<int> result; // the dialog's result once it closed by itself
    bool stayedOpen = false;   // still open after the key: closed by the driver
    size_t controls = 0;       // the controls a user can tab to
    std::string keyedControl;  // where the key went
    bool multiLine = false;    // that control is a multi-line edit
    std::string mnemonicFaults;
    // What the default button ends the dialog with: the number it is named by (a button of
    // several answers), else acceptance.
    int defaultResult = QDialog::Accepted;
};

// What a user enters in a dialog before the key.
using DialogFill = std::function<void(QDialog&)>;

// Answers the modal windows that come up while it lives: a file dialog takes the given path,
// the first other dialog is filled in and gets the key in the control at the given index among
// those a user can tab to (without one: in its first text box, or where its focus is), and
// anything left open after that is closed so that the test goes on.
class ModalDriver {
public:
    ModalDriver(Qt::Key key, Qt::KeyboardModifiers modifiers, bool atFocus, std::string file = {}, int control = -1,
                DialogFill fill = {})
        : m_key(key),
          m_modifiers(modifiers),
          m_atFocus(atFocus),
          m_file(std::move(file)),
          m_control(control),
          m_fill(std::move(fill))
    {
        plat::SetModalHook({});
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick(); });
        m_timer.start(0);
    }
    ~ModalDriver() { vlxtest::InstallDefaultAnswers(); }
    const std::optional<Answered>& Dialog() const { return m_answered; }

private:
    void Tick()
    {
        QWidget* window = QApplication::activeModalWidget();
        auto* modal = qobject_cast<QDialog*>(window);
        if (window && !modal) {
            window->close(); // a modal window that is no dialog has no keys to test here
            return;
        }
        if (!modal) return;

        if (auto* files = qobject_cast<QFileDialog*>(modal)) {
            if (m_file.empty()) return files->reject();
            // A new name each time, across drivers too, so that no question about replacing a
            // file comes up: the file dialog would ask it inside this tick, where the timer that
            // answers modal windows never fires again.
            files->selectFile(QString::fromStdString(m_file + std::to_string(++s_files) + ".txt"));
            return static_cast<QDialog*>(files)->accept();
        }
        if (modal == m_keyed) {
            m_answered->stayedOpen = true;
            modal->reject();
            if (modal->isVisible()) modal->done(QDialog::Rejected);
            return;
        }
        if (m_keyed) return modal->reject(); // a dialog the key led to
        m_keyed = modal;
        m_answered = Answered{};
        m_answered->title = modal->windowTitle().toStdString();
        QObject::connect(modal, &QDialog::finished, [this](int result) {
            if (!m_answered->stayedOpen) m_answered->result = result;
        });
        if (m_fill) m_fill(*modal);
        for (QPushButton* button : modal->findChildren<QPushButton*>()) {
            bool named = false;
            const int number = button->objectName().toInt(&named);
            if (button->isDefault() && named) m_answered->defaultResult = number;
        }
        const std::vector<QWidget*> controls = dialog_controls::Focusable(modal);
        m_answered->controls = controls.size();
        m_answered->mnemonicFaults = dialog_controls::MnemonicFaults(modal);
        QWidget* target = nullptr;
        if (m_control >= 0 && size_t(m_control) < controls.size()) target = controls[size_t(m_control)];
        for (QLineEdit* edit : modal->findChildren<QLineEdit*>())
            if (!target && !m_atFocus && edit->isVisible() && edit->isEnabled() && !edit->isReadOnly()) {
                target = edit;
                break;
            }
        if (!target) target = modal->focusWidget() ? modal->focusWidget() : modal;
        m_answered->keyedControl =
            std::string(target->metaObject()->className()) + " \"" + target->objectName().toStdString() + "\"";
        if (auto* button = qobject_cast<QAbstractButton*>(target))
            m_answered->keyedControl += " " + button->text().toStdString();
        m_answered->multiLine = dialog_controls::IsMultiLineEdit(target);
        target->setFocus();
        QTest::keyClick(target, m_key, m_modifiers);
    }

    Qt::Key m_key;
    Qt::KeyboardModifiers m_modifiers;
    bool m_atFocus;
    std::string m_file;
    int m_control;
    DialogFill m_fill;
    static inline int s_files = 0;
    QTimer m_timer;
    QPointer<QDialog> m_keyed;
    std::optional<Answered> m_answered;
};

struct DialogCase {
    const char* name;
    std::function<void(DesignerAppFixture&)> open;
    // Its command marks the form modified whatever the answer (the pages and layers dialogs
    // apply their edits at once; the commands of the property sheet and the formula list
    // always mark the form; see also the fill-in cases).
    bool cancelMayMarkModified = false;
    // Why Return keeps this dialog open, when it does on purpose.
    const char* returnKeepsOpen = nullptr;
    // The keys go where the dialog puts the focus rather than into its first text box.
    bool keysAtFocus = false;
    // The dialog belongs to the fill-in test, which is entered before it and left after it.
    bool filling = false;
    // Makes what the dialog works on, once per test.
    std::function<void(DesignerAppFixture&)> prepare = {};
    DialogFill fill = {};
};

// The add-in bar's first type.
constexpr int kBarCodeType = 0;
constexpr const char* kImportedBook = "Imported";
// Where the test draws its bar code, in document units.
const plat::Rect kBarCodeFrame{1000, 3000, 6500, 4400};

class EndToEndDialogKeys : public DesignerAppFixture {
protected:
    void SetUp() override
    {
        DesignerAppFixture::SetUp();
        ReadyForKeys();
        View()->CreateRectObject(1000, 1000, 3000, 2500);
        View()->CreateEditObject(4000, 1000, 7000, 1600);
        Settle();
        m_child->Document()->SetModifiedFlag(false);
    }
    // What a cancelled dialog must leave alone: the form's settings, pages, layers and objects.
    // (Its stored bytes are scrambled anew on every write, so they cannot be compared.)
    std::string FormState() const
    {
        std::ostringstream state;
        const auto bytes = [&state](const void* data, size_t size) {
            const auto* at = static_cast<const unsigned char*>(data);
            for (size_t i = 0; i < size; ++i) state << int(at[i]) << ',';
            state << '\n';
        };
        double spacingX = 0, spacingY = 0;
        BOOL snapX = 0, snapY = 0, visible = 0;
        COLORREF colour = 0;
        Doc()->GetGridSettings(&spacingX, &spacingY, &snapX, &snapY, &colour, &visible);
        state << spacingX << ' ' << spacingY << ' ' << snapX << snapY << visible << ' ' << colour << '\n';
        int16_t unit = 0, orientation = 0;
        LONG width = 0, height = 0, paper = 0, tuneX = 0, tuneY = 0, tuneZoom = 0;
        Doc()->GetUnit(&unit);
        Doc()->GetOrientation(&orientation);
        Doc()->GetPageSize(&width, &height);
        Doc()->GetPaperCode(&paper);
        Doc()->GetPrintTune(&tuneX, &tuneY, &tuneZoom);
        state << unit << ' ' << orientation << ' ' << width << 'x' << height << ' ' << paper << ' ' << tuneX << ' '
              << tuneY << ' ' << tuneZoom << '\n';
        uint8_t setup[64] = {};
        Doc()->GetDocSetup(setup);
        bytes(setup, sizeof setup);
        BackgroundBlock background{};
        Doc()->GetDocBackground(&background);
        bytes(&background, sizeof background);
        for (BOOL second : {FALSE, TRUE}) {
            PasswordRecord password{};
            Doc()->GetPassword(&password, second);
            bytes(&password, sizeof password);
        }
        VlxPageList* pages = nullptr;
        Doc()->GetPageList(&pages);
        for (LONG page = 0; pages && page < LONG(pages->size()); ++page) {
            bytes((*pages)[size_t(page)]->GetRecord(), sizeof(PageRecord));
            VlxLayerList* layers = nullptr;
            Doc()->GetLayerList(&layers, page);
            for (CVlxLayerBase* layer : layers ? *layers : VlxLayerList{}) {
                bytes(layer->GetRecord(), sizeof(LayerRecord));
                for (CVlxObjectBase* object : *layer->GetObjectList()) {
                    LONG left = 0, top = 0, right = 0, bottom = 0;
                    object->Core()->GetPosition(&left, &top, &right, &bottom);
                    state << object->Core()->GetKind() << ' ' << left << ' ' << top << ' ' << right << ' ' << bottom
                          << ' ' << object->Core()->GetTitle() << '\n';
                }
            }
        }
        return state.str();
    }
    // Where a file dialog on the way to a dialog saves.
    static std::string ExportPath()
    {
        static const std::string folder = vlxtest::MakeTempDir();
        return folder + "/exported";
    }
    size_t UndoSteps() const { return View()->UndoBuffer().UndoList().size(); }
    static void Command(unsigned id)
    {
        Main()->RouteCommand(id);
        Settle();
    }
    void SelectRectangle() const
    {
        View()->Selection().RemoveAll(FALSE);
        View()->Selection().Add(FirstOfKind(3), TRUE);
        Settle();
    }
    // A bar code field on the form: the fill-in test asks for its value in its Input dialog.
    void AddFillInBarCode()
    {
        const std::vector<CVlxObjectBase*> before = PageObjects();
        Main()->ImportObjectBar()->TypeWindow().PickType(kBarCodeType);
        Settle(); // the pick posts the view its tool
        Settle();
        LONG left = kBarCodeFrame.left, top = kBarCodeFrame.top, right = kBarCodeFrame.right,
             bottom = kBarCodeFrame.bottom;
        Doc()->DocToClient(&left, &top);
        Doc()->DocToClient(&right, &bottom);
        ViewDrag(QPoint(left, top), QPoint(right, bottom));
        CVlxObjectBase* made = nullptr;
        for (CVlxObjectBase* object : PageObjects())
            if (std::find(before.begin(), before.end(), object) == before.end()) made = object;
        auto external = QueryObjectInterface<IExternalObject>(made, IID_IExternalObject);
        IUnknown* addIn = nullptr;
        ASSERT_TRUE(external && SUCCEEDED(external->GetAddIn(&addIn)) && addIn);
        plat::ComPtr<IBarCodeAddIn> barCode;
        addIn->QueryInterface(IID_IBarCodeAddIn, barCode.PutVoid());
        ASSERT_TRUE(barCode);
        BarCodeParams params;
        barCode->GetBarCodeParams(&params, nullptr);
        params.fillInField = 1;
        barCode->SetBarCodeParams(&params);
        Settle();
    }
    // A click on the bar code, delivered as the window system does (to the topmost window
    // under its middle), asks for its value in the fill-in control's working mode; the
    // designer's fill-in test keeps the design mode, in which add-ins take no input.
    void AskForBarCode() const
    {
        Doc()->SetWorkingMode(1);
        const auto designMode = qScopeGuard([this] { Doc()->SetWorkingMode(0); });
        LONG x = (kBarCodeFrame.left + kBarCodeFrame.right) / 2, y = (kBarCodeFrame.top + kBarCodeFrame.bottom) / 2;
        Doc()->DocToClient(&x, &y);
        QWidget* view = View()->GetWidget();
        const QPoint at(static_cast<int>(x), static_cast<int>(y));
        QWidget* target = view->childAt(at) ? view->childAt(at) : view;
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFrom(view, at));
    }
    // Ticks every scrapbook of the export dialog's list.
    static void TickEveryScrapbook(QDialog& dialog)
    {
        if (auto* list = dialog.findChild<QListWidget*>())
            for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(Qt::Checked);
    }
    // A scrap export file whose one scrap the scrapbook folder holds already, so that its
    // import asks whether to replace it.
    static std::string ScrapToReplace()
    {
        namespace fs = std::filesystem;
        static const std::string file = vlxtest::MakeTempDir() + "/scraps.kvi";
        if (fs::is_regular_file(file)) return file;
        const fs::path book = fs::path(s_app->m_scrapbookFolder) / kImportedBook;
        fs::create_directories(book);
        std::ofstream(book / "Scrap.vls", std::ios::binary) << "scrap";
        s_app->ScrapbookDriver().Call(DISPID_MAGPIE_INIT, {plat::Variant::Str(s_app->m_scrapbookFolder)});
        Main()->ScrapbookBar()->FillCombo();
        // The export asks which scrapbooks to write: all of them.
        const ModalDriver driver(Qt::Key_Return, Qt::NoModifier, false, {}, -1, TickEveryScrapbook);
        s_app->ScrapbookDriver().Call(DISPID_MAGPIE_EXPORT, {plat::Variant::Str(file)});
        return file;
    }

    static std::vector<DialogCase> Cases()
    {
        const auto command = [](unsigned id) { return [id](DesignerAppFixture&) { Command(id); }; };
        return {
            {"pages", command(ID_FORM_PAGES), true},
            {"layers", command(ID_FORM_LAYERS), true, "Return on the list edits the selected name", true},
            {"options", command(ID_TOOLS_OPTIONS)},
            {"folders", command(ID_TOOLS_FOLDERS)},
            {"grid", command(ID_FORM_GRID)},
            {"background", command(ID_FORM_BACKGROUND)},
            {"document information", command(ID_FILE_DOCUMENT_INFO)},
            {"password", command(ID_FORM_PASSWORD)},
            {"about", command(ID_APP_ABOUT)},
            {"formula list", command(ID_FORM_FORMULAS), true},
            {"print tuning", command(ID_FILE_PRINT_TUNING)},
            {"template export", command(ID_FILE_EXPORT_TEMPLATES), false,
             "Export, the default button, stays off until a template is ticked"},
            {"page setup", command(ID_FORM_PAGE_SETUP)},
            {"object order", command(ID_ARRANGE_OBJECT_ORDER)},
            {"properties",
             [](DesignerAppFixture& test) {
                 static_cast<EndToEndDialogKeys&>(test).SelectRectangle();
                 Command(ID_EDIT_PROPERTIES);
             },
             true},
            // Search, sort and the data viewer first end the field being filled, which reports a
            // change of the data.
            {"search", command(ID_DATA_SEARCH), true, nullptr, false, true},
            {"sort", command(ID_DATA_SORT), true, nullptr, false, true},
            {"protection", command(ID_FORM_PROTECTION), false, nullptr, false, true},
            // Its file dialog takes a new name; the export then reports in a message.
            {"export setup", command(ID_DATA_EXPORT), false, nullptr, false, true},
            {"show data", command(ID_DATA_SHOW_DATA), true,
             "Return in its record-set number goes to that record set; the viewer has no OK", false, true},
            {"cell split",
             [](DesignerAppFixture&) {
                 CellCountRequest request;
                 RunCellCountDialog(request);
             }},
            {"cell borders",
             [](DesignerAppFixture&) {
                 CellBorderRequest request;
                 RunCellBorderDialog(request);
             }},
            {"zoom", command(ID_ZOOM_OTHER)},
            {.name = "scrapbook name",
             .open = [](DesignerAppFixture&) { Main()->ScrapbookBar()->OnCommand(CScrapbookBar::kNewScrapbook); },
             .fill =
                 [](QDialog& dialog) {
                     static int made = 0;
                     if (auto* edit = dialog.findChild<QLineEdit*>())
                         edit->setText(QStringLiteral("Keys %1").arg(++made));
                 }},
            {.name = "scrapbook export",
             .open = command(ID_SCRAPBOOK_EXPORT),
             .prepare = [](DesignerAppFixture&) { ScrapToReplace(); },
             .fill = TickEveryScrapbook},
            // Return is "No": the scrap stays as it is.
            {.name = "replace question",
             .open =
                 [](DesignerAppFixture&) {
                     s_app->ScrapbookDriver().Call(DISPID_MAGPIE_IMPORT, {plat::Variant::Str(ScrapToReplace())});
                 },
             .prepare = [](DesignerAppFixture&) { ScrapToReplace(); }},
            // Last: the bar code stays on the form.
            {.name = "bar code input",
             .open = [](DesignerAppFixture& test) { static_cast<EndToEndDialogKeys&>(test).AskForBarCode(); },
             .filling = true,
             .prepare = [](DesignerAppFixture& test) { static_cast<EndToEndDialogKeys&>(test).AddFillInBarCode(); }},
        };
    }
};

TEST_F(EndToEndDialogKeys, ReturnInEveryControlPressesTheDefaultButton)
{
    std::ostringstream faults;
    for (const DialogCase& dialog : Cases()) {
        if (dialog.prepare) dialog.prepare(*this);
        if (dialog.filling) Command(ID_FORM_FILL_IN_TEST);
        const auto leave = qScopeGuard([&dialog] {
            if (dialog.filling) Command(ID_FORM_DESIGN);
        });
        size_t controls = 0;
        {
            ModalDriver driver(Qt::Key_Return, Qt::NoModifier, dialog.keysAtFocus, ExportPath(), -1, dialog.fill);
            dialog.open(*this);
            if (!driver.Dialog()) faults << dialog.name << ": no dialog\n";
            else if (dialog.returnKeepsOpen) {
                if (!driver.Dialog()->stayedOpen) faults << dialog.name << ": Return closed it\n";
            } else if (driver.Dialog()->stayedOpen) faults << dialog.name << ": Return left it open\n";
            else if (driver.Dialog()->result != driver.Dialog()->defaultResult)
                faults << dialog.name << ": Return did not press the default button ("
                       << driver.Dialog()->result.value_or(-1) << ")\n";
            if (driver.Dialog()) {
                controls = driver.Dialog()->controls;
                if (!driver.Dialog()->mnemonicFaults.empty())
                    faults << dialog.name << ": mnemonics: " << driver.Dialog()->mnemonicFaults << "\n";
            }
        }
        if (dialog.returnKeepsOpen) continue;
        // Keypad Enter is Return too.
        {
            ModalDriver driver(Qt::Key_Enter, Qt::KeypadModifier, dialog.keysAtFocus, ExportPath(), -1, dialog.fill);
            dialog.open(*this);
            if (driver.Dialog() &&
                (driver.Dialog()->stayedOpen || driver.Dialog()->result != driver.Dialog()->defaultResult))
                faults << dialog.name << ": keypad Enter did not press the default button\n";
        }
        // Return in any control but a multi-line edit is the default button's.
        for (size_t control = 0; control < controls; ++control) {
            ModalDriver driver(Qt::Key_Return, Qt::NoModifier, false, ExportPath(), int(control), dialog.fill);
            dialog.open(*this);
            const std::optional<Answered>& answered = driver.Dialog();
            if (!answered || answered->multiLine) continue;
            if (answered->stayedOpen || answered->result != answered->defaultResult)
                faults << dialog.name << ": Return in " << answered->keyedControl
                       << " did not press the default button\n";
        }
        Settle();
    }
    EXPECT_EQ(faults.str(), "");
}

// A German user presses Return in each dialog as it opened: the numbers it shows with a
// comma read back, so no dialog refuses its own values.
TEST_F(EndToEndDialogKeys, GermanDialogsCloseUntouchedWithReturn)
{
    const vlxtest::ScopedLocale german(kGermanLocale);
    const vlxtest::ScopedNumericLocale numbers("de_DE.UTF-8");
    if (!numbers.Taken()) GTEST_SKIP() << "no German locale installed";
    std::ostringstream faults;
    for (const DialogCase& dialog : Cases()) {
        if (dialog.returnKeepsOpen) continue;
        if (dialog.prepare) dialog.prepare(*this);
        if (dialog.filling) Command(ID_FORM_FILL_IN_TEST);
        const auto leave = qScopeGuard([&dialog] {
            if (dialog.filling) Command(ID_FORM_DESIGN);
        });
        vlxtest::TakeShownMessages();
        {
            ModalDriver driver(Qt::Key_Return, Qt::NoModifier, dialog.keysAtFocus, ExportPath(), -1, dialog.fill);
            dialog.open(*this);
            if (driver.Dialog() && driver.Dialog()->stayedOpen) faults << dialog.name << ": Return left it open\n";
        }
        for (const vlxtest::ShownMessage& message : vlxtest::TakeShownMessages())
            if (message.text.find("number") != std::string::npos) faults << dialog.name << ": " << message.text << "\n";
        Settle();
    }
    EXPECT_EQ(faults.str(), "");
}

TEST_F(EndToEndDialogKeys, EscapeInEveryControlCancelsAndChangesNothing)
{
    std::ostringstream faults;
    for (const DialogCase& dialog : Cases()) {
        if (dialog.prepare) dialog.prepare(*this);
        if (dialog.filling) Command(ID_FORM_FILL_IN_TEST);
        const auto leave = qScopeGuard([&dialog] {
            if (dialog.filling) Command(ID_FORM_DESIGN);
        });
        // Escape in each control the dialog offers, the first run learning how many.
        size_t controls = 1;
        for (size_t control = 0; control < controls; ++control) {
            m_child->Document()->SetModifiedFlag(false);
            const std::string before = FormState();
            const size_t steps = UndoSteps();
            std::string where;
            {
                ModalDriver driver(Qt::Key_Escape, Qt::NoModifier, false, ExportPath(), int(control), dialog.fill);
                dialog.open(*this);
                const std::optional<Answered>& answered = driver.Dialog();
                if (!answered) {
                    faults << dialog.name << ": no dialog\n";
                    break;
                }
                controls = std::max<size_t>(answered->controls, 1);
                where = dialog.name + std::string(", ") + answered->keyedControl;
                if (answered->stayedOpen) faults << where << ": Escape left it open\n";
                else if (answered->result == QDialog::Accepted || answered->result == answered->defaultResult)
                    faults << where << ": Escape accepted it\n";
            }
            Settle();
            if (FormState() != before) faults << where << ": the form changed\n";
            if (UndoSteps() != steps) faults << where << ": the undo list changed\n";
            if (!dialog.cancelMayMarkModified && m_child->Document()->IsModified())
                faults << where << ": the form is marked modified\n";
        }
    }
    EXPECT_EQ(faults.str(), "");
}

// A picker closed with Escape gives the keys back: the next Escape cancels the sheet or
// dialog that opened it. Every kind of picker, by the button that opens it.
TEST_F(EndToEndDialogKeys, EscapeAfterAPickerClosedByEscapeCancelsTheSheet)
{
    struct PickerCase {
        const char* name;
        unsigned command; // opens the sheet or dialog
        int button;
    };
    const PickerCase pickers[] = {
        {"alignment", ID_EDIT_PROPERTIES, 1104},
        {"text colour", ID_EDIT_PROPERTIES, 1101},
        {"line colour", ID_EDIT_PROPERTIES, 1098},
        {"fill colour", ID_EDIT_PROPERTIES, 1100},
        {"pattern", ID_EDIT_PROPERTIES, 1102},
        {"border", ID_EDIT_PROPERTIES, 1103},
        {"grid colour", ID_FORM_GRID, CGridDlg::kColorButton},
    };
    View()->Selection().RemoveAll(FALSE);
    View()->Selection().Add(FirstOfKind(kKindEdit), TRUE);
    Settle();
    std::ostringstream faults;
    // Escape goes where a keyboard sends it: the focus, else the active window, else nowhere.
    const auto escape = [] {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
        if (target) QTest::keyClick(target, Qt::Key_Escape);
    };
    const vlxtest::HookGuard restore;
    for (const PickerCase& picker : pickers) {
        bool pickerOpened = false;
        bool pickerClosed = false;
        bool openAfterPicker = false;
        int result = -1;
        plat::SetModalHook([&](const plat::ModalRequest& request) -> int {
            plat::CPropertySheet* sheet = nullptr;
            QDialog* dialog = nullptr;
            if (request.kind == "CPropertiesDlg") {
                sheet = static_cast<plat::CPropertySheet*>(request.dialog);
                dialog = qobject_cast<QDialog*>(sheet->GetWidget());
            } else if (request.kind == "CGridDlg") {
                dialog = static_cast<CQorDialog*>(request.dialog)->Dialog();
            }
            if (!dialog) return plat::IDCANCEL;
            QTimer::singleShot(0, dialog, [&, sheet, dialog] {
                QApplication::processEvents(); // the window comes up active
                const QString name = QString::number(picker.button);
                QWidget* button = dialog->findChild<QWidget*>(name);
                for (int page = 0; sheet && page < sheet->GetPageCount() && !(button && button->isVisible()); ++page) {
                    sheet->SetActivePage(page);
                    QApplication::processEvents();
                    button = dialog->findChild<QWidget*>(name);
                }
                if (!button || !button->isVisible()) return dialog->done(-1);
                button->setFocus();
                // Escape while the picker runs its own loop closes the picker only.
                QTimer::singleShot(0, dialog, [&, dialog] {
                    pickerOpened = plat::GetCapture() != nullptr;
                    escape();
                    QApplication::processEvents();
                    pickerClosed = plat::GetCapture() == nullptr;
                    openAfterPicker = dialog->isVisible();
                    if (!pickerClosed) plat::ReleaseCapture(); // or the picker waits for ever
                });
                QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
                QApplication::processEvents();
                escape();
                if (dialog->isVisible()) dialog->done(-1);
            });
            result = dialog->exec();
            return plat::IDCANCEL;
        });
        Command(picker.command);
        if (!pickerOpened) faults << picker.name << ": the picker did not open\n";
        else if (!pickerClosed) faults << picker.name << ": Escape did not close the picker\n";
        else if (!openAfterPicker) faults << picker.name << ": Escape in the picker closed the window under it\n";
        else if (result == -1) faults << picker.name << ": the next Escape left the window open\n";
        else if (result == QDialog::Accepted) faults << picker.name << ": the next Escape accepted the window\n";
    }
    EXPECT_EQ(faults.str(), "");
}

} // namespace end_to_end_dialog_keys
