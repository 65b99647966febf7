/*
 * Runs the formula editor window: a formula pane beside four palettes of fields, operators,
 * functions and variables, under a tool bar. The constructor builds the palettes and restores the
 * saved layout; from then on m_layout holds the pane rectangles and visibility, and PositionPanes
 * applies them to the widgets. Tool bar clicks arrive in OnCommand, which acts itself or passes
 * the command to the variable tree or the formula window. UpdateToolBar then derives the button
 * states from focus, current node, clipboard and layout. CloseEditor checks a changed formula and
 * saves the layout.
 */
#include "formula/CFormulaEditorDlg.h"

#include "formula/CFmlAboutDlg.h"
#include "formula/CFormulaEditorDlgTracker.h"
#include "formula/CFormulaTree.h"
#include "formula/CFormulaVariableTree.h"
#include "formula/FormulaBeginEnd.h"
#include "formula/FormulaCall.h"
#include "formula/FormulaEditorMessages.h"
#include "formula/FormulaField.h"
#include "formula/FormulaPictures.h"
#include "formula/FormulaEditState.h"
#include "formula/NodeTransfer.h"
#include "formula/FormulaFunction.h"
#include "formula/FormulaMessages.h"
#include "formula/FormulaOperator.h"
#include "formula/FormulaSet.h"
#include "formula/FormulaStrings.h"
#include "formula/FormulaVariable.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/WindowApi.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QToolBar>
#include <QResizeEvent>
#include <QScreen>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace formula {

namespace {

// Group folders of a palette by the high word of a subkind.
QTreeWidgetItem* GroupFolder(CFormulaTree& tree, std::map<uint32_t, QTreeWidgetItem*>& groups, QTreeWidgetItem* root,
                             uint32_t group, const char* const* names, uint32_t firstGroup, int image)
{
    // The reference points into the map, so a folder made here is found again by the next node of
    // its group. The name index counts from firstGroup: group 7 with firstGroup 6 takes names[1].
    // Callers must filter the group first, as nothing here checks the range.
    QTreeWidgetItem*& folder = groups[group];
    if (!folder) folder = tree.AddFolder(root, QString::fromLatin1(names[group - firstGroup]), image);
    return folder;
}

} // namespace

CFormulaEditorDlg::CFormulaEditorDlg(FormulaSet& set, CFormulaBeginEnd& root, QWidget* parent)
    : CHelpDialog(kTemplateId, QString::fromLatin1(strings::kCaption), FormulaEditorLayout::kMinWidth * 4 / 7,
                  FormulaEditorLayout::kMinHeight * 8 / 15, parent),
      m_set(set),
      m_root(root)
{
    if (!root.Name().empty())
        setWindowTitle(QString::fromLatin1(strings::kCaption) + " - " + QString::fromStdString(root.Name()));
    // Setting both limits lets the user resize the window, whatever limits the base class gave it.
    setMinimumSize(FormulaEditorLayout::kMinWidth, FormulaEditorLayout::kMinHeight);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The order matters: m_palettes[i] is shown in pane i + 1, and the help contexts and the show
    // commands follow the same order.
    m_palettes[0] = new CFormulaTree(1008, this);
    m_palettes[1] = new CFormulaTree(1002, this);
    m_palettes[2] = new CFormulaTree(1004, this);
    auto* variables = new CFormulaVariableTree(set, this);
    m_palettes[3] = variables;
    // Formulas show variables by name: an edited variable is laid out again.
    variables->SetVariablesChanged([this] {
        m_formulaWnd.SendMessage(FEM_LAYOUT);
        m_formulaWnd.Invalidate();
    });
    // The rectangle is only a start value; PositionPanes gives the window its real place.
    m_formulaWnd.CreateIn(plat::HandleFromWidget(this), {0, 0, 10, 10});
    BuildFieldTree();
    BuildOperatorTree();
    BuildFunctionTree();
    variables->Build();
    m_formulaWnd.SetFormulaRoot(&m_root);
    // These callbacks may run before the tool bar exists, which is why UpdateToolBar returns early
    // while m_toolBar is null.
    m_formulaWnd.SetStateChanged([this] { UpdateToolBar(); });
    for (CFormulaTree* palette : m_palettes) palette->SetStateChanged([this] { UpdateToolBar(); });
    CreateToolBar();
    m_tracker = new CFormulaEditorDlgTracker(this);
    auto* help = new QAction(this);
    help->setShortcut(Qt::Key_F1);
    help->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(help, &QAction::triggered, this, [this] { OnCommand(ID_HELP); });
    addAction(help);
    setMouseTracking(true);

    // Load returning false means there is no layout to restore; showEvent then arranges the panes
    // once more at the window's real size.
    m_rearrangeOnShow = !m_layout.Load();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // A first opening is wide enough for every palette label, as far as the screen allows.
    // The palettes' heights come first: they decide which palette needs a scroll bar.
    if (m_rearrangeOnShow) {
        // The dialog has no final size yet, so the pane area is computed from the layout's window
        // rectangle instead of from width() and height().
        m_layout.Rearrange(PaneAreaOf(m_layout.m_window.Width(), m_layout.m_window.Height()));
        m_layout.m_window.right =
            m_layout.m_window.left + std::min(FormulaEditorLayout::WidthFor(WantedWidths()), screen.width());
    }
    // Without a parent, the screen stands in as the owner's rectangle.
    const QRect owner = parent ? parent->geometry() : screen;
    bool maximised = false;
    // Right and bottom are built from left plus width and top plus height, because QRect::right()
    // and bottom() lie one pixel further in: left 0 and width 100 give right() 99, while
    // plat::Rect needs 100.
    const plat::Rect placed = FormulaEditorLayout::PlaceWindow(
        m_layout.m_window,
        {screen.left(), screen.top(), screen.left() + screen.width(), screen.top() + screen.height()},
        {owner.left(), owner.top(), owner.left() + owner.width(), owner.top() + owner.height()}, &maximised);
    setGeometry(placed.left, placed.top, placed.Width(), placed.Height());
    if (maximised) setWindowState(windowState() | Qt::WindowMaximized);
}

