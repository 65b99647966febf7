#include "designer/view/ToolRegistry.h"

#include "designer/view/AddInTool.h"
#include "designer/view/FillTools.h"
#include "designer/view/LineTools.h"
#include "designer/view/RectTools.h"
#include "designer/view/SelectionTools.h"
#include "designer/view/ViewTools.h"

namespace {

// Every tool, each once for the process. Members are constructed in declaration order,
// which is the order of the tool list.
struct Tools {
    CSelectTool select;
    CRotateTool rotate;
    CZoomInTool zoomIn;
    CZoomOutTool zoomOut;
    CHandTool hand;
    CLineTool line;
    CPolyLineTool polyLine;
    CRectTool rect;
    CPolygonTool polygon;
    CEllipseTool ellipse;
    CStaticTextTool staticText;
    CEditTool edit;
    CImageTool image;
    CImageFieldTool imageField;
    CCheckBoxTool checkBox;
    CFillInTool fillIn;
    CTableTool table;
    CAddInTool addIn;
    CComboBoxTool comboBox;
    CFillOrderTool fillOrder;
};

} // namespace

std::vector<CDesignTool*>& ToolList()
{
    static std::vector<CDesignTool*> list;
    return list;
}

void ConstructTools()
{
    ToolList();
    static Tools tools;
}
