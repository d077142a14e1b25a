#pragma once
// Editor aids that the built game keeps only in their harmless form.

#include <string>

namespace engine {
class Object;
}

namespace qv {

class EditorUtils {
public:
    // The folder above the data folder's last part, computed once.
    static const std::string& ProjectName();
    // Nothing to mark without an editor.
    static void SetAssetDirty(engine::Object*) {}
};

} // namespace qv
