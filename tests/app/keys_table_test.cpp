// The keys table: its lines fit the box, and the README and the man page show the same table.
#include "app/keys_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

namespace {

TEST(KeysTableTest, LinesFitTheirWidthWithEachTextWrappedUnderItsStart) {
    size_t indent = 0;
    for (const TKeyRow& row : KeyRows())
        indent = std::max(indent, row.keys.size());
    indent += 2;
    for (int width : {74, 50}) {
        SCOPED_TRACE(width);
        std::vector<std::string> keys;
        std::vector<std::string> texts;  // each row's text, its lines joined again
        for (const std::string& line : KeysBoxLines(width)) {
            EXPECT_LE(line.size(), static_cast<size_t>(width)) << line;
            ASSERT_GT(line.size(), indent) << line;
            std::string head = line.substr(0, indent);
            const std::string text = line.substr(indent);
            EXPECT_NE(text[0], ' ') << line;
            head.erase(head.find_last_not_of(' ') + 1);
            if (head.empty()) {
                ASSERT_FALSE(texts.empty()) << line;
                texts.back() += " " + text;
            } else {
                keys.push_back(head);
                texts.push_back(text);
            }
        }
        ASSERT_EQ(keys.size(), KeyRows().size());
        for (size_t i = 0; i < keys.size(); ++i) {
            EXPECT_EQ(keys[i], KeyRows()[i].keys);
            EXPECT_EQ(texts[i], KeyRows()[i].does);
        }
    }
}

// The rows of the table under the README's "## Keys", header and rule left out.
std::vector<std::string> ReadmeKeyRows() {
    std::ifstream in(TROMEK_README);
    std::vector<std::string> rows;
    std::string line;
    bool inKeys = false;
    while (std::getline(in, line)) {
        if (line.rfind("## ", 0) == 0) inKeys = line == "## Keys";
        if (inKeys && line.rfind("| ", 0) == 0) rows.push_back(line);
    }
    if (!rows.empty()) rows.erase(rows.begin());  // the header
    return rows;
}

// The KEYS section of the man page: each ".It" line with the text below it, its lines joined.
std::vector<std::string> ManPageKeyRows() {
    std::ifstream in(TROMEK_MAN_PAGE);
    std::vector<std::string> rows;
    std::string line;
    bool inKeys = false;
    bool inItem = false;
    while (std::getline(in, line)) {
        if (line.rfind(".Sh ", 0) == 0) inKeys = line == ".Sh KEYS";
        if (!inKeys) continue;
        if (line.rfind(".It ", 0) == 0) {
            rows.push_back(line.substr(4) + " |");
            inItem = true;
        } else if (line.rfind(".", 0) == 0) {
            inItem = false;  // the list's end, or another macro
        } else if (inItem) {
            rows.back() += " " + line;
        }
    }
    return rows;
}

TEST(KeysTableTest, TheReadmeAndTheManPageShowTheSameTable) {
    std::vector<std::string> expected;
    for (const TKeyRow& row : KeyRows())
        expected.push_back("| " + std::string(row.keys) + " | " + std::string(row.does) + " |");
    EXPECT_EQ(ReadmeKeyRows(), expected);

    std::vector<std::string> manPage;
    for (const TKeyRow& row : KeyRows())
        manPage.push_back(std::string(row.keys) + " | " + std::string(row.does));
    EXPECT_EQ(ManPageKeyRows(), manPage);
}

}  // namespace
