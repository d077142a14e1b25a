#include "economy/prices/GroupSpendImplementation.h"

#include "economy/prices/SpendSettingsBase.h"

namespace qv {

namespace {

// One payment of a group: the parts still to pay, in order, and the currencies it took.
struct GroupPayment : std::enable_shared_from_this<GroupPayment> {
    std::vector<std::shared_ptr<SpendSettingsBase>> order;
    std::vector<ICurrencyHandler*> paidCurrencies;
    std::function<void(bool)> callback;
    double value = 0;
    std::size_t next = 0;
    bool answered = false;

    void PayNext() {
        if (next == order.size()) {
            Answer(true);
            return;
        }
        std::shared_ptr<SpendSettingsBase> part = order[next++];
        auto self = shared_from_this();
        // A payer that answers twice is heard once.
        auto heard = std::make_shared<bool>(false);
        part->TrySpendValue(
            [self, part, heard](bool isSuccess) {
                if (*heard) return;
                *heard = true;
                if (!isSuccess) {
                    self->Answer(false);
                    return;
                }
                if (auto* currency = dynamic_cast<ICurrencyHandler*>(part->Implementation()))
                    self->paidCurrencies.push_back(currency);
                self->PayNext();
            },
            value);
    }

    void Answer(bool isSuccess) {
        if (answered) return;
        answered = true;
        // Coins taken before a later part failed go back; a watched video cannot.
        if (!isSuccess)
            for (ICurrencyHandler* currency : paidCurrencies) currency->AddResource(value);
        if (callback) callback(isSuccess);
    }
};

bool IsCurrencyPart(const std::shared_ptr<SpendSettingsBase>& part) {
    return dynamic_cast<ICurrencyHandler*>(part->Implementation()) != nullptr;
}

} // namespace

GroupSpendImplementation::GroupSpendImplementation(std::vector<std::shared_ptr<SpendSettingsBase>> settings)
    : _settings(std::move(settings)) {}

std::shared_ptr<GroupSpendImplementation> GroupSpendImplementation::Create(std::vector<std::shared_ptr<SpendSettingsBase>> settings) {
    auto group = std::make_shared<GroupSpendImplementation>(std::move(settings));
    std::weak_ptr<GroupSpendImplementation> weak = group;
    // The payers are the process's services and outlive the group: a group that is gone hears
    // nothing more.
    for (const auto& part : group->_settings)
        if (ISpendImplementation* payer = part ? part->Implementation() : nullptr)
            payer->OnSpendImplRefresh.Subscribe([weak] {
                if (auto alive = weak.lock()) alive->OnSpendImplRefresh.Invoke();
            });
    return group;
}

bool GroupSpendImplementation::CanSpendValue(double value) const {
    bool canSpend = true;
    // Every part is asked, also after one has said no.
    for (const auto& part : _settings)
        if (!part || !part->CanSpendValue(value)) canSpend = false;
    return canSpend;
}

void GroupSpendImplementation::TrySpendValue(std::function<void(bool)> callback, double value) {
    if (!CanSpendValue(value)) {
        if (callback) callback(false);
        return;
    }
    auto payment = std::make_shared<GroupPayment>();
    payment->callback = std::move(callback);
    payment->value = value;
    for (const auto& part : _settings)
        if (!IsCurrencyPart(part)) payment->order.push_back(part);
    for (const auto& part : _settings)
        if (IsCurrencyPart(part)) payment->order.push_back(part);
    payment->PayNext();
}

} // namespace qv
