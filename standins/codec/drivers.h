// Two codecs of our own for systems that lack them, to be opened with ICOpenFunction.
#pragma once

#include "common/video_codec.h"

// A Video 1 compressor for 8 and 16 bits. The format has only whole blocks of 4 x 4 pixels, so up
// to three columns at the right and three rows at the top stay black.
LRESULT CALLBACK Video1DriverProc(DWORD_PTR id, HDRVR driver, UINT message, LPARAM first,
                                  LPARAM second);

// A draw handler for the codec that it is opened as. It takes frames ahead of time, has the
// installed decompressor decode them, and shows them one after the other at the stream's rate.
LRESULT CALLBACK DrawDriverProc(DWORD_PTR id, HDRVR driver, UINT message, LPARAM first,
                                LPARAM second);
