#pragma once
// A rectangle by origin and size whose edges can be moved one at a time.
namespace document::Embroidery {

struct RectF {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;

    float left() const { return X; }
    float top() const { return Y; }
    float right() const { return X + Width; }
    float bottom() const { return Y + Height; }

    // Moving the left or top edge keeps the opposite edge where it was.
    void setLeft(float value) {
        Width = right() - value;
        X = value;
    }
    void setTop(float value) {
        Height = bottom() - value;
        Y = value;
    }
    void setRight(float value) { Width = value - X; }
    void setBottom(float value) { Height = value - Y; }

    friend bool operator==(const RectF&, const RectF&) = default;
};

} // namespace document::Embroidery
