#pragma once
// The picture dialogs of the image component: an open-file dialog with a live preview,
// and a scanner dialog that keeps the scanned picture in memory or saves it to a file.

#include "platform/com/ComBase.h"
#include "platform/core/GlobalMemory.h"
#include "platform/ui/Handles.h"

inline const IID IID_IQorImageAcquire = GuidFromString("{F4FF2560-258F-11D4-9239-0080C846FE20}");

// Path buffers the dialogs read and fill.
inline constexpr long QOR_PATH_BUFFER = 260;

struct IQorImageAcquire : IUnknown {
    // path: a 260-byte buffer holding the initial file, receiving the chosen one. With
    // withTransparency TRUE and both pointers given, the flag and colour are read as the
    // starting values and written back on OK. S_OK when a file was chosen, else E_FAIL
    // with the buffer unchanged.
    virtual HRESULT SelectImageFile(char* path, long* transparent, long* color, plat::HWND owner,
                                    BOOL withTransparency) = 0;
    // Scans into memory: initial is the picture memory to start from (the dialog takes it
    // over). Returns the picture memory afterwards (a Windows bitmap file image, owned by
    // the caller), or null when there is none.
    virtual plat::HGLOBAL AcquireImageToMemory(plat::HGLOBAL initial, long* transparent, long* color, plat::HWND owner,
                                               BOOL withTransparency) = 0;
    // Scans and saves to a BMP or JPEG file the user names; its path goes to the 260-byte
    // buffer. S_OK when a picture was scanned and saved, else E_FAIL.
    virtual HRESULT AcquireImageToFile(char* path, long* transparent, long* color, plat::HWND owner,
                                       BOOL withTransparency) = 0;
};
