#pragma once
// The creation tools that drag a rectangle: rectangle, the field and text kinds, image,
// check box and combo box (which differ only in the view function that creates the
// object), ellipse and table (which also draw their own feedback).

#include "designer/view/CVellumixView.h"
#include "designer/view/DesignTool.h"

class CRectTool : public CDesignTool {
public:
    using CreateFunction = void (CVellumixView::*)(LONG x1, LONG y1, LONG x2, LONG y2);
    CRectTool() : CRectTool(kToolRect, &CVellumixView::CreateRectObject) {}
    CRectTool(LONG code, CreateFunction create) : CDesignTool(code), m_create(create) {}
    BOOL OnSetCursor(CVellumixView* view, IFileComponent* document, UINT hitTest, UINT message) override;
    void DrawDragFeedback(CVellumixView* view, IFileComponent* document, LONG x1, LONG y1, LONG x2, LONG y2) override;
    void CreateDraggedObject(CVellumixView* view, IFileComponent* document) override;

protected:
    // The four measure lines of the normalised rectangle.
    static void DrawRectMeasureLines(IFileComponent* document, plat::DeviceContext* dc, const plat::Rect& client,
                                     plat::Rect r);

private:
    CreateFunction m_create;
};

#define VLX_RECT_CREATION_TOOL(Class, Code, Function)          \
    class Class : public CRectTool {                           \
    public:                                                    \
        Class() : CRectTool(Code, &CVellumixView::Function) {} \
    };

VLX_RECT_CREATION_TOOL(CStaticTextTool, kToolStaticText, CreateStaticTextObject)
VLX_RECT_CREATION_TOOL(CEditTool, kToolEdit, CreateEditObject)
VLX_RECT_CREATION_TOOL(CImageTool, kToolImage, CreateImageObject)
VLX_RECT_CREATION_TOOL(CImageFieldTool, kToolImageField, CreateImageFieldObject)
VLX_RECT_CREATION_TOOL(CCheckBoxTool, kToolCheckBox, CreateCheckBoxObject)
VLX_RECT_CREATION_TOOL(CComboBoxTool, kToolComboBox, CreateComboBoxObject)

#undef VLX_RECT_CREATION_TOOL

class CEllipseTool : public CRectTool {
public:
    CEllipseTool() : CRectTool(kToolEllipse, &CVellumixView::CreateEllipseObject) {}
    void DrawDragFeedback(CVellumixView* view, IFileComponent* document, LONG x1, LONG y1, LONG x2, LONG y2) override;
};

class CTableTool : public CRectTool {
public:
    CTableTool() : CRectTool(kToolTable, &CVellumixView::CreateTableObject) {}
    void DrawDragFeedback(CVellumixView* view, IFileComponent* document, LONG x1, LONG y1, LONG x2, LONG y2) override;
};
