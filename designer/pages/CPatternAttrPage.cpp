/*
 * Offers fill colour, pattern and pattern colour as drop-down buttons and copies their values to
 * and from the page's fields in the data exchange. A change notification from a button first
 * settles whether the pattern colour is available, then marks the page changed.
 */
#include "designer/pages/CPatternAttrPage.h"

#include "designer/pages/DesignerServices.h"
#include "objects/api/RectBlocks.h"
#include "services/utility/api/QorUtility.h"

#include <QGridLayout>
#include <QLabel>

namespace {

constexpr int kPatternPageColor = 1099;
constexpr int kPatternPageFill = 1100;
constexpr int kPatternPagePattern = 1102;
constexpr UINT kPatternPageNoFill = 40071;

} // namespace

CPatternAttrPage::CPatternAttrPage() : CFormObjectAttrPage(0, 168, "Pattern") {}

void CPatternAttrPage::BuildControls(QWidget* page)
{
    auto* grid = new QGridLayout(page);
    const std::pair<CDropDownButton*, std::pair<int, const char*>> rows[] = {
        {&m_fillColorButton, {kPatternPageFill, "&Fill color:"}},
        {&m_patternButton, {kPatternPagePattern, "&Pattern:"}},
        {&m_patternColorButton, {kPatternPageColor, "Pattern c&olor:"}},
    };
    int row = 0;
    for (const auto& [button, control] : rows) {
        button->CreateButton(page, control.first);
        grid->addWidget(new QLabel(QObject::tr(control.second), page), row, 0);
        grid->addWidget(button->GetWidget(), row++, 1);
    }
    // row is now 3, one past the last control, so the empty row takes the spare height and the
    // buttons stay at the top.
    grid->setRowStretch(row, 1);
}

void CPatternAttrPage::DoDataExchange(plat::DataExchange* dx)
{
    // Each control value is paired with its field, so one loop serves both directions.
    const std::pair<LONG*, LONG*> values[] = {{&m_patternColorButton.m_color, &m_patternColor},
                                              {&m_fillColorButton.m_color, &m_fillColor},
                                              {&m_patternButton.m_key, &m_patternKey}};
    for (const auto& [control, field] : values) {
        if (dx->m_bSaveAndValidate) *field = *control;
        else *control = *field;
    }
}

void CPatternAttrPage::OnShowPage()
{
    m_fillColorButton.m_font = GetWidget()->font();
    m_fillColorButton.m_caption = DesignerString(kPatternPageNoFill);
    // The exchange assigns m_key directly, which sends no PKN_CHANGED, so the enabled state must
    // also be set here.
    EnablePatternColor();
}

void CPatternAttrPage::EnablePatternColor()
{
    m_patternColorButton.GetWidget()->setEnabled(m_patternButton.m_key != kPlainPattern);
}

plat::LRESULT CPatternAttrPage::WindowProc(UINT message, plat::WPARAM wParam, plat::LPARAM lParam)
{
    // The high word holds the notification code; the sender is not checked, since the response is
    // the same for each button.
    if (message == plat::WM_COMMAND && plat::HIWORD(wParam) == PKN_CHANGED) {
        EnablePatternColor();
        Changed();
        return 0;
    }
    return CFormObjectAttrPage::WindowProc(message, wParam, lParam);
}
