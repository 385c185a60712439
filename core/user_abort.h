// How a long operation on the main thread learns that it should stop.
#pragma once

#include <atomic>

// Stays set until an operation clears it before it begins. Another thread may set it too.
inline std::atomic<bool> userAbort = false;

// Off while a window paints: a key or a move of the mouse is then meant for something else.
inline bool watchesForAbort = true;

// For work that runs between the user's keystrokes: keys other than Esc then stay in the queue.
inline bool keepTypedKeys = false;

// Sets the flag when the user has pressed Esc, or has moved on to another frame while dragging or
// scrubbing, and answers with it. Other keys are thrown away. Cheap enough to call for every row.
bool CheckUserAbort();
