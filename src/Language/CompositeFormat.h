#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Fills "{0}", "{1}", ... with the arguments; "{{" and "}}" stand for single braces. nullopt when
// the text is malformed or names an argument that is not there.
std::optional<std::string> FormatComposite(std::string_view format,
                                           const std::vector<std::string>& args);
