// Fails on any quoted include of src/ that points up or sideways against the folders' order,
// naming the file and line. The order is the one the libraries link in (src/CMakeLists.txt).
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each folder and the folders right below it; everything further down is allowed too.
const std::map<std::string, std::vector<std::string>> FoldersBelow = {
    {"platform", {}},
    {"content", {"platform"}},
    {"artwork", {"content"}},
    {"audio", {"platform"}},
    {"privacy", {"platform"}},
    {"menus", {"artwork"}},
    {"session", {"menus", "audio", "privacy"}},
    {"persistence", {"session"}},
    {"title", {"persistence"}},
    {"stage_a", {"title"}},
    {"stage_b", {"title"}},
    {"app", {"stage_a", "stage_b"}},
};

// Walks the table with a stack. The bool from insert lets a folder be expanded once, so a folder
// reached by two ways costs nothing extra and a cycle would still end. The start is part of the
// result, which lets files include from their own folder: "artwork" gives artwork, content and
// platform. at() throws for a name without a row.
std::set<std::string> Reachable(const std::string& folder) {
    std::set<std::string> reached{folder};
    std::vector<std::string> open{folder};
    while (!open.empty()) {
        const std::string next = open.back();
        open.pop_back();
        for (const std::string& below : FoldersBelow.at(next)) {
            if (reached.insert(below).second) {
                open.push_back(below);
            }
        }
    }
    return reached;
}

// The top folder of src/ that a path lies in, or none outside src/.
std::optional<std::string> FolderOf(const fs::path& root, const fs::path& path) {
    // Normalizing first folds "menus/../audio/Mixer.h" into "audio/Mixer.h", so a detour through
    // ".." counts for the folder it ends in.
    const fs::path relative = path.lexically_normal().lexically_relative(root);
    if (relative.empty() || *relative.begin() == "..") {
        return std::nullopt;
    }
    // For a file lying directly in src/ this is the file's own name, which has no row in the
    // table.
    return relative.begin()->string();
}

// An include resolves next to its file first, then from src/, as the compiler looks.
std::optional<std::string> IncludedFolder(const fs::path& root, const fs::path& file,
                                          const std::string& include) {
    for (const fs::path& base : {file.parent_path(), root}) {
        if (fs::exists(base / include)) {
            return FolderOf(root, base / include);
        }
    }
    return std::nullopt;
}

bool IsSource(const fs::path& path) {
    const std::string extension = path.extension().string();
    return extension == ".h" || extension == ".hpp" || extension == ".cpp";
}

}  // namespace

int main(int argc, char** argv) {
    // The count is tested first, so argv[1] is read only when it was given. Exit code 2 sets wrong
    // usage apart from 1 for a failed check.
    if (argc != 2 || !fs::is_directory(argv[1])) {
        std::cerr << "usage: include_layers SRC_DIR\n";
        return 2;
    }
    const fs::path root = fs::canonical(argv[1]);
    // Only the quoted form matches. The raw string needs its own delimiter because the pattern
    // itself contains a parenthesis followed by a quote.
    const std::regex quotedInclude(R"re(^\s*#\s*include\s*"([^"]+)")re");
    int files = 0;
    int violations = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file() || !IsSource(entry.path())) {
            continue;
        }
        const std::optional<std::string> folder = FolderOf(root, entry.path());
        // An unlisted folder counts as a violation, so a new one cannot pass unchecked. Skipping
        // it also keeps Reachable from throwing.
        if (!folder || !FoldersBelow.contains(*folder)) {
            std::cerr << entry.path().string() << ": folder not in the layer table\n";
            ++violations;
            continue;
        }
        ++files;
        const std::set<std::string> allowed = Reachable(*folder);
        std::ifstream in(entry.path());
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch match;
            if (!std::regex_search(line, match, quotedInclude)) {
                continue;
            }
            const std::optional<std::string> target =
                IncludedFolder(root, entry.path(), match[1].str());
            // A quoted header found in neither place has no target and is passed over, as with
            // headers of other libraries.
            if (target && !allowed.contains(*target)) {
                std::cerr << entry.path().lexically_relative(root.parent_path()).string() << ":"
                          << number << ": " << *folder << " may not include \"" << match[1]
                          << "\" (" << *target << " is not below " << *folder << ")\n";
                ++violations;
            }
        }
    }
    // Without this a wrong but existing directory would pass with nothing checked.
    if (files == 0) {
        std::cerr << "no sources under " << root.string() << "\n";
        return 1;
    }
    std::cout << files << " files checked, " << violations << " includes against the layers\n";
    return violations == 0 ? 0 : 1;
}
