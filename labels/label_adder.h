// A label placed by hand at a map position is made through the Label Editor, a dialog of the
// map program's windows: the map program installs the way labels are added here at its start,
// and LabelFile::AddLabelAt runs it. Without one, AddLabelAt stores nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

class LabelFile;

// Makes a label with `text` and a symbol at (x, y), lets the user edit it and appends it to
// `file` when accepted. 1 when a label was stored.
using LabelAdder =
    std::function<int16_t(LabelFile& file, int32_t x, int32_t y, std::string_view text)>;

// Installs the adder (an empty function removes it).
void SetLabelAdder(LabelAdder adder);
