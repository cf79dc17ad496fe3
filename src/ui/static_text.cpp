#include "ui/static_text.h"

#include <algorithm>

#include "ui/utf8_text.h"

namespace {

// Splits at CR, LF or CR LF; a final break does not start another line.
std::vector<std::string_view> Paragraphs(std::string_view text) {
    std::vector<std::string_view> out;
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '\r' || text[i] == '\n') {
            out.push_back(text.substr(start, i - start));
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    if (start < text.size()) out.push_back(text.substr(start));
    return out;
}

std::string_view TrimTrailingBlanks(std::string_view s) {
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

}  // namespace

std::vector<TTextLine> WrapText(std::string_view text, int width, bool utf8) {
    std::vector<TTextLine> lines;
    if (width <= 0) return lines;
    // The bytes of the first n characters of a paragraph.
    auto bytesOf = [utf8](std::string_view s, int n) {
        return utf8 ? Utf8Advance(s, 0, n) : std::min(s.size(), static_cast<size_t>(n));
    };
    for (std::string_view para : Paragraphs(text)) {
        bool centered = !para.empty() && para.front() == CenterMark;
        if (centered) para.remove_prefix(1);
        if (para.empty()) {
            lines.push_back({"", centered});
            continue;
        }
        bool first = true;
        while (!para.empty()) {
            // Blanks where a line was wrapped are not carried to the next one; a paragraph's own
            // indentation stays.
            if (!first) {
                while (!para.empty() && para.front() == ' ')
                    para.remove_prefix(1);
                if (para.empty()) break;
            }
            first = false;
            size_t cut = para.size();
            const size_t w = bytesOf(para, width);
            if (cut > w) {
                // Break after the last blank that leaves the line within the width.
                // Blanks of the indentation do not count as a place to break.
                size_t blank = para.substr(0, bytesOf(para, width + 1)).find_last_of(' ');
                size_t word = para.find_first_not_of(' ');
                cut = (blank != std::string_view::npos && blank > word) ? blank : w;
            }
            lines.push_back({std::string(TrimTrailingBlanks(para.substr(0, cut))), centered});
            para.remove_prefix(cut);
        }
    }
    return lines;
}

TStaticText::TStaticText(const TRect& bounds, std::string text)
    : TView(bounds), text_(std::move(text)) {}

void TStaticText::Draw() {
    uint8_t attr = GetColor(TColorRole::StaticText);
    FillRect(GetExtent(), ' ', attr);
    std::vector<TTextLine> lines = WrapText(GetText(), size.x, utf8);
    for (int y = 0; y < size.y && y < static_cast<int>(lines.size()); ++y) {
        const TTextLine& line = lines[static_cast<size_t>(y)];
        const int width = utf8 ? Utf8Length(line.text) : static_cast<int>(line.text.size());
        int x = line.centered ? (size.x - width) / 2 : 0;
        if (utf8) {
            WriteUtf8(x, y, line.text, attr);
        } else {
            WriteStr(x, y, line.text, attr);
        }
    }
}
