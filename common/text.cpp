/*
 * Builds, compares and copies ANSI text, taking lengths from the system's calls or from the first
 * NUL.
 */
#include "common/text.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

std::string Format(const char* pattern, ...) {
    va_list arguments;
    va_start(arguments, pattern);
    const int length = std::vsnprintf(nullptr, 0, pattern, arguments);
    va_end(arguments);

    std::string text(std::max(length, 0), '\0');
    // The measuring pass used up the arguments, so they are started again.
    va_start(arguments, pattern);
    // The extra byte is the string's own terminator, over which the closing NUL goes.
    std::vsnprintf(text.data(), text.size() + 1, pattern, arguments);
    va_end(arguments);
    return text;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    return a == b || CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, a.data(), int(a.size()),
                                    b.data(), int(b.size())) == CSTR_EQUAL;
}

void CopyText(std::span<char> field, std::string_view text) {
    // One byte is held back for the NUL, so the field must not be empty.
    const size_t copied = text.copy(field.data(), field.size() - 1);
    std::ranges::fill(field.subspan(copied), '\0');
}

std::string FieldText(std::span<const char> field) {
    // Without a NUL the search ends at the field's end and the whole field is the text.
    return {field.begin(), std::ranges::find(field, '\0')};
}

std::string LoadText(HMODULE module, UINT id) {
    char text[500];
    return {text, size_t(LoadStringA(module, id, text, sizeof text))};
}

std::string WindowText(HWND window) {
    std::string text(GetWindowTextLengthA(window), '\0');
    // The length asked for first may be too high, so the text is cut to what was really copied.
    text.resize(GetWindowTextA(window, text.data(), int(text.size() + 1)));
    return text;
}
