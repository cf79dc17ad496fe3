/*
 * Shows one equipment's details in a modal box. ShowEquipInfo gets the finished text from
 * EquipInfoLines, sizes the dialog by the number of lines and moves them into a view that only
 * draws them. EquipInfoLines takes the ratings from a table of member pointers and has RatingBar
 * draw each bar. The text is in code page 437 bytes, one byte to a cell, so string lengths serve
 * as column widths.
 */
#include "equipment/equip_info_box.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "equipment/equipment_table.h"
#include "equipment/unit_class.h"
#include "ui/button.h"
#include "ui/dialog.h"
#include "ui/program.h"

namespace {

constexpr uint8_t FullBlock = 219;
constexpr uint8_t LeftHalfBlock = 221;
constexpr uint8_t LightShade = 176;

struct RatingField {
    std::string_view name;  // as the browser's sort choice names it
    uint8_t EquipmentType::*rating;
};
// A new rating needs only an entry here: EquipInfoLines loops over the table, and the box grows by
// a line. The names and their order repeat the browser's sort items after "Name" and must be kept
// in step by hand.
constexpr RatingField RatingFields[] = {
    {"Soft atk", &EquipmentType::SoftAttack},     {"Hard atk", &EquipmentType::HardAttack},
    {"Air atk", &EquipmentType::AirAttack},       {"Naval atk", &EquipmentType::NavalAttack},
    {"Ground df", &EquipmentType::GroundDefense}, {"Cost", &EquipmentType::Cost},
};

// The longest caption, "Ground df", has 9 characters, which leaves one blank before the value.
// Caption would cut off anything longer than 10.
constexpr int CaptionWidth = 10;

std::string Caption(std::string_view name) {
    std::string s(name);
    s.resize(CaptionWidth, ' ');
    return s;
}

// The lines of the box, drawn as they are.
class TEquipInfoView : public TView {
  public:
    TEquipInfoView(const TRect& bounds, std::vector<std::string> lines)
        : TView(bounds), lines_(std::move(lines)) {}

    void Draw() override {
        const uint8_t attr = GetColor(TColorRole::StaticText);
        // The whole view is filled first because the lines differ in length and one is empty.
        FillRect(GetExtent(), ' ', attr);
        for (size_t y = 0; y < lines_.size(); ++y) {
            WriteStr(0, static_cast<int>(y), lines_[y], attr);
        }
    }

  private:
    std::vector<std::string> lines_;
};

}  // namespace

std::string RatingBar(int rating) {
    // With a width of 22 and a maximum of 44 this comes to one half block per point. Rating 7
    // gives 7 halves: three full blocks, one left half block and 18 shaded cells. Negative ratings
    // count as 0.
    const int halves = std::clamp(rating, 0, MaxEquipRating) * 2 * RatingBarWidth / MaxEquipRating;
    std::string bar(static_cast<size_t>(halves / 2), static_cast<char>(FullBlock));
    if (halves % 2 != 0) bar += static_cast<char>(LeftHalfBlock);
    bar.resize(RatingBarWidth, static_cast<char>(LightShade));
    return bar;
}

std::vector<std::string> EquipInfoLines(int16_t n) {
    const EquipmentType& row = EquipmentRow(n);
    std::vector<std::string> lines;
    lines.push_back(Caption("Name") + std::string(EquipmentName(row)));
    lines.push_back(Caption("Number") + std::to_string(n));
    lines.push_back(Caption("Class") + static_cast<char>(ClassGlyphs[row.Class]) + " " +
                    std::string(ClassNames[row.Class]));
    lines.emplace_back();
    for (const RatingField& field : RatingFields) {
        const int value = row.*field.rating;
        std::string number = std::to_string(value);
        // Right-aligns the value in two columns, so 7 becomes " 7". The min keeps the unsigned
        // subtraction from wrapping for three digits, which get no padding and push the bar one
        // cell to the right.
        number.insert(0, 2 - std::min<size_t>(2, number.size()), ' ');
        lines.push_back(Caption(field.name) + number + " " + RatingBar(value));
    }
    return lines;
}

void ShowEquipInfo(int16_t n) {
    std::vector<std::string> lines = EquipInfoLines(n);
    constexpr int Margin = 2;
    // The 3 covers the two-digit value and the blank before the bar: 10 + 3 + 22 = 35 columns,
    // which makes the dialog 41 wide.
    constexpr int TextWidth = CaptionWidth + 3 + RatingBarWidth;
    // Taken before the lines are moved into the view, since the height is still needed afterwards.
    const int textHeight = static_cast<int>(lines.size());
    const int width = TextWidth + 2 * Margin + 2;
    const int height = textHeight + 6;  // frame, blank, text, blank, button, frame

    auto dialog = std::make_unique<TDialog>(TRect(0, 0, width, height), "Equipment Info");
    dialog->options |= ofCentered;
    dialog->Add<TEquipInfoView>(TRect(Margin + 1, 2, Margin + 1 + TextWidth, 2 + textHeight),
                                std::move(lines));
    // Centres the button, which is 10 wide: (41 - 10) / 2 puts its left edge at 15.
    const int buttonLeft = (width - 10) / 2;
    dialog->Add<TButton>(TRect(buttonLeft, height - 3, buttonLeft + 10, height - 1), "~O~K", cmOK,
                         bfDefault);
    TProgram::application->ExecuteDialog(std::move(dialog));
}
