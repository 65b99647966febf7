#pragma once
// A snapshot enumerator over interface-holding items, for the IEnumXxx interfaces of the
// connection points. Item holds its reference through the copy/release functions of Traits.

#include "platform/com/Object.h"

#include <algorithm>
#include <vector>

namespace plat::com {

// Traits: static const IID& Iid(); static void AddRefItem(Item&); static void ReleaseItem(Item&).
template <class Interface, class Item, class Traits>
class ComEnumerator : public ObjectBase, public Interface {
public:
    // Returns an object holding one reference; the items get their own references.
    static ComEnumerator* New(std::vector<Item> items, size_t position = 0)
    {
        return new ComEnumerator(std::move(items), position);
    }

    VLX_IUNKNOWN_METHODS

    HRESULT Next(ULONG count, Item* out, ULONG* fetched) override
    {
        if (!out || (count > 1 && !fetched)) return E_POINTER;
        ULONG given = 0;
        while (given < count && m_position < m_items.size()) {
            out[given] = m_items[m_position++];
            Traits::AddRefItem(out[given++]);
        }
        if (fetched) *fetched = given;
        return given == count ? S_OK : S_FALSE;
    }
    HRESULT Skip(ULONG count) override
    {
        const size_t left = m_items.size() - m_position;
        m_position += std::min<size_t>(count, left);
        return count <= left ? S_OK : S_FALSE;
    }
    HRESULT Reset() override
    {
        m_position = 0;
        return S_OK;
    }
    HRESULT Clone(Interface** out) override
    {
        if (!out) return E_POINTER;
        *out = New(m_items, m_position);
        return S_OK;
    }

protected:
    void* FindInterface(REFIID iid) override
    {
        if (iid == IID_IUnknown || iid == Traits::Iid()) return static_cast<Interface*>(this);
        return nullptr;
    }

private:
    ComEnumerator(std::vector<Item> items, size_t position) : m_items(std::move(items)), m_position(position)
    {
        for (Item& item : m_items) Traits::AddRefItem(item);
    }
    ~ComEnumerator() override
    {
        for (Item& item : m_items) Traits::ReleaseItem(item);
    }

    std::vector<Item> m_items;
    size_t m_position;
};

} // namespace plat::com
