// The base of the trigger shapes that Physics2D tests against each other.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Physics2D;

// A collider takes part in contacts while it is enabled on an active object that is not being
// destroyed, from its first Start on (an object made during a frame joins on the next one, as
// it does for Update). Its object's layer decides what it is tested against.
class Collider2D : public Component {
  public:
    enum class Shape { Circle, Box };

    Vector2 offset;          // centre in the object's local space, scaled and rotated with it
    bool wantsStay = false;  // its pairs also report OnTriggerStay2D on every frame they overlap

    Shape shape() const { return shape_; }
    // Whether the physics currently holds this collider (enabled on an active object).
    bool isRegistered() const { return serial_ != 0; }
    // The registration serial: the order contacts and queries are reported in; 0 while out.
    uint32_t serial() const { return serial_; }

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    // Its own events go to the other components of its object; Physics2D passes it over.
    void OnTriggerEnter2D(Collider2D&) final {}
    void OnTriggerStay2D(Collider2D&) final {}

  protected:
    explicit Collider2D(Shape s) : shape_(s) {}

  private:
    friend class Physics2D;

    Shape shape_;
    uint32_t serial_ = 0;  // a new one each time it joins, so a re-joined pair is a new pair
    uint32_t index_ = 0;   // its place in Physics2D's list while registered
    bool ready_ = false;   // Start has run
};

}  // namespace engine
