#pragma once

namespace platform {
class ScrollView;
class Node;
}  // namespace platform

struct UIExtensions {
    // Scrolls vertically so that the target's centre meets the view's centre, as far as the
    // content reaches.
    static void ScrollToCeneter(platform::ScrollView& scroll, const platform::Node& target);
};
