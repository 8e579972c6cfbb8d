/*
 * Scans the text once from left to right, copying plain characters and swapping numbered
 * placeholders for arguments, and gives up at the first malformed brace.
 */
#include "Language/CompositeFormat.h"

#include <cctype>

std::optional<std::string> FormatComposite(std::string_view format,
                                           const std::vector<std::string>& args) {
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 >= format.size() || format[i + 1] != '}') return std::nullopt;
            out += '}';
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        size_t index = 0;
        size_t j = i + 1;
        for (; j < format.size() && std::isdigit(static_cast<unsigned char>(format[j])); ++j) {
            index = index * 10 + static_cast<size_t>(format[j] - '0');
            // Gives up while the number is still small, so a long run of digits cannot overflow
            // index; a value equal to args.size() is caught below.
            if (index > args.size()) return std::nullopt;
        }
        // Only digits may stand between the braces, so "{}", "{0:N2}" and an unclosed "{1" all
        // fail here.
        if (j == i + 1 || j >= format.size() || format[j] != '}' || index >= args.size())
            return std::nullopt;
        out += args[index];
        i = j;
    }
    return out;
}
