// The host's ffmpeg, as an outside maker and judge of media files.
#pragma once

#include "tests/support/scratch.h"

struct HostResult {
    int status = -1;
    std::string output; // standard output and standard error
};

// The host's own name for a path.
std::string HostPath(const std::string& path);

// Runs a command of the host's shell in the folder.
HostResult RunOnHost(const ScratchFolder& folder, const std::string& command);

// Runs ffmpeg in the folder. Any complaint of its fails the test.
void Ffmpeg(const ScratchFolder& folder, const std::string& arguments);

// What ffmpeg writes for arguments that lack only the output file: "-i a.avi -f s16le".
Bytes FfmpegOutput(const ScratchFolder& folder, const std::string& arguments);
