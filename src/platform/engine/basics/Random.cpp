/*
 * Two kinds of generator: one shared engine behind the static Random functions, and a separate
 * engine inside each SystemRandom. Shared draws advance one sequence, so adding or removing a draw
 * changes the results that follow it. InitState restarts that sequence.
 */
#include "platform/engine/basics/Random.h"

namespace engine {

namespace {
std::mt19937& Shared() {
    // The fixed seed makes a run that never calls InitState repeat the same draws.
    static std::mt19937 engine(0x5eed1234u);
    return engine;
}
} // namespace

void Random::InitState(std::uint32_t seed) { Shared().seed(seed); }

int Random::Range(int min, int max) {
    if (max <= min) return min;
    std::uniform_int_distribution<long long> d(min, static_cast<long long>(max) - 1);
    return static_cast<int>(d(Shared()));
}

float Random::value() {
    // Divide by the largest draw so that both 0 and 1 can come out.
    const std::uint32_t raw = Shared()();
    return static_cast<float>(static_cast<double>(raw) / static_cast<double>(std::mt19937::max()));
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

Vector3 Random::insideUnitSphere() {
    for (;;) {
        const Vector3 p(Range(-1.f, 1.f), Range(-1.f, 1.f), Range(-1.f, 1.f));
        // Points of the cube outside the sphere are thrown away, which keeps the rest uniform; the
        // number of draws used therefore varies.
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        const Vector2 p(Range(-1.f, 1.f), Range(-1.f, 1.f));
        if (glm::dot(p, p) <= 1.f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        const Vector3 p = insideUnitSphere();
        const float len = glm::length(p);
        // Very short vectors are redrawn because their direction would be imprecise.
        if (len > 1e-4f) return p / len;
    }
}

Quaternion Random::rotation() {
    return math::Euler(Range(0.f, 360.f), Range(0.f, 360.f), Range(0.f, 360.f));
}

// Takes one draw from the shared sequence, so InitState also determines this seed.
SystemRandom::SystemRandom() : _engine(Shared()()) {}
SystemRandom::SystemRandom(std::uint32_t seed) : _engine(seed) {}

double SystemRandom::NextDouble() { return std::uniform_real_distribution<double>(0.0, 1.0)(_engine); }

int SystemRandom::Next(int min, int max) {
    if (max <= min) return min;
    return static_cast<int>(std::uniform_int_distribution<long long>(min, static_cast<long long>(max) - 1)(_engine));
}

} // namespace engine