// The formula window goes first, while the dialog it was created in and the other members still
// exist.
CFormulaEditorDlg::~CFormulaEditorDlg() { m_formulaWnd.DestroyWindow(); }

void CFormulaEditorDlg::CreateToolBar()
{
    struct Button {
        int id;
        const char* tip;
    };
    // Zero marks a separator.
    static const Button buttons[] = {{ID_APP_EXIT, "Exit"},
                                     {0, nullptr},
                                     {ID_EDIT_CUT, "Cut"},
                                     {ID_EDIT_COPY, "Copy"},
                                     {ID_EDIT_PASTE, "Paste"},
                                     {ID_FORMULA_DELETE, "Delete"},
                                     {ID_VARIABLE_SETUP, "Variable Setup"},
                                     {0, nullptr},
                                     {ID_FORMULA_SWITCH_SETUP, "Switch( ) Setup"},
                                     {0, nullptr},
                                     {ID_FORMULA_SYNTAX_CHECK, "Syntax check"},
                                     {0, nullptr},
                                     {ID_SHOW_FIELD_TREE, "Field Tree"},
                                     {ID_SHOW_OPERATOR_TREE, "Operator Tree"},
                                     {ID_SHOW_FUNCTION_TREE, "Function Tree"},
                                     {ID_SHOW_VARIABLE_TREE, "Variable Tree"},
                                     {ID_REARRANGE, "Rearrange"}};
    m_toolBar = new QToolBar(this);
    m_toolBar->setIconSize(QSize(16, 15));
    for (const Button& button : buttons) {
        if (!button.id) {
            m_toolBar->addSeparator();
            continue;
        }
        QAction* action = m_toolBar->addAction(ToolBarIcon(button.id), QString::fromLatin1(button.tip));
        action->setToolTip(QString::fromLatin1(button.tip));
        // Only the four palette buttons are toggles. The range test needs their ids to be
        // consecutive, from field tree to variable tree.
        action->setCheckable(button.id >= int(ID_SHOW_FIELD_TREE) && button.id <= int(ID_SHOW_VARIABLE_TREE));
        const int id = button.id;
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
        m_actions[id] = action;
    }
}

