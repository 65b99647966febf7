#pragma once
// IObjComponent: what every drawing object has, answered once by the object core for
// every kind. Slot order is the contract with the designer, the form document component,
// the add-in server and the scrapbook. Results are S_OK or E_FAIL unless noted.

#include "platform/com/ComBase.h"

#include <cstdint>

namespace plat {
class Archive;
}
class CVlxPageBase;

// {20D5B0C3-66B7-11D3-9239-0080C846FE20}
inline const IID IID_IObjComponent = {0x20D5B0C3, 0x66B7, 0x11D3, {0x92, 0x39, 0x00, 0x80, 0xC8, 0x46, 0xFE, 0x20}};

struct IObjComponent : IUnknown {
    virtual HRESULT SetDocument(IUnknown* document) = 0;                               // 3: counted
    virtual IUnknown* GetDocument() = 0;                                               // 4: no reference added
    virtual LONG GetId() = 0;                                                          // 5
    virtual HRESULT SetId(LONG id) = 0;                                                // 6
    virtual LONG GetKind() = 0;                                                        // 7
    virtual HRESULT SetKind(LONG kind) = 0;                                            // 8
    virtual HRESULT GetPosition(LONG* left, LONG* top, LONG* right, LONG* bottom) = 0; // 9: each may be null
    virtual HRESULT SetPosition(LONG left, LONG top, LONG right, LONG bottom) = 0;     // 10
    virtual int16_t GetShadowStyle() = 0;                                              // 11
    virtual HRESULT SetShadowStyle(int16_t style) = 0;                                 // 12
    virtual int16_t GetShadowOffset() = 0;                                             // 13: width index
    virtual HRESULT SetShadowOffset(int16_t index) = 0;                                // 14
    // 15: writes or reads the core block; returns the bytes read when loading, else 0.
    virtual LONG SerializeCore(plat::Archive* ar) = 0;
    virtual HRESULT GetCoreData(void* out68) = 0;         // 16
    virtual HRESULT SetCoreData(const void* in68) = 0;    // 17
    virtual HRESULT SetPrintable(BOOL on) = 0;            // 18
    virtual BOOL GetPrintable() = 0;                      // 19
    virtual HRESULT SetFillable(BOOL on) = 0;             // 20
    virtual BOOL GetFillable() = 0;                       // 21
    virtual HRESULT SetVisible(BOOL on) = 0;              // 22
    virtual BOOL GetVisible() = 0;                        // 23
    virtual HRESULT SetShowPrompt(BOOL on) = 0;           // 24
    virtual BOOL GetShowPrompt() = 0;                     // 25
    virtual const char* GetTitle() = 0;                   // 26: owned by the object
    virtual HRESULT SetTitle(const char* text) = 0;       // 27: renames the column
    virtual const char* GetDescription() = 0;             // 28
    virtual HRESULT SetDescription(const char* text) = 0; // 29
    virtual const char* GetPrompt() = 0;                  // 30
    virtual HRESULT SetPrompt(const char* text) = 0;      // 31
    virtual HRESULT ShowPrompt(BOOL idle) = 0;            // 32
    // 33-42: table-cell values, stored and answered only inside a table (else 0).
    virtual HRESULT SetCellRow(LONG row) = 0;                      // 33
    virtual LONG GetCellRow() = 0;                                 // 34
    virtual HRESULT SetRowOffset(LONG offset) = 0;                 // 35
    virtual LONG GetRowOffset() = 0;                               // 36
    virtual HRESULT SetCellColumn(LONG column) = 0;                // 37
    virtual LONG GetCellColumn() = 0;                              // 38
    virtual LONG GetColumnRecordIndex() = 0;                       // 39
    virtual LONG GetRecordIndex() = 0;                             // 40
    virtual HRESULT SetCellTag(LONG tag) = 0;                      // 41
    virtual LONG GetCellTag() = 0;                                 // 42
    virtual CVlxPageBase* GetPage() = 0;                           // 43: null when on none
    virtual HRESULT SetLocked(BOOL on) = 0;                        // 44
    virtual BOOL GetLocked() = 0;                                  // 45
    virtual LONG GetParentTableId() = 0;                           // 46
    virtual HRESULT SetParentTableId(LONG id) = 0;                 // 47
    virtual HRESULT SetLayer(void* layer) = 0;                     // 48: CVlxLayerBase*, not counted
    virtual void* GetLayer() = 0;                                  // 49
    virtual HRESULT SetDetached(BOOL detached) = 0;                // 50
    virtual BOOL GetDetached() = 0;                                // 51
    virtual HRESULT SetDataBinding(const void* in20) = 0;          // 52
    virtual const void* GetDataBinding() = 0;                      // 53: the object's own block
    virtual HRESULT GetFieldKey(LONG* key2words) = 0;              // 54: (table, id) or (id, 0)
    virtual HRESULT QueryAddInInterface(GUID iid, void** out) = 0; // 55
    virtual BOOL SetFieldValue(const char* value) = 0;             // 56
    virtual LONG GetRepeatRule() = 0;                              // 57
    virtual HRESULT SetRepeatRule(LONG bits) = 0;                  // 58
    virtual BOOL IsVisibleOnCurrentRepeat() = 0;                   // 59
    virtual LONG GetLoadedDataVersion() = 0;                       // 60: offset 64 of the core block
    virtual LONG GetDataVersion() = 0;                             // 61
    virtual HRESULT SetDataVersion(LONG version) = 0;              // 62
    virtual BOOL HasAttachedValue() = 0;                           // 63
    virtual LONG SetAttachedValue(LONG value) = 0;                 // 64
};
