// The simulated card's drives: folders of the host, with a file for each animation or still.
#pragma once

#include "pictures.h"

// A file on the card.
struct Place {
    int32_t drive = 0;
    std::string project; // empty for the temporary still
    std::string file;
};

std::string CardName(const Place& place);

void FormatNewDrives();

// All of these throw CardFault.

int32_t StoredFrameCount(const Place& place);
Picture LoadPicture(const Place& place, int32_t frame);

// A file being made. It appears on the card when it is completed.
class Draft : Pinned {
public:
    explicit Draft(const Place& place);
    ~Draft();

    void Add(const Picture& picture);
    void Complete();

    const Place place;

private:
    std::string path;
    File file;
    uint64_t end;
    Bytes index;
};
