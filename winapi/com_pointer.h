#pragma once
// The owner of one reference to a COM interface.

#include "winapi/owner.h"

namespace winapi {

template <typename Interface>
struct ComReferenceTraits {
    using Handle = Interface*;
    static Handle None() { return nullptr; }
    static bool Holds(Handle pointer) { return pointer != nullptr; }
    static void Close(Handle pointer) { pointer->Release(); }
};

template <typename Interface>
class ComPointer : public Owner<ComReferenceTraits<Interface>> {
public:
    Interface* operator->() const { return this->Get(); }
    // For the functions that hand out a new reference as a void**
    // (CoCreateInstance, QueryInterface).
    void** ReceiveVoid() { return reinterpret_cast<void**>(this->Receive()); }
};

}  // namespace winapi
