#pragma once
// Screen directions of a steering input, one per axis.

namespace qv {

enum class Direction { None = 0, Right = 1, Left = 2, Up = 3, Down = 4 };
enum class Axis { X = 0, Y = 1 };

struct DirectionInfo {
    Direction VerticalDirection = Direction::None;
    Direction HorizontalDirection = Direction::None;

    bool IsEmpty() const { return VerticalDirection == Direction::None && HorizontalDirection == Direction::None; }
    void SetEmpty() { VerticalDirection = HorizontalDirection = Direction::None; }
    // Left becomes Right; anything else becomes Left.
    void InvertHorizontalDirection() {
        HorizontalDirection = HorizontalDirection == Direction::Left ? Direction::Right : Direction::Left;
    }
    // Down becomes Up; anything else becomes Down.
    void InvertVerticalDirection() {
        VerticalDirection = VerticalDirection == Direction::Down ? Direction::Up : Direction::Down;
    }
};

class InputUtils {
public:
    // None for a value that is about zero; X: Right above zero, else Left; Y: Up or Down.
    static Direction GetDirection(Axis axis, float value);
    // The directions of a horizontal and a vertical axis value.
    static DirectionInfo GetDirection(float horizontal, float vertical) {
        DirectionInfo info;
        info.VerticalDirection = GetDirection(Axis::Y, vertical);
        info.HorizontalDirection = GetDirection(Axis::X, horizontal);
        return info;
    }
    // The engine's tolerant zero: |v| < max(0.000001 |v|, 8 x the smallest positive float).
    static bool IsAboutZero(float value);
};

} // namespace qv
