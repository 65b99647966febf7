#pragma once
// The image's extension: the image page besides the rectangle's. A moved image shows a
// lightened, inverted copy of its picture, made once when the move starts; without stored
// picture bytes, in outline mode or on 8-bit devices it moves as a plain rectangle.

#include "designer/model/VlxRectObjEx.h"
#include "platform/com/ComPtr.h"
#include "services/image/api/IQorImage.h"

class CVlxImageObjEx : public CVlxRectObjEx {
    VLX_DECLARE_SERIAL(CVlxImageObjEx)
public:
    BOOL UsesPageSet(const VlxPageEntry* entry, BOOL single) override;
    LONG ApplyPages(CVlxPropertySheet* sheet, BOOL single) override;
    void BeginTrack(plat::DeviceContext* dc, LONG hit) override;
    void DrawMoveOutline(plat::DeviceContext* dc, LONG dx, LONG dy, plat::Rect* bounds, BOOL xorPen,
                         VlxMeasureLineList* lines) override;

private:
    // Loads the stored picture into the feedback picture, lightened and inverted; releases
    // the feedback picture when there is none.
    void PrepareFeedbackPicture();

    plat::ComPtr<IQorImage> m_picture;
};
