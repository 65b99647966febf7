#pragma once
// The image page (page set 13: images): the picture file or a scanned picture held in
// memory, the fit style and the transparent colour.

#include "common/api/VlxLists.h"
#include "designer/pages/CFormObjectAttrPage.h"

#include <string>
#include <vector>

class CPropertiesDlg;

class CImagePage : public CFormObjectAttrPage {
public:
    CImagePage();

    void Apply(CPropertiesDlg* sheet, CVlxObjectBase* object);

    std::string m_path;
    // 0, 1, 2; -1 where the images differ.
    int m_style = -1;
    LONG m_transparent = 0;
    LONG m_transparentColor = 0xFFFFFF;
    BOOL m_pictureInMemory = FALSE;
    // The scanned picture file's bytes, held from the initialiser or an acquisition until
    // the next apply hands them to the image.
    std::vector<uint8_t> m_picture;

protected:
    void BuildControls(QWidget* page) override;
    void DoDataExchange(plat::DataExchange* dx) override;
    void OnShowPage() override;

private:
    void OnBrowse();
    void OnAcquire();
    void OnPictureInMemory();
    void EnablePictureSource();
};
