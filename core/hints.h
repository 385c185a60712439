// The texts of the status bar's hint box.
#pragma once

// The same in both languages; empty for an id that has none.
const char* HintText(int id);
