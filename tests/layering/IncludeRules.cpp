#include "tests/layering/IncludeRules.h"

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace layering {
namespace {

namespace fs = std::filesystem;

const std::map<std::string, int> kLayerRank = {{"engine", 0}, {"sdk", 1}, {"game", 2}, {"content", 3}, {"main", 4}};
const std::vector<std::string> kTopFolders = {"engine", "sdk", "game", "content", "main", "tests", "bench"};

// What each folder of the game may include besides itself. `common` sits below every subsystem;
// the saved record and the services (analytics, audio) know nothing of play; the root reaches
// its managers; the gameplay folders meet one another through the play controller, as their
// subsystems do. Effects are drawn in the world and know nothing of the menus and dialogs.
const std::map<std::string, std::set<std::string>> kGameFolders = {
    {"common", {}},
    {"save", {"common"}},
    {"services", {"common", "app", "save"}},
    {"app", {"common", "save", "services", "play", "ui", "ads"}},
    {"ads", {"common", "app", "save", "services", "play", "ui"}},
    {"play", {"common", "app", "save", "services", "field", "weapons", "boss", "effects", "ui", "ads"}},
    {"field", {"common", "app", "save", "services", "play", "weapons", "boss", "effects", "ui"}},
    {"weapons", {"common", "app", "save", "services", "play", "field", "boss", "effects", "ui"}},
    {"boss", {"common", "app", "save", "services", "play", "field", "weapons", "effects", "ui"}},
    {"effects", {"common", "app", "save", "services", "play", "field", "weapons", "boss"}},
    {"ui", {"common", "app", "save", "services", "play", "field", "weapons", "boss", "effects", "ads"}},
};
// The vendor stand-ins serve the game's ad and analytics code, and the start-up that sets them up.
const std::set<std::string> kSdkUsers = {"app", "ads", "services"};
// The engine's own sample scenes: they show the engine and the toolkits, not the game.
const std::vector<std::string> kEngineSamples = {"content/demo/", "content/gallery/"};

bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

std::string segment(const std::string& path, std::size_t index) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < index; ++i) {
        start = path.find('/', start);
        if (start == std::string::npos) return {};
        ++start;
    }
    const std::size_t end = path.find('/', start);
    return end == std::string::npos ? std::string{} : path.substr(start, end - start);
}

int rankOf(const std::string& path) {
    const auto found = kLayerRank.find(segment(path, 0));
    return found == kLayerRank.end() ? -1 : found->second;
}

/// The highest layer a test or benchmark file may reach.
int allowedRankOfTest(const std::string& file) {
    if (startsWith(file, "bench/")) return kLayerRank.at("main");
    // The harness has a part per layer (tests/support/engine, ...), like the tests themselves.
    const std::string layer = segment(file, 1) == "support" ? segment(file, 2) : segment(file, 1);
    if (layer == "game") return kLayerRank.at("content");  // the game's tests boot the real content
    if (const auto found = kLayerRank.find(layer); found != kLayerRank.end()) return found->second;
    if (layer == "layering") return kLayerRank.at("engine");
    return kLayerRank.at("content");  // shared test helpers may boot the content
}

bool isSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc";
}

class Tree {
public:
    explicit Tree(fs::path root) : root_(std::move(root)) {
        for (const std::string& top : kTopFolders) {
            if (!fs::is_directory(root_ / top)) continue;
            for (const auto& entry : fs::recursive_directory_iterator(root_ / top))
                if (entry.is_regular_file() && isSource(entry.path()))
                    files_.push_back(fs::relative(entry.path(), root_).generic_string());
        }
    }

    const std::vector<std::string>& files() const { return files_; }

