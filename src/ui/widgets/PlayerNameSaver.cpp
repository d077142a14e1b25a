/*
 * Copies the saved player name into an input field and writes edits back while the screen is
 * shown. Show subscribes OnNameChanged to the field and Hide unsubscribes it, with the subscribed
 * field remembered between the two.
 */
#include "ui/widgets/PlayerNameSaver.h"

#include "core/content/ConfigCacheManager.h"
#include "core/text/TextsSettings.h"
#include "levels/CommonStatisticsManagerData.h"
#include "platform/reflect/TypeBuilder.h"
#include "ui/InputFieldUniversal.h"

namespace qv {

void PlayerNameSaver::Show() {
    if (!_inputField) return;
    // Drops an earlier subscription first, so calling Show twice does not store each edit twice.
    Hide();
    // Kept apart from _inputField so that Hide detaches from the field that was really subscribed,
    // even if the authored reference has changed since.
    _listened = _inputField;
    _inputField->ValueChangedAddListener(InputFieldUniversal::Listener(this, &PlayerNameSaver::OnNameChanged));
    const std::string name = CommonStatisticsManagerData::PlayerName.Value();
    const qv::TextsSettings* texts = ConfigCacheManager::Instance()->TextsSettings();
    // Without the texts config the name cannot be recognised as the default, so it is shown as it
    // is.
    const bool isDefault = texts && name == texts->PlayerDefaultNameTranslate();
    _inputField->SetText(!_hasDefaultName && isDefault ? std::string() : name);
}

void PlayerNameSaver::Hide() {
    if (_listened)
        _listened->ValueChangedRemoveListener(InputFieldUniversal::Listener(this, &PlayerNameSaver::OnNameChanged));
    _listened = nullptr;
}

void PlayerNameSaver::OnNameChanged(const std::string& name) { CommonStatisticsManagerData::PlayerName.SetValue(name); }

const engine::TypeRegistration PlayerNameSaver::reflection =
    engine::TypeBuilder<PlayerNameSaver, engine::Behaviour>()
        .Field("_inputField", &PlayerNameSaver::_inputField)
        .Field("_hasDefaultName", &PlayerNameSaver::_hasDefaultName);

} // namespace qv
