/*
 * Reads a breakpoint curve by scanning for the first segment that ends at or after t.
 */
#include "tools/soundgen/Envelope.h"

namespace soundgen {

double Envelope::at(double t) const {
    if (points_.empty()) return 0.0;
    if (t <= points_.front().time) return points_.front().value;
    for (size_t i = 1; i < points_.size(); ++i) {
        const Point& a = points_[i - 1];
        const Point& b = points_[i];
        // The points before b have already failed this test, so t lies after a.time.
        if (t <= b.time) {
            double span = b.time - a.time;
            return span <= 0.0 ? b.value : a.value + (b.value - a.value) * (t - a.time) / span;
        }
    }
    return points_.back().value;
}

}  // namespace soundgen
