#include "formula/CFormulaEditorDlg.h"

#include "formula/CFormulaTree.h"
#include "formula/CFormulaVariableTree.h"
#include "formula/FormulaBeginEnd.h"
#include "formula/FormulaCall.h"
#include "formula/FormulaEditorMessages.h"
#include "formula/FormulaField.h"
#include "formula/FormulaFunction.h"
#include "formula/FormulaMessages.h"
#include "formula/FormulaOperator.h"
#include "formula/FormulaSet.h"
#include "formula/FormulaStrings.h"
#include "formula/FormulaVariable.h"
#include "platform/core/DialogHook.h"
#include "platform/ui/WindowApi.h"

#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>

#include <map>

namespace formula {

namespace {

// Group folders of a palette by the high word of a subkind.
QTreeWidgetItem* GroupFolder(std::map<uint32_t, QTreeWidgetItem*>& groups, QTreeWidgetItem* root, uint32_t group,
                             const char* const* names, uint32_t firstGroup)
{
    QTreeWidgetItem*& folder = groups[group];
    if (!folder) folder = new QTreeWidgetItem(root, QStringList(QString::fromLatin1(names[group - firstGroup])));
    return folder;
}

} // namespace

CFormulaEditorDlg::CFormulaEditorDlg(FormulaSet& set, CFormulaBeginEnd& root, QWidget* parent)
    : CHelpDialog(kTemplateId, QString::fromLatin1(strings::kCaption), FormulaEditorLayout::kMinWidth * 4 / 7,
                  FormulaEditorLayout::kMinHeight * 8 / 15, parent),
      m_set(set), m_root(root)
{
    if (!root.Name().empty()) setWindowTitle(QString::fromLatin1(strings::kCaption) + " - " + QString::fromStdString(root.Name()));
    setMinimumSize(FormulaEditorLayout::kMinWidth, FormulaEditorLayout::kMinHeight);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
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
    m_formulaWnd.CreateIn(plat::HandleFromWidget(this), {0, 0, 10, 10});
    BuildFieldTree();
    BuildOperatorTree();
    BuildFunctionTree();
    variables->Build();
    m_formulaWnd.SetFormulaRoot(&m_root);

    m_rearrangeOnShow = !m_layout.Load();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    resize(m_layout.m_window.Width(), m_layout.m_window.Height());
    const QRect frame = parent ? parent->geometry() : screen;
    move(frame.center() - QPoint(width() / 2, height() / 2));
}

CFormulaEditorDlg::~CFormulaEditorDlg()
{
    m_formulaWnd.DestroyWindow();
}

void CFormulaEditorDlg::BuildFieldTree()
{
    CFormulaTree& tree = *m_palettes[0];
    QTreeWidgetItem* root = tree.AddFolder(QStringLiteral("Fields"));
    auto* single = new QTreeWidgetItem(root, QStringList(QStringLiteral("Field")));
    auto* table = new QTreeWidgetItem(root, QStringList(QStringLiteral("Table field")));
    auto* calls = new QTreeWidgetItem(root, QStringList(QStringLiteral("Formula")));
    std::map<int32_t, QTreeWidgetItem*> tables;
    for (const FieldColumn& column : m_set.FieldList()) {
        auto field = std::make_unique<CFormulaField>(column);
        QTreeWidgetItem* folder = single;
        if (column.key2 > 0) {
            QTreeWidgetItem*& item = tables[column.key1];
            if (!item) {
                std::string caption;
                if (m_set.Database()) m_set.Database()->GetColumnName(column.key1, -1, &caption);
                item = new QTreeWidgetItem(table, QStringList(QString::fromStdString(caption)));
            }
            folder = item;
        }
        tree.AddNode(folder, field.get(), QString::fromStdString(column.name));
        m_fieldPrototypes.push_back(std::move(field));
    }
    for (const auto& formula : m_set.Formulas()) {
        if (formula->FormulaId() == m_root.FormulaId()) continue;
        auto call = std::make_unique<CFormulaCall>(*formula);
        tree.AddNode(calls, call.get(), QString::fromStdString(formula->Name()));
        m_fieldPrototypes.push_back(std::move(call));
    }
    tree.sortItems(0, Qt::AscendingOrder);
    root->setExpanded(true);
}

void CFormulaEditorDlg::BuildOperatorTree()
{
    static const char* const names[] = {"Basic", "Math", "Comparison", "Logical", "String"};
    CFormulaTree& tree = *m_palettes[1];
    QTreeWidgetItem* root = tree.AddFolder(QStringLiteral("Operators"));
    std::map<uint32_t, QTreeWidgetItem*> groups;
    for (const auto& node : m_set.OperatorPalette()) {
        const uint32_t group = node->Subkind() >> 16;
        if (group < 1 || group > 5) continue;
        const auto& op = static_cast<const CFormulaOperator&>(*node);
        tree.AddNode(GroupFolder(groups, root, group, names, 1), node.get(), QString::fromStdString(op.Label()));
    }
    tree.sortItems(0, Qt::AscendingOrder);
    root->setExpanded(true);
}

void CFormulaEditorDlg::BuildFunctionTree()
{
    static const char* const names[] = {"Math", "Aggregate", "String", "Data/Time", "Financial"};
    CFormulaTree& tree = *m_palettes[2];
    QTreeWidgetItem* root = tree.AddFolder(QStringLiteral("Functions"));
    std::map<uint32_t, QTreeWidgetItem*> groups;
    for (const auto& node : m_set.FunctionPalette()) {
        const uint32_t group = node->Subkind() >> 16;
        if (group < 6 || group > 0xA) continue;
        const auto& function = static_cast<const CFormulaFunction&>(*node);
        tree.AddNode(GroupFolder(groups, root, group, names, 6), node.get(), QString::fromStdString(function.DisplayText()));
    }
    tree.sortItems(0, Qt::AscendingOrder);
    root->setExpanded(true);
}

plat::Rect CFormulaEditorDlg::PaneArea() const
{
    // Below a 2-pixel line and the tool bar (buttons of 16 × 15 images).
    constexpr int kToolBarHeight = 26;
    return {0, 2 + kToolBarHeight + 1, width(), height()};
}

void CFormulaEditorDlg::PositionPanes()
{
    auto place = [](QWidget* widget, plat::Rect r) {
        r.Deflate(FormulaEditorLayout::kSplitter, FormulaEditorLayout::kSplitter);
        widget->setGeometry(r.left, r.top, r.Width(), r.Height());
    };
    for (size_t i = 0; i < m_palettes.size(); ++i) {
        const bool visible = m_layout.m_visible[i + 1];
        place(m_palettes[i], m_layout.m_panes[i + 1]);
        m_palettes[i]->setVisible(visible);
        m_palettes[i]->setEnabled(visible);
    }
    place(m_formulaWnd.GetWidget(), m_layout.m_panes[FormulaEditorLayout::kFormulaPane]);
    m_formulaWnd.GetWidget()->show();
}

void CFormulaEditorDlg::Rearrange()
{
    m_layout.Rearrange(PaneArea());
    PositionPanes();
}

void CFormulaEditorDlg::ShowPane(int pane, bool show)
{
    if (show)
        m_layout.ShowPane(pane, PaneArea());
    else
        m_layout.HidePane(pane, PaneArea());
    PositionPanes();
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
    m_formulaWnd.SendMessage(FEM_LAYOUT);
    if (m_rearrangeOnShow) {
        m_rearrangeOnShow = false;
        Rearrange();
    }
}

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
            sound = m_root.CheckTree(&bad, &message);
            if (bad) m_formulaWnd.SetCurrentNode(bad);
        }
        if (!sound && FmlMessageBox(strings::kSyntaxErrorsSave, plat::MB_OKCANCEL) != plat::IDOK) return false;
    }
    const QRect frame = geometry();
    m_layout.m_window = {frame.left(), frame.top(), frame.left() + frame.width(), frame.top() + frame.height()};
    m_layout.Save();
    done(QDialog::Accepted);
    return true;
}

int RunFormulaEditor(FormulaSet& set, CFormulaBeginEnd& root)
{
    CFormulaEditorDlg dialog(set, root, plat::WidgetFromHandle(plat::GetMainWindow()));
    return dialog.DoModal("CFormulaEditorDlg");
}

} // namespace formula
