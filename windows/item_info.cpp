// The text of the Item Info floater and of the Library's statistics cells.
#include "common/text.h"
#include "core/time.h"
#include "core/time_scale.h"
#include "model/source.h"
#include "windows/floater.h"

namespace {

// The setting picks the label as well as the ending: a length reads "Clip Length ..." with SMPTE
// on, and "Length ... Frames" with it off.
std::string TimeLine(const char* smpteLabel, const char* framesLabel, int32_t ms) {
    const std::string time = FormatTimeString(ms);
    return view.videoInSmpte ? Format("%s %s\r\n", smpteLabel, time.c_str())
                             : Format("%s %s Frames\r\n", framesLabel, time.c_str());
}

// Five lines for an item, and a sixth for one that came from tape. The tape position is held in
// frames and has to be turned into milliseconds before it can be formatted like the others.
std::string TimeLines(const Item& item) {
    std::string text = TimeLine("Clip Position", "Position", item.start) +
                       TimeLine("Clip In Point", "In Point", item.inPoint) +
                       TimeLine("Clip Out Point", "Out Point", item.outPoint) +
                       TimeLine("Clip Length", "Length", ItemLength(item)) +
                       TimeLine("Total File Length", "Total File Length", item.sourceLength);
    // Tape is captured at the output's rate, so its frames are the output's.
    if (item.source->fromTape)
        text += "Position From Tape " + FormatTimeString(FramesToMs(item.source->tapeIn)) + "\r\n";
    return text;
}

std::string UsersLine(const Item& item) {
    return Format("%zu Parent Effects\\Transitions\r\n", item.users.size());
}

// Dividing as double keeps the fraction: 30000 over 1001 prints as 29.970030. A scale of 0 gives 0
// and no division.
double Quotient(uint32_t rate, uint32_t scale) {
    return scale ? double(rate) / scale : 0;
}

// A video item's rate counts the frames of the main variant; a sound item's counts samples.
bool HasNewSpeed(const Item& item) {
    // Rate and scale are compared as a pair and not as a quotient, so 60 over 2 counts as
    // different from 30 over 1.
    const CompressorSettings& own = item.source->streamInfo[MainVariant(*item.source)];
    return !IsSound(item) && (item.rate != own.rate || item.rateScale != own.scale);
}

// Describes the variant at the given index, while HasNewSpeed measures against the main variant.
// The "New Frame Rate" line appears just for an item whose speed was changed.
std::string VideoLines(const Item& item, SettingsIndex index) {
    const Source& source = *item.source;
    const CompressorSettings& stream = source.streamInfo[index];
    const BITMAPINFOHEADER& header = source.format[index].header;
    std::string text =
        Format("\r\n--- Video ---\r\nOrig Frame Rate %f\r\n", Quotient(stream.rate, stream.scale));
    if (HasNewSpeed(item))
        text += Format("New Frame Rate %f\r\n", Quotient(item.rate, item.rateScale));
    text += Format("Size %li X %li\r\nBit Depth %i\r\n", header.biWidth, header.biHeight,
                   header.biBitCount);
    text += FieldText(stream.compressorName) + "\r\n";
    if (item.useAlpha)
        text += "Using alpha channel to overlay\r\n";
    return text;
}

// Two channels read "Stereo" and any other number "Mono": 44100 samples of 16 bits on two channels
// give "44100 16Bit Stereo".
std::string AudioLines(const PCMWAVEFORMAT& format) {
    return Format("\r\n--- Audio ---\r\n%lu %iBit %s\r\n", format.wf.nSamplesPerSec,
                  format.wBitsPerSample, format.wf.nChannels == 2 ? "Stereo" : "Mono");
}

// Builds the part that belongs to clips. The kind of the item sets the first lines, and the
// streams of the file set the rest.
std::string MediaLines(const Item& item) {
    const Source& source = *item.source;
    const SettingsIndex index = output.settingsIndex;
    std::string text = IsSound(item) ? "Audio Clip\r\n" : "Video Clip\r\n";
    // The partner is named as the opposite kind: a sound item is attached to video, a video item
    // to audio.
    if (item.partner)
        text += IsSound(item) ? "Attached to a Video Clip\r\n" : "Attached to an Audio Clip\r\n";
    text += UsersLine(item);
    // The stream fields are read just for a variant whose file is open; otherwise the text ends
    // with this notice.
    if (!source.fileOpen[index])
        return text + "Source file NOT present\r\n";
    // These two tests look at the file and not at the item, so a file with both streams shows both
    // sections for its video item and its sound item alike.
    if (source.hasVideo[index])
        text += VideoLines(item, index);
    if (source.hasAudio[index])
        text += AudioLines(source.audioFormat[index]);
    return text;
}

// BuildItemInfoText calls this for items that are not media, so whatever is not a transition is
// labelled an effect.
std::string PluginLines(const Item& item) {
    const Source& source = *item.source;
    std::string text =
        source.kind == SourceKind::Transition ? "Video Transition\r\n" : "Video Effect\r\n";
    text += Format("Uses %i Sources\r\n%zu Source 1 Items\r\n", item.inputs, item.sourcesA.size());
    // An item with a single input has no second source to count.
    if (item.inputs > 1)
        text += Format("%zu Source 2 Items\r\n", item.sourcesB.size());
    return text + UsersLine(item);
}

} // namespace

std::string BuildItemInfoText(const Item* item) {
    if (!item)
        return {};
    // The item must have a source, as this is followed without a test.
    const Source& source = *item->source;
    // Instance and row count from 0 inside and from 1 in the text: row 0 reads "On Row 1". The
    // path is that of the current output settings. The notes come last, as they stand, with no
    // line end added.
    return item->name + "\r\n" +
           Format("Instance %i of %zu \r\n\r\n", GetItemIndex(item, source.items) + 1,
                  source.items.size()) +
           TimeLines(*item) + Format("On Row %i\r\n\r\n", item->row + 1) +
           source.path[output.settingsIndex] + "\r\n" +
           (IsMedia(*item) ? MediaLines(*item) : PluginLines(*item)) + "\r\n----- Notes ----\r\n" +
           item->notes;
}
