#pragma once
// A sorting layer chosen in the editor, kept by its engine identifier.

#include <string>

namespace qv {

class SortingLayerPicker {
public:
    int id = 0;

    std::string Name() const;
    operator int() const { return id; }
};

} // namespace qv
