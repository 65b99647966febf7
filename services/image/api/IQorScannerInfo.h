#pragma once
// Whether the image component can scan, asked before a scan is offered: without a
// scanner the offer is shown disabled instead of failing once chosen.

#include "platform/com/ComBase.h"

inline const IID IID_IQorScannerInfo = GuidFromString("{8C3D5E21-4B7A-4F19-9E62-1A0B7C4D2F53}");

struct IQorScannerInfo : IUnknown {
    // TRUE when a scanner is present. Listing scanners can be slow, so the answer is kept
    // while the scanner set-up stays the same.
    virtual BOOL HasScanner() = 0;
};
