// The street lines under an identify click: at most 20, found in a square around the click
// whose half side follows the zoom (2 % of the window's height, at least 2 map units), then
// sorted by their distance to the click and cut to the nearest.
#pragma once

#include <cstdint>
#include <vector>

class CVexmoorView;

struct PickedLine {
    int32_t record = -1;  // line record in its map's .MP1
    uint16_t slot = 0;
    uint16_t leftSide = 0;  // 1: the click lies left of the line (seen from end 1 to end 2)

    bool operator==(const PickedLine& other) const {
        return record == other.record && slot == other.slot;
    }
};

class PickedLines {
  public:
    static constexpr size_t kMaxLines = 20;

    explicit PickedLines(CVexmoorView& view) : view_(view) {}

    // The lines of the open maps under the cursor whose type is drawn at the view's scale;
    // their number.
    int32_t CollectAt(int32_t x, int32_t y);
    // Sorted by distance to the click (whole map units), cut after the nearest ones.
    void SortByDistance(int32_t x, int32_t y);
    // Which side of each line the click lies on.
    void SetSides(int32_t x, int32_t y);
    // The pick and the result of the street (mode 0) and address (modes 3 and 4) tools: 1 when
    // the user chose a line.
    int16_t ChooseStreet(int32_t x, int32_t y, int16_t popup);
    int16_t ChooseAddress(int32_t x, int32_t y, int16_t range, int16_t popup);

    const std::vector<PickedLine>& Lines() const { return lines_; }

  private:
    CVexmoorView& view_;
    std::vector<PickedLine> lines_;
};
