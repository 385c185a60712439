/*
 * Runs shell commands on the host under Wine and brings back their exit status and output.
 * RunOnHost stores a script in the scratch folder, starts it and waits for its status file; Ffmpeg
 * builds on this and expects success without a word, and FfmpegOutput also returns the file
 * produced. The file names are fixed, so runs in one folder must follow one another.
 */
#include "tests/support/ffmpeg.h"

#include "common/modules.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

std::string TakeText(const std::string& path) {
    const Bytes contents = Contents(path);
    // Deleted once read, so that the next run in the folder does not take an old status for its
    // own.
    DeleteFileA(path.c_str());
    return {contents.begin(), contents.end()};
}

} // namespace

std::string HostPath(const std::string& path) {
    // Only Wine's kernel32 has this function, so it is looked up at run time. Its result comes
    // from the process heap and is freed here.
    const auto convert =
        FindExport<char*(const wchar_t*)>(GetModuleHandleA("kernel32"), "wine_get_unix_file_name");
    char* converted = convert(std::filesystem::path(path).c_str());
    const OnExit release([&] { HeapFree(GetProcessHeap(), 0, converted); });
    return converted ? converted : "";
}

// Wine starts a program of the host but cannot wait for it, so the script reports through a file.
HostResult RunOnHost(const ScratchFolder& folder, const std::string& command) {
    // The status is written under another name and renamed last, so host.status appears only when
    // it and the log are complete. The parentheses run the command in a subshell, where an exit
    // does not skip the report.
    const std::string script = "cd '" + HostPath(folder.Path()) + "'\n(" + command +
                               "\n) </dev/null >host.log 2>&1\n"
                               "echo $? >host.tmp; rm host.sh; mv host.tmp host.status\n";
    Store(folder / "host.sh", Bytes(script.begin(), script.end()));

    std::string commandLine = "sh \"" + HostPath(folder / "host.sh") + "\"";
    STARTUPINFOA startup{.cb = sizeof startup};
    PROCESS_INFORMATION process{};
    if (!CreateProcessA("Z:\\bin\\sh", commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process) ||
        !WaitUntil([&] { return FileExists(folder / "host.status"); }, std::chrono::minutes(4)))
        return {.output = "the host's shell did not answer"};
    return {std::stoi(TakeText(folder / "host.status")), TakeText(folder / "host.log")};
}

void Ffmpeg(const ScratchFolder& folder, const std::string& arguments) {
    // At this level ffmpeg prints errors only, so any output counts as a failure.
    const HostResult result = RunOnHost(folder, "ffmpeg -nostdin -y -v error " + arguments);
    EXPECT_EQ(result.status, 0) << "ffmpeg " << arguments;
    EXPECT_EQ(result.output, "") << "ffmpeg " << arguments;
}

Bytes FfmpegOutput(const ScratchFolder& folder, const std::string& arguments) {
    // The output name is added last, so the arguments may end with options for the output.
    Ffmpeg(folder, arguments + " ffmpeg.out");
    const OnExit remove([&] { DeleteFileA((folder / "ffmpeg.out").c_str()); });
    return Contents(folder / "ffmpeg.out");
}
