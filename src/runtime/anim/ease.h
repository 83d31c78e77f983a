#pragma once
// Easing curves for tweens: the shape of the motion (transition) and which end it eases.

namespace rt {

enum class Transition { linear, sine, quad, cubic, back, elastic, bounce };
enum class EaseType { in, out, in_out };

// Maps progress `t` in [0, 1] to eased progress: exactly 0 at t <= 0 and exactly 1 at t >= 1.
// Back and elastic overshoot in between.
double ease(Transition transition, EaseType type, double t);

}  // namespace rt
