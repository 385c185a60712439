// How a deliverable offers a function to the others.
#pragma once

// Stands before the definition of an exported function: C linkage, the compiler's default __cdecl
// and an undecorated name. No exception may leave such a function.
#define MAVEK_EXPORT extern "C" __declspec(dllexport)

// Records that cross a library boundary have fixed offsets in the 32-bit build. In the 64-bit build
// their pointers and handles are wider and naturally aligned; all else keeps its size and order.
inline constexpr bool is32Bit = sizeof(void*) == 4;
