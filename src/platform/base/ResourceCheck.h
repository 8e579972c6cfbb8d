#pragma once

namespace platform {

// Whether the resources folder is there. The first time it is not, says once and clearly which
// folder is missing; the loaders then keep quiet about each picture, sound and text in it.
bool checkResourceRoot();

}  // namespace platform
