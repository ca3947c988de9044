// What is shown at a given window width: street/line, point and area types, highway signs, and
// whether their labels would be legible. Variable-size symbols and labels shrink in proportion
// once the window is wider than their show range; fixed-size ones disappear.
#pragma once

#include <cstdint>
#include <span>

#include "styles/label_style_tables.h"

class ScaleVisibility {
  public:
    enum Category : int16_t {
        kLineType = 0,
        kPointType = 1,
        kAreaType = 2,
        kHighwaySign = 4,
    };

    // The sizes of every point symbol and of the point, street and area labels at a window
    // `width` map units wide: the style's size; trunc(range / width x size) for a variable-size
    // style whose show range is below the width; 0 for a fixed-size one.
    ScaleVisibility(const LabelStyleTables& styles, int32_t width);

    // 1 when item `index` of `category` is shown at this width; with `legible` 1, when its label
    // would be legible too. An index outside its table gives 0; an unknown category gives 1.
    [[nodiscard]] int16_t IsShown(int16_t category, int32_t index, int16_t legible) const;

    [[nodiscard]] int16_t PointSymbolSize(int i) const { return pointSymbolSize_[i]; }
    [[nodiscard]] int16_t PointLabelSize(int i) const { return pointLabelSize_[i]; }
    [[nodiscard]] int16_t StreetLabelSize(int i) const { return streetLabelSize_[i]; }
    [[nodiscard]] int16_t AreaLabelSize(int i) const { return areaLabelSize_[i]; }
    [[nodiscard]] int32_t Width() const { return width_; }

  private:
    const LabelStyleTables& styles_;
    int16_t pointSymbolSize_[kPointTypeCount]{};
    int16_t pointLabelSize_[kPointTypeCount]{};
    int16_t streetLabelSize_[kStreetTypeCount]{};
    int16_t areaLabelSize_[kAreaTypeCount]{};
    int32_t width_ = 0;
};
