#include "catalogue.h"

#include "common/files.h"
#include "common/paths.h"
#include "common/text.h"

#include <algorithm>

namespace {

// CON, COM1 and their like stand for a device in every folder, whatever their extension.
bool IsDeviceName(std::string_view name) {
    std::string_view stem = name.substr(0, name.find('.'));
    stem = stem.substr(0, stem.find_last_not_of(' ') + 1);
    const bool numbered = stem.size() == 4 && stem[3] >= '1' && stem[3] <= '9';
    const auto is = [&](const char* device) {
        return EqualIgnoringCase(numbered ? stem.substr(0, 3) : stem, device);
    };
    return numbered ? is("COM") || is("LPT") : is("CON") || is("PRN") || is("AUX") || is("NUL");
}

// Whether the name, appended to a folder of the host, stays directly inside it.
bool IsPlainName(std::string_view name) {
    return name.find_first_of("\\/:") == name.npos && name.find_first_not_of(". ") != name.npos &&
           !IsDeviceName(name);
}

bool EnterFolder(std::string& path, const std::string& name) {
    path += '\\' + name;
    return IsPlainName(name) && (FolderExists(path) || CreateDirectoryA(path.c_str(), nullptr));
}

std::string_view Stem(std::string_view fileName) {
    return fileName.substr(0, fileName.rfind('.'));
}

} // namespace

bool BeginsWithCardDrive(std::string_view name) {
    return !name.empty() && name[0] >= '0' && name[0] < '0' + cardDriveCount;
}

int32_t DriveOf(std::string_view name) {
    return BeginsWithCardDrive(name) ? name[0] - '0' : 0;
}

std::optional<CardPath> ParseCardPath(std::string_view name) {
    const size_t last = name.rfind('\\');
    if (last == name.npos)
        return std::nullopt;
    const std::string_view folder = name.substr(0, last);
    const size_t before = folder.rfind('\\');
    return CardPath{DriveOf(name),
                    std::string(before == name.npos ? "ROOT" : folder.substr(before + 1)),
                    std::string(name.substr(last + 1))};
}

std::string PathText(const CardPath& path) {
    return Format("%i:\\%s\\%s", path.drive, path.projectName.c_str(), path.fileName.c_str());
}

std::vector<ParProjectEntry> LoadProjectList() {
    std::vector<ParProjectEntry> projectList(maxCardProjects);
    projectList.resize(std::clamp(DdrLoadProjectList(projectList.data()), 0, maxCardProjects));
    return projectList;
}

std::optional<std::vector<ParFileEntry>> LoadProjectFiles(const std::string& projectName) {
    for (const ParProjectEntry& project : LoadProjectList()) {
        const std::string name = FieldText(project.name);
        if (!EqualIgnoringCase(name, projectName))
            continue;
        std::vector<ParFileEntry> fileList(maxCardFiles);
        DdrLoadProject(fileList.data(), name.c_str());
        fileList.resize(std::clamp(project.fileCount, 0, maxCardFiles));
        return fileList;
    }
    return std::nullopt;
}

std::optional<ParFileEntry> FindFile(const std::vector<ParFileEntry>& fileList,
                                     const std::string& fileName) {
    if (fileName.size() >= cardNameBytes)
        return std::nullopt;
    for (const ParFileEntry& entry : fileList) {
        if (EqualIgnoringCase(Stem(FieldText(entry.name)), Stem(fileName)))
            return entry;
    }
    return std::nullopt;
}

bool CompanionWavePath(const CardPath& file, std::string& path) {
    if (!FolderExists(path))
        return false;
    if (path.ends_with('\\'))
        path.pop_back();
    if (!EnterFolder(path, Format("Disk%i", file.drive)) || !EnterFolder(path, file.projectName))
        return false;
    const std::string name = WithExtension(file.fileName, "WAV");
    path += '\\' + name;
    return IsPlainName(name);
}
