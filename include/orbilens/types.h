// The few Windows types that the interface uses, declared exactly as <windows.h> declares them, so that
// these headers compile with or without it and in either order.
#pragma once

#include <stddef.h>

typedef struct HWND__* HWND;
typedef struct HMENU__* HMENU;
typedef struct tagRECT RECT;
typedef unsigned char BYTE;
typedef unsigned int UINT;
typedef int BOOL;

// Pin a record to the layout that 32-bit hosts are built against. A record that holds pointers takes its
// natural layout in a 64-bit build; the _32 forms are for those.
#define FE_PIN_SIZE(record, bytes) static_assert(sizeof(record) == (bytes), #record " changed its size")
#define FE_PIN(record, field, offset) \
    static_assert(offsetof(record, field) == (offset), #record "::" #field " moved")
#define FE_PIN_SIZE_32(record, bytes) \
    static_assert(sizeof(void*) != 4 || sizeof(record) == (bytes), #record " changed its size")
#define FE_PIN_32(record, field, offset) \
    static_assert(sizeof(void*) != 4 || offsetof(record, field) == (offset), #record "::" #field " moved")
