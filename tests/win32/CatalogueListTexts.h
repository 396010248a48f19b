// The texts a catalogue puts into the closed lists, in file order: each category's name and each
// unit's display text ("name (symbol)", underscores read as blanks), for the tools that measure
// them under Wine. Only the catalogue's part before its notes ("\n== ") is read.
#pragma once

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace mx::test {

struct ListText {
    bool category; // a category name, else a unit's display text
    std::string text;
};

inline std::vector<std::string> CatalogueTokens(const std::string& bytes) {
    std::vector<std::string> tokens;
    std::string token;
    for (const char ch : bytes) {
        if (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f') {
            if (!token.empty()) {
                tokens.push_back(token);
                token.clear();
            }
        } else {
            token += ch;
        }
    }
    if (!token.empty()) {
        tokens.push_back(token);
    }
    return tokens;
}

inline std::vector<ListText> CatalogueListTexts(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::vector<std::string> tokens = CatalogueTokens(bytes.substr(0, bytes.find("\n== ")));
    std::vector<ListText> texts;
    std::size_t at = 2;
    while (at + 2 < tokens.size() && tokens[at].starts_with("@")) {
        texts.push_back({true, tokens[at].substr(1)});
        const int count = std::stoi(tokens[at + 1]);
        at += 3;
        for (int i = 0; i < count && at + 3 < tokens.size(); ++i, at += 4) {
            std::string display = tokens[at];
            for (char& ch : display) {
                ch = ch == '_' ? ' ' : ch;
            }
            texts.push_back({false, display + " (" + tokens[at + 1] + ")"});
        }
    }
    return texts;
}

} // namespace mx::test
