#pragma once
// Creating the system's components by ProgID with one interface asked for. Each helper sets
// the caller's pointer to null first and leaves it null on any failure; on success the
// caller holds exactly one reference and releases it.

#include "platform/com/ComBase.h"

struct IQorImage;

// The form document component ("Binderly.VlxFileComponent"), run, asked for iid.
HRESULT CreateFileComponent(REFIID iid, void** out);
// The internal database component ("Karvatek.InternalDBComponent"), run; its IUnknown.
HRESULT CreateInternalDBComponent(IUnknown** out);
// The image component ("Karvatek.ImageComponent"), run, asked for IQorImage.
HRESULT CreateImageComponent(IQorImage** out);
// The utility component ("Karvatek.UtilityComponent"), run; its IUnknown. Its pattern
// brushes are loaded once (IQorPatternPopup::LoadPatternBrushes) before it is handed out.
HRESULT CreateUtilityComponent(IUnknown** out);
// The query component ("Karvatek.QueryComponent"), not run, asked for its query interface
// {A52985A2-ACBB-11D3-908D-0080C84791BE}; out receives that interface.
HRESULT CreateQueryComponent(IUnknown** out);
