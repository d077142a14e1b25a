#pragma once
// The configuration of one settings entry: its behaviour, chosen in the editor. Elements that
// share a configuration share its behaviour object.

#include <memory>

#include "platform/assets/Asset.h"
#include "ui/settings/CommonSettingsExtBase.h"

namespace qv {

class CommonSettingsElementConfig : public engine::ScriptableObject {
public:
    CommonSettingsExtBase* Ext() const { return _ext.get(); }
    void SetExt(std::shared_ptr<CommonSettingsExtBase> ext) { _ext = std::move(ext); }

    // Editor data.
    std::shared_ptr<CommonSettingsExtBase> _ext;
};

} // namespace qv
