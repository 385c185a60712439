// The "hdrl" list of a file that we write.
#pragma once

#include "writer.h"

// Where the "movi" list begins: behind the headers, and so that the first picture is aligned.
uint32_t MoviePosition(const AviWriter& avi);

// Everything in front of the first record, once the records are complete.
Bytes MakeFileHead(const AviWriter& avi, uint32_t fileSize);
