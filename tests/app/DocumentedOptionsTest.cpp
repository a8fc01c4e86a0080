#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/CommandLine.h"
#include "support/TestSupport.h"

namespace qm::test {
namespace {

const std::filesystem::path SourceRoot =
    std::filesystem::path(QUILLMERE_TEST_FIXTURES).parent_path().parent_path();

// The manual page's text without roff's escapes ("\-\-data\-dir" is "--data-dir").
std::string ManualPageText() {
    std::string text = ReadFileText(SourceRoot / "packaging" / "quillmere.6");
    for (std::size_t at = text.find("\\-"); at != std::string::npos; at = text.find("\\-", at)) {
        text.erase(at, 1);
    }
    return text;
}

// The README's table of options: from its header to the first line that is not a row.
std::string ReadmeOptionsTable(const std::string& readme) {
    const std::size_t start = readme.find("| option | meaning |");
    if (start == std::string::npos) {
        return {};
    }
    std::size_t end = start;
    while (end < readme.size() && readme[end] == '|') {
        end = std::min(readme.find('\n', end), readme.size() - 1) + 1;
    }
    return readme.substr(start, end - start);
}

bool NamesOption(const std::string& text, const std::string& option) {
    return text.find("`" + option + " ") != std::string::npos ||
           text.find("`" + option + "`") != std::string::npos;
}

// What --help lists, the README's options table and the manual page all name every option,
// and both documents every key.
TEST(DocumentedOptionsTest, TheReadmeAndTheManualPageNameEveryOptionAndKey) {
    const std::string readme = ReadFileText(SourceRoot / "README.md");
    const std::string table = ReadmeOptionsTable(readme);
    const std::string manual = ManualPageText();
    const std::string help = CommandLine::HelpText();
    for (const std::string& option : CommandLine::OptionNames()) {
        EXPECT_NE(help.find("  " + option), std::string::npos) << option;
        EXPECT_TRUE(NamesOption(table, option)) << option << " in README.md's options table";
        EXPECT_TRUE(manual.find(".B " + option) != std::string::npos ||
                    manual.find(".BI " + option) != std::string::npos)
            << option << " in quillmere.6";
    }
    for (const char* key : {"F11", "Alt+Enter", "F12", "Space", "Escape"}) {
        EXPECT_NE(readme.find(key), std::string::npos) << key << " in README.md";
        EXPECT_NE(manual.find(key), std::string::npos) << key << " in quillmere.6";
    }
}

}  // namespace
}  // namespace qm::test
