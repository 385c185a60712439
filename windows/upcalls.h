// What the windows need from the shell above them.
#pragma once

void ShowAboutWindow();
