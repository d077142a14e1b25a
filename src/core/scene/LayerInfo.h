#pragma once
// A layer looked up once by name: its index (-1 when unknown) and its one-layer mask.

#include <string>

namespace qv {

class LayerInfo {
public:
    explicit LayerInfo(std::string name);

    const std::string& Name() const { return _name; }
    int Layer() const { return _layer; }
    int LayerMask() const { return _layerMask; }

private:
    std::string _name;
    int _layer = -1;
    int _layerMask = 0;
};

} // namespace qv
