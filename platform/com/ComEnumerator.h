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
        while (given < count && position_ < items_.size()) {
            out[given] = items_[position_++];
            Traits::AddRefItem(out[given++]);
        }
        if (fetched) *fetched = given;
        return given == count ? S_OK : S_FALSE;
    }
    HRESULT Skip(ULONG count) override
    {
        const size_t left = items_.size() - position_;
        position_ += std::min<size_t>(count, left);
        return count <= left ? S_OK : S_FALSE;
    }
    HRESULT Reset() override
    {
        position_ = 0;
        return S_OK;
    }
    HRESULT Clone(Interface** out) override
    {
        if (!out) return E_POINTER;
        *out = New(items_, position_);
        return S_OK;
    }

protected:
    void* FindInterface(REFIID iid) override
    {
        if (iid == IID_IUnknown || iid == Traits::Iid()) return static_cast<Interface*>(this);
        return nullptr;
    }

private:
    ComEnumerator(std::vector<Item> items, size_t position) : items_(std::move(items)), position_(position)
    {
        for (Item& item : items_) Traits::AddRefItem(item);
    }
    ~ComEnumerator() override
    {
        for (Item& item : items_) Traits::ReleaseItem(item);
    }

    std::vector<Item> items_;
    size_t position_;
};

} // namespace plat::com
