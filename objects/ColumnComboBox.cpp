#include "objects/ColumnComboBox.h"

#include <QFont>
#include <QWidget>

class ColumnComboPopup : public QWidget {};

CColumnComboBox::CColumnComboBox() = default;
CColumnComboBox::~CColumnComboBox() = default;

BOOL CColumnComboBox::InitTable(LONG, LONG) { return FALSE; }
void CColumnComboBox::FitColumnWidth(LONG, const std::string&) {}
void CColumnComboBox::ResetItems() {}
void CColumnComboBox::OnSelChange() {}
BOOL CColumnComboBox::CreateListFont(const std::string&, int, bool, bool) { return FALSE; }
void CColumnComboBox::DeleteListFont() { m_font.reset(); }
void CColumnComboBox::SetCurSel(int index) { m_curSel = index; }
void CColumnComboBox::SetItemHeight(int, int) {}
void CColumnComboBox::ShowDropDown(bool) {}
bool CColumnComboBox::GetDroppedState() const { return false; }
plat::Rect CColumnComboBox::DroppedRect() const { return {}; }
void CColumnComboBox::ChooseRow(int) {}
void CColumnComboBox::DrawItem(QPainter&, int, const plat::Rect&, bool) const {}
void CColumnComboBox::PopupClosed() {}
