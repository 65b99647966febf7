#pragma once
// Outgoing interfaces (events): a host finds a control's connection point for an event
// interface and advises it of its sink, an IDispatch answering the event identifiers.

#include "platform/com/ComBase.h"

struct IConnectionPointContainer;
struct ITypeInfo;

struct CONNECTDATA {
    IUnknown* pUnk = nullptr; // the sink, with a reference the receiver releases
    DWORD dwCookie = 0;
};

struct IEnumConnections : IUnknown {
    // Fills up to count entries; S_FALSE when fewer were left. Each pUnk carries a reference.
    virtual HRESULT Next(ULONG count, CONNECTDATA* out, ULONG* fetched) = 0;
    virtual HRESULT Skip(ULONG count) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IEnumConnections** out) = 0;
};

struct IConnectionPoint : IUnknown {
    virtual HRESULT GetConnectionInterface(IID* out) = 0;
    virtual HRESULT GetConnectionPointContainer(IConnectionPointContainer** out) = 0;
    virtual HRESULT Advise(IUnknown* sink, DWORD* cookie) = 0;
    virtual HRESULT Unadvise(DWORD cookie) = 0;
    virtual HRESULT EnumConnections(IEnumConnections** out) = 0;
};

struct IEnumConnectionPoints : IUnknown {
    virtual HRESULT Next(ULONG count, IConnectionPoint** out, ULONG* fetched) = 0;
    virtual HRESULT Skip(ULONG count) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IEnumConnectionPoints** out) = 0;
};

struct IConnectionPointContainer : IUnknown {
    virtual HRESULT EnumConnectionPoints(IEnumConnectionPoints** out) = 0;
    virtual HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** out) = 0;
};

// The type information of an object's class (its name and identifier).
struct IProvideClassInfo : IUnknown {
    virtual HRESULT GetClassInfo(ITypeInfo** out) = 0;
};

extern const IID IID_IEnumConnections;
extern const IID IID_IEnumConnectionPoints;
