#pragma once
// The one owner of a platform object: closed in one place, movable, never
// copied. What the object is and how it is given back is its traits:
//
//     struct Traits {
//         using Handle = ...;
//         static Handle None();          // the value of an owner holding nothing
//         static bool Holds(Handle);     // whether a value is an object to close
//         static void Close(Handle);     // gives the object back
//     };
//
// Every owner of both programs comes from this template (winapi/handles.h,
// winapi/gdi_owners.h, winapi/com_pointer.h, and the wizard's image lists,
// whose functions the installer finds at run time).

#include <utility>

namespace winapi {

template <typename Traits>
class Owner {
public:
    using Handle = typename Traits::Handle;

    Owner() = default;
    explicit Owner(Handle handle) : handle_(handle) {}
    ~Owner() { Reset(); }
    Owner(const Owner&) = delete;
    Owner& operator=(const Owner&) = delete;
    Owner(Owner&& other) noexcept : handle_(other.Release()) {}
    Owner& operator=(Owner&& other) noexcept
    {
        if (this != &other)
            Reset(other.Release());
        return *this;
    }

    bool IsValid() const { return Traits::Holds(handle_); }
    explicit operator bool() const { return IsValid(); }
    Handle Get() const { return handle_; }
    // Hands the object over; the owner holds nothing afterwards.
    Handle Release() { return std::exchange(handle_, Traits::None()); }
    void Reset(Handle handle = Traits::None())
    {
        // Taken out first: a Close that reaches this owner again sees none.
        const Handle previous = std::exchange(handle_, handle);
        if (Traits::Holds(previous))
            Traits::Close(previous);
    }
    // For the out-parameters of the functions that hand out a new object;
    // the object held so far is given back first.
    Handle* Receive()
    {
        Reset();
        return &handle_;
    }

private:
    Handle handle_ = Traits::None();
};

}  // namespace winapi
