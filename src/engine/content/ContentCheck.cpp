/*
 * Builds every listed scene and every template folder's .json file in a scratch world and flattens
 * the error reports into one list of lines. Scenes go first, through the list that the scratch
 * world's SceneManager reads, then the template files. An unreadable scene list costs only the
 * scene checks; the templates are still gone through.
 */
#include "engine/content/ContentCheck.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "engine/content/ContentLoader.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Assets.h"
#include "engine/core/World.h"

namespace fs = std::filesystem;

namespace eng {
namespace {

// The folders whose every .json file is a template.
constexpr const char* kTemplateFolders[] = {"templates", "resources"};

void AddLines(std::vector<std::string>& out, const std::string& report) {
    std::istringstream in(report);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(line);
}

std::vector<std::string> TemplateFiles() {
    std::vector<std::string> files;
    const fs::path root = Assets::ContentRoot();
    for (const char* folder : kTemplateFolders) {
        // A missing folder sets ec, so the loop body doesn't run and the folder adds no files.
        std::error_code ec;
        for (auto it = fs::recursive_directory_iterator(root / folder, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file() && it->path().extension() == ".json")
                files.push_back(fs::relative(it->path(), root).generic_string());
    }
    // Directory order is unspecified; sorting keeps the fault lines in the same order from run to
    // run.
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

std::vector<std::string> CheckContent() {
    std::vector<std::string> faults;
    World* before = World::Current();
    {
        World scratch;
        scratch.MakeCurrent();
        auto& scenes = scratch.GetSystem<SceneManager>();
        std::string err;
        if (!scenes.LoadList(err)) {
            faults.push_back("the scene list can't be read: " + err);
        } else {
            for (const SceneInfo& s : scenes.list()) {
                if (!ContentLoader::CheckScene(scratch, s.file, err)) AddLines(faults, err);
            }
        }
        for (const std::string& rel : TemplateFiles()) {
            if (!ContentLoader::CheckTemplate(scratch, rel, err)) AddLines(faults, err);
        }
    }
    // Done after the scratch world is destroyed; null means there was no current world to put
    // back.
    if (before) before->MakeCurrent();
    return faults;
}

}  // namespace eng