// Gives null for an id without a button. UpdateToolBar uses the result unchecked, so each id it
// names must stay in the table in CreateToolBar.
QAction* CFormulaEditorDlg::ToolBarAction(int id) const
{
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

bool CFormulaEditorDlg::FormulaWindowHasFocus() const
{
    // The first test keeps a null focus widget from matching a null formula widget.
    return QApplication::focusWidget() && QApplication::focusWidget() == m_formulaWnd.GetWidget();
}

bool CFormulaEditorDlg::VariablesHaveFocus() const
{
    return QApplication::focusWidget() && QApplication::focusWidget() == m_palettes[3];
}

int CFormulaEditorDlg::HelpContextForFocus() const
{
    // One entry per palette, in the order of m_palettes.
    static constexpr int kPaletteContexts[] = {406, 408, 407, 409}; // field, operator, function, variable
    const QWidget* focus = QApplication::focusWidget();
    if (!focus) return kTemplateId;
    if (focus == m_formulaWnd.GetWidget()) return 410;
    for (size_t i = 0; i < m_palettes.size(); ++i)
        if (focus == m_palettes[i]) return kPaletteContexts[i];
    return kTemplateId;
}

void CFormulaEditorDlg::UpdateToolBar()
{
    if (!m_toolBar) return;
    // Pane numbers start at 1 for the field tree, so pane 3 maps to ID_SHOW_FIELD_TREE + 2, the
    // function tree. setChecked does not emit triggered, so no command runs from here.
    for (int pane = FormulaEditorLayout::kFieldPane; pane < FormulaEditorLayout::kPaneCount; ++pane)
        ToolBarAction(int(ID_SHOW_FIELD_TREE) + pane - 1)->setChecked(m_layout.m_visible[size_t(pane)]);
    const CFormulaBase* node = m_formulaWnd.CurrentNode();
    const bool nodeSelected = node && !node->IsPlaceholder();
    const auto* variables = static_cast<const CFormulaVariableTree*>(m_palettes[3]);
    const bool inFormula = FormulaWindowHasFocus();
    const bool inVariables = VariablesHaveFocus();
    const QMimeData* clipboard = QApplication::clipboard()->mimeData();
    // Delete serves two panes: a real node in the formula, or a variable item in the variable
    // tree, depending on the focus.
    ToolBarAction(ID_FORMULA_DELETE)
        ->setEnabled((inFormula && nodeSelected) ||
                     (inVariables && CFormulaVariableTree::VariableOf(variables->currentItem())));
    // In the formula this button works on a placeholder, where OnCommand turns it into the
    // enter-value command; in the variable tree it adds or edits a variable.
    ToolBarAction(ID_VARIABLE_SETUP)->setEnabled((inFormula && node && node->IsPlaceholder()) || inVariables);
    ToolBarAction(ID_FORMULA_SWITCH_SETUP)->setEnabled(IsSwitch(node));
    ToolBarAction(ID_REARRANGE)->setEnabled(m_layout.VisiblePaletteCount() > 0);
    // Copy and cut look at the formula's current node alone, so they stay enabled while a palette
    // has the focus.
    ToolBarAction(ID_EDIT_COPY)->setEnabled(nodeSelected);
    ToolBarAction(ID_EDIT_CUT)->setEnabled(nodeSelected);
    // A placeholder is enough as the target for paste, but the clipboard must hold data in the
    // formula format.
    ToolBarAction(ID_EDIT_PASTE)
        ->setEnabled(node && clipboard && clipboard->hasFormat(QString::fromLatin1(kFormulaDataFormat)));
}

// Cases that end in break refresh the tool bar afterwards; exit, help and about return at once, as
// they change no state the buttons show.
void CFormulaEditorDlg::OnCommand(int id)
{
    auto* variables = static_cast<CFormulaVariableTree*>(m_palettes[3]);
    const bool inVariables = VariablesHaveFocus();
    switch (id) {
    case ID_APP_EXIT: CloseEditor(); return;
    case ID_HELP: ShowHelp(HelpContextForFocus()); return;
    case ID_APP_ABOUT: {
        CFmlAboutDlg about(this);
        about.DoModal("CFmlAboutDlg");
        return;
    }
    case ID_REARRANGE: Rearrange(); break;
    case ID_FORMULA_SYNTAX_CHECK: {
        // Two checks run in turn: the formula window handles the command for its own formula, then
        // a run plan is built for the whole set, and its report is shown if that fails.
        m_formulaWnd.SendMessage(plat::WM_COMMAND, ID_FORMULA_SYNTAX_CHECK);
        std::string report;
        if (!m_set.Run().BuildRunPlan(&report)) FmlMessageBox(report, plat::MB_OK);
        break;
    }
    case ID_FORMULA_DELETE:
        if (inVariables) variables->RemoveVariable();
        else m_formulaWnd.SendMessage(plat::WM_COMMAND, ID_FORMULA_DELETE);
        break;
    case ID_VARIABLE_SETUP:
        if (inVariables) variables->AddOrEditVariable();
        else m_formulaWnd.SendMessage(plat::WM_COMMAND, ID_FORMULA_ENTER_VALUE);
        break;
    case ID_ADD_VARIABLE: variables->AddOrEditVariable(); break;
    case ID_REMOVE_VARIABLE: variables->RemoveVariable(); break;
    default:
        if (id >= int(ID_SHOW_FIELD_TREE) && id <= int(ID_SHOW_VARIABLE_TREE)) {
            // The inverse of the mapping in UpdateToolBar: ID_SHOW_FIELD_TREE + 2 gives pane 3.
            // The new state is taken from the layout, not from the button's check mark, which Qt
            // has already flipped.
            const int pane = id - int(ID_SHOW_FIELD_TREE) + 1;
            ShowPane(pane, !m_layout.m_visible[size_t(pane)]);
        } else {
            // Cut, copy, paste and the switch setup end here and are handled by the formula
            // window.
            m_formulaWnd.SendMessage(plat::WM_COMMAND, plat::WPARAM(id));
        }
        break;
    }
    UpdateToolBar();
}

// Returns one label per entry of FieldList, in the same order. It takes two passes, because
// whether a header is unique is known only after all columns are counted.
std::vector<QString> CFormulaEditorDlg::FieldLabels() const
{
    // The text the designer gives a new table's label cells: it tells no column apart.
    static const QString newLabelText = QStringLiteral("Static Text");
    const std::vector<FieldColumn>& columns = m_set.FieldList();
    // A table column's own name ("Field:2") says little; its header says which column it is.
    std::vector<QString> headers;
    std::map<std::pair<int32_t, QString>, int> uses; // by table and header text
    for (const FieldColumn& column : columns) {
        QString& header = headers.emplace_back();
        // A key2 above 0 marks a table column. simplified() turns line breaks and runs of blanks
        // into single blanks, so headers that differ only in those count as equal.
        if (column.key2 > 0 && m_set.Database())
            header = QString::fromStdString(m_set.Database()->GetColumnHeader(column.key1, column.key2)).simplified();
        if (!header.isEmpty()) ++uses[{column.key1, header}];
    }
    std::vector<QString> labels;
    for (size_t i = 0; i < columns.size(); ++i) {
        const QString name = QString::fromStdString(columns[i].name);
        const QString& header = headers[i];
        // Two columns of one table, both headed "Total" and named "Field:2" and "Field:5", become
        // "Total (Field:2)" and "Total (Field:5)". The count is kept per table, so a "Total" in
        // another table does not matter. A column without a header shows its own name.
        if (header.isEmpty()) labels.push_back(name);
        else if (header == newLabelText || uses[{columns[i].key1, header}] > 1)
            labels.push_back(QStringLiteral("%1 (%2)").arg(header, name));
        else labels.push_back(header);
    }
    return labels;
}

void CFormulaEditorDlg::BuildFieldTree()
{
    CFormulaTree& tree = *m_palettes[0];
    QTreeWidgetItem* root = tree.AddFolder(nullptr, QStringLiteral("Fields"), kImageFieldRoot);
    QTreeWidgetItem* single = tree.AddFolder(root, QStringLiteral("Field"), kImageFieldGroup);
    QTreeWidgetItem* table = tree.AddFolder(root, QStringLiteral("Table field"), kImageFieldGroup);
    QTreeWidgetItem* calls = tree.AddFolder(root, QStringLiteral("Formula"), kImageFieldGroup);
    std::map<int32_t, QTreeWidgetItem*> tables;
    const std::vector<QString> labels = FieldLabels();
    // Steps along with the loop below, so every column must consume exactly one label, whichever
    // folder it goes to.
    auto label = labels.begin();
    for (const FieldColumn& column : m_set.FieldList()) {
        auto field = std::make_unique<CFormulaField>(column);
        QTreeWidgetItem* folder = single;
        if (column.key2 > 0) {
            // A table's folder is made when its first column turns up; later columns with the same
            // key1 find it through this reference into the map.
            QTreeWidgetItem*& item = tables[column.key1];
            if (!item) {
                std::string caption;
                // Column -1 asks for the table itself. Without a database the caption stays empty.
                if (m_set.Database()) m_set.Database()->GetColumnName(column.key1, -1, &caption);
                item = tree.AddFolder(table, QString::fromStdString(caption), kImageTable);
            }
            folder = item;
        }
        tree.AddNode(folder, field.get(), *label++, column.key2 > 0 ? kImageTableField : kImageField);
        // The tree was given a raw pointer; the prototype is owned here. Moving the unique_ptr
        // leaves the node at its address, so the tree's pointer stays good.
        m_fieldPrototypes.push_back(std::move(field));
    }
    for (const auto& formula : m_set.Formulas()) {
        // The formula being edited is left out, so the palette offers no direct call to itself.
        if (formula->FormulaId() == m_root.FormulaId()) continue;
        auto call = std::make_unique<CFormulaCall>(*formula);
        tree.AddNode(calls, call.get(), QString::fromStdString(formula->Name()), kImageFormulaCall);
        m_fieldPrototypes.push_back(std::move(call));
    }
    // Sorting comes after all labels are paired, so it cannot disturb their order.
    tree.sortItems(0, Qt::AscendingOrder);
    root->setExpanded(true);
}

void CFormulaEditorDlg::BuildOperatorTree()
{
    static const char* const names[] = {"Basic", "Math", "Comparison", "Logical", "String"};
    CFormulaTree& tree = *m_palettes[1];
    QTreeWidgetItem* root = tree.AddFolder(nullptr, QStringLiteral("Operators"), kImageFieldGroup);
    std::map<uint32_t, QTreeWidgetItem*> groups;
    for (const auto& node : m_set.OperatorPalette()) {
        const uint32_t group = node->Subkind() >> 16;
        // Keeps the index into names within its five entries. A subkind of 0x00030002 has group 3
        // and lands in "Comparison"; nodes of other groups are not shown.
        if (group < 1 || group > 5) continue;
        const auto& op = static_cast<const CFormulaOperator&>(*node);
        tree.AddNode(GroupFolder(tree, groups, root, group, names, 1, kImageFieldGroup), node.get(),
                     QString::fromStdString(op.Label()), kImageOperator);
    }
    tree.sortItems(0, Qt::AscendingOrder);
    root->setExpanded(true);
}

void CFormulaEditorDlg::BuildFunctionTree()
{
    static const char* const names[] = {"Math", "Aggregate", "String", "Data/Time", "Financial"};
    CFormulaTree& tree = *m_palettes[2];
    QTreeWidgetItem* root = tree.AddFolder(nullptr, QStringLiteral("Functions"), kImageFunctionGroup);
    std::map<uint32_t, QTreeWidgetItem*> groups;
    for (const auto& node : m_set.FunctionPalette()) {
        const uint32_t group = node->Subkind() >> 16;
        // Function groups run from 6 to 0xA, following the operators' 1 to 5: 0x00070001 has group
        // 7 and goes under "Aggregate".
        if (group < 6 || group > 0xA) continue;
        const auto& function = static_cast<const CFormulaFunction&>(*node);
        tree.AddNode(GroupFolder(tree, groups, root, group, names, 6, kImageFunctionGroup), node.get(),
                     QString::fromStdString(function.DisplayText()), kImageFunction);
    }
    tree.sortItems(0, Qt::AscendingOrder);
    root->setExpanded(true);
}

plat::Rect CFormulaEditorDlg::PaneArea() const { return PaneAreaOf(width(), height()); }

plat::Rect CFormulaEditorDlg::PaneAreaOf(int width, int height)
{
    // Below a 2-pixel line and the tool bar (buttons of 16 × 15 images).
    constexpr int kToolBarHeight = 26;
    // The panes start at 2 + 26 + 1 = 29. PositionPanes takes 3 off again to get the tool bar's
    // height of 26.
    return {0, 2 + kToolBarHeight + 1, width, height};
}

void CFormulaEditorDlg::PositionPanes()
{
    update();
    if (m_toolBar) m_toolBar->setGeometry(5, 0, width() - 5, PaneArea().top - 3);
    auto place = [](QWidget* widget, plat::Rect r) {
        // Shrinking each rectangle on all sides leaves the gaps between neighbouring panes free
        // for the splitters.
        r.Deflate(FormulaEditorLayout::kSplitter, FormulaEditorLayout::kSplitter);
        widget->setGeometry(r.left, r.top, r.Width(), r.Height());
    };
    for (size_t i = 0; i < m_palettes.size(); ++i) {
        const bool visible = m_layout.m_visible[i + 1];
        // Hidden palettes are placed too; visibility and enabled state both come from the layout.
        place(m_palettes[i], m_layout.m_panes[i + 1]);
        m_palettes[i]->setVisible(visible);
        m_palettes[i]->setEnabled(visible);
    }
    place(m_formulaWnd.GetWidget(), m_layout.m_panes[FormulaEditorLayout::kFormulaPane]);
    m_formulaWnd.GetWidget()->show();
}

std::array<int, FormulaEditorLayout::kPaneCount> CFormulaEditorDlg::WantedWidths() const
{
    // Starts at zero, and entry 0 stays so, as only the palettes, at i + 1, state a wish.
    std::array<int, FormulaEditorLayout::kPaneCount> wanted{};
    // A pane's window lies inside its rectangle, a splitter's width from each side.
    constexpr int kInset = 2 * FormulaEditorLayout::kSplitter;
    for (size_t i = 0; i < m_palettes.size(); ++i)
        wanted[i + 1] = m_palettes[i]->WidthForLabels(m_layout.m_panes[i + 1].Height() - kInset) + kInset;
    return wanted;
}

void CFormulaEditorDlg::Rearrange()
{
    // Heights first, as they decide the palettes' scroll bars; then the wanted widths.
    m_layout.Rearrange(PaneArea());
    m_layout.Rearrange(PaneArea(), WantedWidths());
    PositionPanes();
}

// The layout must change first, since PositionPanes and UpdateToolBar only read from it.
void CFormulaEditorDlg::ShowPane(int pane, bool show)
{
    if (show) m_layout.ShowPane(pane, PaneArea());
    else m_layout.HidePane(pane, PaneArea());
    PositionPanes();
    UpdateToolBar();
}

void CFormulaEditorDlg::resizeEvent(QResizeEvent* event)
{
    CHelpDialog::resizeEvent(event);
    m_layout.RecalcPanes(PaneArea());
    PositionPanes();
}

void CFormulaEditorDlg::showEvent(QShowEvent* event)
{
    CHelpDialog::showEvent(event);
    // Sent on every show, not just the first; the rearranging below happens once, when PaneArea
    // can give the real size.
    m_formulaWnd.SendMessage(FEM_LAYOUT);
    if (m_rearrangeOnShow) {
        m_rearrangeOnShow = false;
        Rearrange();
    }
}

// Returns false only if the user chooses to stay with a faulty formula. An untouched formula is
// not checked at all.
bool CFormulaEditorDlg::CloseEditor()
{
    if (m_formulaWnd.Touched()) {
        std::string report;
        bool sound = m_set.Run().BuildRunPlan(&report);
        if (!sound) {
            FmlMessageBox(report, plat::MB_OK);
        } else {
            CFormulaBase* bad = nullptr;
            std::string message;
            // The tree is checked only if the run plan could be built. A node found bad becomes
            // the current one, so the user sees it behind the question below.
            sound = m_root.CheckTree(&bad, &message);
            if (bad) m_formulaWnd.SetCurrentNode(bad);
        }
        if (!sound && FmlMessageBox(strings::kSyntaxErrorsSave, plat::MB_OKCANCEL) != plat::IDOK) return false;
    }
    // geometry() leaves out the window frame, which matches the setGeometry call in the
    // constructor; the position would otherwise drift with each opening.
    const QRect frame = geometry();
    m_layout.m_window = {frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
    m_layout.Save();
    done(QDialog::Accepted);
    return true;
}

// Runs the editor as a modal dialog over the main window and returns its result; set and root must
// outlive the call.
int RunFormulaEditor(FormulaSet& set, CFormulaBeginEnd& root)
{
    CFormulaEditorDlg dialog(set, root, plat::WidgetFromHandle(plat::GetMainWindow()));
    return dialog.DoModal("CFormulaEditorDlg");
}

} // namespace formula
