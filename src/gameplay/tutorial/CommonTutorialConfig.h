#pragma once
// One tutorial: its saved identity, the analytics key it reports under, whether it waits for
// open popups, its kind, the artwork template and the layout of its steps.

#include <memory>
#include <string>
#include <vector>

#include "gameplay/tutorial/CommonTutorialTypes.h"
#include "platform/assets/Asset.h"

namespace qv {

class CommonTutorialUiElement;

class CommonTutorialConfig : public engine::ScriptableObject {
public:
    const std::string& Key() const { return _key; }
    // Empty: nothing is reported.
    const std::string& AnalyticsKey() const { return _analyticsKey; }
    bool ShouldAwaitPopupsClose() const { return _shouldAwaitPopupsClose; }
    CommonTutorialType Type() const { return _type; }
    const std::shared_ptr<CommonTutorialUiElement>& Template() const { return _template; }
    // Entry 0 is laid out when the tutorial shows.
    const std::vector<CommonTutorialUiInfo>& UiInfos() const { return _uiInfos; }
    // A working copy with the record defaults.
    const CommonTutorialUiInfo& TempUiInfo() const { return _tempUiInfo; }

    // Content data.
    std::string _key;
    std::string _analyticsKey;
    bool _shouldAwaitPopupsClose = false;
    CommonTutorialType _type = CommonTutorialType::Default;
    std::shared_ptr<CommonTutorialUiElement> _template;
    std::vector<CommonTutorialUiInfo> _uiInfos;

private:
    CommonTutorialUiInfo _tempUiInfo;
};

} // namespace qv
