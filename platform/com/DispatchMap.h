#pragma once
// A dispatch table for one class T, built with typed handlers that receive the object:
//
//   static const plat::DispatchMap<Control>& Map() {
//       static const auto map = plat::DispatchMap<Control>(IID_DControl, "_DControl")
//           .Property(1, "ZoomStatus", plat::VT_I2,
//                     [](Control& c) { return plat::Variant::I2(c.m_zoom); },
//                     [](Control& c, const plat::Variant& v) { c.m_zoom = v.AsI2(); })
//           .Method(10, "OpenFile", plat::VT_BOOL, {{plat::VT_BSTR}},
//                   [](Control& c, std::vector<plat::Variant>& a) { return plat::Variant::Bool(c.Open(a[0].AsStr()));
//                   });
//       return map;
//   }
//
// and in the class: VLX_IDISPATCH_METHODS(Map(), this). Handlers may return void.

#include "platform/com/DispatchTable.h"

#include <type_traits>
#include <utility>

namespace plat {

template <class T>
class DispatchMap : public DispatchTable {
public:
    using Args = std::vector<Variant>;
    using DispatchTable::DispatchTable;

    // fn(T&, Args&) with the arguments coerced to params' types.
    template <class F>
    DispatchMap& Method(DISPID id, std::string name, uint16_t resultType, std::vector<DispParam> params, F fn)
    {
        Member m{id, std::move(name), resultType, std::move(params), {}, {}, {}, {}};
        m.method = [fn](void* self, Args& args) { return Answer(fn, *static_cast<T*>(self), args); };
        Add(std::move(m));
        return *this;
    }

    // get(T&) -> value; put(T&, const Variant&) with the value coerced to type.
    template <class G, class P = std::nullptr_t>
    DispatchMap& Property(DISPID id, std::string name, uint16_t type, G get, P put = nullptr)
    {
        Member m{id, std::move(name), type, {}, {}, {}, {}, {}};
        m.get = [get](void* self, Args&) { return Variant(get(*static_cast<T*>(self))); };
        if constexpr (!std::is_null_pointer_v<P>)
            m.put = [put](void* self, Args& args) {
                put(*static_cast<T*>(self), args.back());
                return Variant();
            };
        Add(std::move(m));
        return *this;
    }

    // A property holding an object: putRef(T&, const Variant&) receives the interface.
    template <class G, class R>
    DispatchMap& ObjectProperty(DISPID id, std::string name, uint16_t type, G get, R putRef)
    {
        Member m{id, std::move(name), type, {}, {}, {}, {}, {}};
        m.get = [get](void* self, Args&) { return Variant(get(*static_cast<T*>(self))); };
        m.putRef = [putRef](void* self, Args& args) {
            putRef(*static_cast<T*>(self), args.back());
            return Variant();
        };
        Add(std::move(m));
        return *this;
    }

    // get(T&, const Args& index) -> value; put(T&, const Args& index, const Variant& value).
    template <class G, class P = std::nullptr_t>
    DispatchMap& IndexedProperty(DISPID id, std::string name, uint16_t type, std::vector<DispParam> index, G get,
                                 P put = nullptr)
    {
        Member m{id, std::move(name), type, std::move(index), {}, {}, {}, {}};
        m.get = [get](void* self, Args& args) { return Variant(get(*static_cast<T*>(self), std::as_const(args))); };
        if constexpr (!std::is_null_pointer_v<P>)
            m.put = [put](void* self, Args& args) {
                const Variant value = std::move(args.back());
                args.pop_back();
                put(*static_cast<T*>(self), std::as_const(args), value);
                return Variant();
            };
        Add(std::move(m));
        return *this;
    }

    HRESULT Invoke(T* self, DISPID id, uint16_t flags, DispParams* params, Variant* result, ExcepInfo* excep,
                   UINT* argErr) const
    {
        return DispatchTable::Invoke(self, id, flags, params, result, excep, argErr);
    }

private:
    template <class F>
    static Variant Answer(F& fn, T& self, Args& args)
    {
        if constexpr (std::is_void_v<std::invoke_result_t<F&, T&, Args&>>) {
            fn(self, args);
            return Variant();
        } else {
            return Variant(fn(self, args));
        }
    }
};

} // namespace plat

// IDispatch for a class whose members are served by a DispatchMap<T>; self is the T*.
#define VLX_IDISPATCH_METHODS(map, self)                                                                      \
    HRESULT GetTypeInfoCount(UINT* count) override                                                            \
    {                                                                                                         \
        if (!count) return E_POINTER;                                                                         \
        *count = 1;                                                                                           \
        return S_OK;                                                                                          \
    }                                                                                                         \
    HRESULT GetTypeInfo(UINT index, LCID, ITypeInfo** out) override { return (map).GetTypeInfo(index, out); } \
    HRESULT GetIDsOfNames(REFIID, const char* const* names, UINT count, LCID, DISPID* ids) override           \
    {                                                                                                         \
        return (map).GetIDsOfNames(names, count, ids);                                                        \
    }                                                                                                         \
    HRESULT Invoke(DISPID id, REFIID, LCID, uint16_t flags, DispParams* params, plat::Variant* result,        \
                   ExcepInfo* excep, UINT* argErr) override                                                   \
    {                                                                                                         \
        return (map).Invoke(self, id, flags, params, result, excep, argErr);                                  \
    }
