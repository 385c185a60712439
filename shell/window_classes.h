// The editor's window classes.
#pragma once

inline constexpr char mainWindowClass[] = "StudioMain";

// Stops at the first that the system refuses.
bool RegisterWindowClasses();