    /// The quoted includes of `file`, each as a path from the root (relative ones resolved).
    const std::vector<std::string>& includesOf(const std::string& file) {
        auto [slot, fresh] = includes_.try_emplace(file);
        if (!fresh) return slot->second;
        static const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
        std::ifstream in(root_ / file);
        std::string line;
        std::smatch match;
        while (std::getline(in, line))
            if (std::regex_search(line, match, quoted)) slot->second.push_back(resolve(file, match[1].str()));
        return slot->second;
    }

private:
    std::string resolve(const std::string& from, const std::string& included) const {
        for (const std::string& top : kTopFolders)
            if (startsWith(included, top + "/")) return included;
        const fs::path beside = (fs::path(from).parent_path() / included).lexically_normal();
        return fs::exists(root_ / beside) ? beside.generic_string() : included;
    }

    fs::path root_;
    std::vector<std::string> files_;
    std::map<std::string, std::vector<std::string>> includes_;
};

bool isTestCode(const std::string& file) { return startsWith(file, "tests/") || startsWith(file, "bench/"); }

void checkLayer(const std::string& file, const std::string& included, std::vector<Breach>& out) {
    const int own = rankOf(file);
    const int other = rankOf(included);
    if (own >= 0 && other > own)
        out.push_back({file, included, segment(file, 0) + " includes the higher layer " + segment(included, 0)});
}

/// Production headers reached from a test file, following the test headers it includes.
void checkTest(Tree& tree, const std::string& file, std::vector<Breach>& out) {
    const int allowed = allowedRankOfTest(file);
    std::set<std::string> seen{file};
    std::vector<std::pair<std::string, std::string>> pending{{file, ""}};  // file, through
    while (!pending.empty()) {
        const auto [current, through] = pending.back();
        pending.pop_back();
        for (const std::string& included : tree.includesOf(current)) {
            if (isTestCode(included)) {
                if (seen.insert(included).second) pending.push_back({included, through.empty() ? included : through});
            } else if (rankOf(included) > allowed) {
                std::string rule = "tests of this folder reach the layer " + segment(included, 0);
                if (!through.empty()) rule += " through " + through;
                out.push_back({file, included, rule});
            }
        }
    }
}

void checkGameFolder(const std::string& file, const std::string& included, std::vector<Breach>& out) {
    const std::string folder = segment(file, 1);
    if (startsWith(included, "sdk/") && !kSdkUsers.contains(folder)) {
        out.push_back({file, included, "only the start-up, the ad and the analytics code use the sdk"});
        return;
    }
    if (!startsWith(included, "game/")) return;
    const std::string target = segment(included, 1);
    if (target == folder) return;
    const auto allowed = kGameFolders.find(folder);
    if (allowed == kGameFolders.end())
        out.push_back({file, included, "game/" + folder + " is not in the table of game folders"});
    else if (!allowed->second.contains(target))
        out.push_back({file, included, "game/" + folder + " may not include game/" + target});
}

void checkContent(const std::string& file, const std::string& included, std::vector<Breach>& out) {
    if (startsWith(file, "content/kit/") && !startsWith(included, "engine/") && !startsWith(included, "content/kit/"))
        out.push_back({file, included, "the toolkits build on the engine alone"});
    for (const std::string& sample : kEngineSamples)
        if (startsWith(file, sample) && startsWith(included, "game/"))
            out.push_back({file, included, "the engine's sample scenes use nothing of the game"});
}

}  // namespace

std::vector<Breach> breaches(const fs::path& root) {
    Tree tree(root);
    std::vector<Breach> found;
    for (const std::string& file : tree.files()) {
        if (isTestCode(file)) {
            checkTest(tree, file, found);
            continue;
        }
        for (const std::string& included : tree.includesOf(file)) {
            checkLayer(file, included, found);
            if (startsWith(file, "game/")) checkGameFolder(file, included, found);
            if (startsWith(file, "content/")) checkContent(file, included, found);
        }
    }
    return found;
}

std::string describe(const std::vector<Breach>& found) {
    std::ostringstream text;
    for (const Breach& b : found) text << "\n  " << b.file << " includes \"" << b.included << "\": " << b.rule;
    return text.str();
}

}  // namespace layering
