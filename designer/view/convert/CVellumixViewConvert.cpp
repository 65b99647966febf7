// The view's convert command.
#include "designer/view/CVellumixView.h"

#include "designer/view/CSelection.h"
#include "designer/view/convert/ObjectConverter.h"
#include "designer/view/creation/CreationTarget.h"

bool CVellumixView::IsConvertCommand(unsigned command) { return command == kCommandConvertObjects; }

bool CVellumixView::IsConvertCommandEnabled(unsigned) const
{
    return m_workingMode == 0 && m_viewState == kViewDesigning && !m_selection->IsEmpty();
}

void CVellumixView::OnConvertCommand(unsigned)
{
    if (!IsConvertCommandEnabled(kCommandConvertObjects)) return;
    // An object edited in place must not go while its editor is open.
    EndEditing();
    // A cancelled or refused conversion leaves the document as it was.
    if (!ObjectConverter(*this, EditingTarget().AddInLibrary()).ConvertObjects()) return;
    m_selection->UpdateAttributeBars();
    SetModified(TRUE);
}
