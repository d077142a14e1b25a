#pragma once
// What a balance event carries: the new balance and the balance reported at the previous event.

namespace qv {

struct CurrencyUpdateData {
    double newBalance = 0;
    double oldBalance = 0;
};

} // namespace qv
