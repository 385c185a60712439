/*
 * Holds the one playback record that the whole program shares.
 */
#include "core/playback.h"

PlaybackState playback;
