// Texts in the system's ANSI code page, and the fixed-size fields that hold them.
#pragma once

#include <windows.h>

#include <span>
#include <string>
#include <string_view>

[[gnu::format(gnu_printf, 1, 2)]] std::string Format(const char* pattern, ...);

bool EqualIgnoringCase(std::string_view a, std::string_view b);

// Copies as much as fits before a NUL, and zeroes the rest of the field.
void CopyText(std::span<char> field, std::string_view text);

// The text of a field that may lack its NUL.
std::string FieldText(std::span<const char> field);

// Empty when the module has no such string.
std::string LoadText(HMODULE module, UINT id);

std::string WindowText(HWND window);
