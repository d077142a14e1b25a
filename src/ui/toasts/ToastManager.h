#pragma once
// Short notices telling the player why something did not happen: no rewarded video, no
// network, not enough main currency. A record is offered to the configured toast kinds in
// order until one shows it; a record nobody takes is dropped. Start-up creates it after the
// main currency and before the screens manager.
//
//   ToastManager::Instance()->ShowNoNetwork();

#include <memory>
#include <vector>

#include "core/singletons/Singleton.h"

namespace qv {

class ToastConfig;
class ToastInfoBase;
class ToastManagerImplementationBase;

class ToastManager : public Singleton<ToastManager> {
public:
    void Initialize() override;

    void ShowToast(const std::shared_ptr<ToastInfoBase>& info);
    void ShowNoVideo();
    void ShowNoNetwork();
    void ShowNoMainCurrency();

    const std::vector<std::shared_ptr<ToastManagerImplementationBase>>& Implementations() const { return _implementations; }

private:
    std::shared_ptr<ToastConfig> _container;
    std::vector<std::shared_ptr<ToastManagerImplementationBase>> _implementations;
};

} // namespace qv
