#pragma once
// A service that was made and still exists, or null: never makes one. A scene-component service
// reads as made but empty once its object is destroyed (at shutdown, between tests).

namespace qv {

template <typename T> T* ExistingService() { return T::HasInstance() ? T::Instance() : nullptr; }

} // namespace qv
