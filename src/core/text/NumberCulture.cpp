/*
 * Keeps two function-local cultures, a constant English one and a replaceable current one;
 * SetCurrent assigns in place, so references already taken from Current() see the new symbols.
 */
#include "core/text/NumberCulture.h"

namespace qv {

const NumberCulture& NumberCulture::English() {
    static const NumberCulture culture;
    return culture;
}

namespace {
NumberCulture& CurrentCultureStorage() {
    static NumberCulture culture;
    return culture;
}
} // namespace

const NumberCulture& NumberCulture::Current() {
    return CurrentCultureStorage();
}
void NumberCulture::SetCurrent(const NumberCulture& culture) {
    CurrentCultureStorage() = culture;
}

} // namespace qv
