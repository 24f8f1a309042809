#pragma once
// Asks a wrapper object for its GDI+ handle.
//
// A template, so that a header can take an object of a wrapper class that is
// only declared at that point: Image and Graphics take each other, and Font
// takes a Graphics. The call is compiled where the class is complete (the
// headers that use it include the other class's header at their end).
#include <cstdint>

template <typename Wrapper>
uintptr_t WrapperHandle(const Wrapper& object) {
    return object.GetHandle();
}
