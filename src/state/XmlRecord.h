#pragma once

#include <atomic>
#include <cstring>
#include <optional>
#include <pugixml.hpp>
#include <span>
#include <type_traits>
#include <vector>

#include "platform/base/Log.h"
#include "state/XmlText.h"

// A record's XML form as a table of fields in element order. Writing walks the table; reading
// hands each child element to the field of that name (any order, unknown names skipped), with
// the count of earlier elements of the same name so that repeated elements can fill a list.
template <class Record>
struct XmlField {
    const char* name;
    void (*write)(const Record& record, pugi::xml_node parent, const char* name);
    void (*read)(Record& record, pugi::xml_node element, int occurrence);
};

namespace xmlrecord {

inline void AppendText(pugi::xml_node parent, const char* name, const std::string& text) {
    pugi::xml_node element = parent.append_child(name);
    // An empty text stays an empty element.
    if (!text.empty()) element.append_child(pugi::node_pcdata).set_value(text.c_str());
}

inline std::string_view TextOf(pugi::xml_node element) {
    return element.child_value();
}

template <class Record>
void WriteFields(const Record& record, pugi::xml_node node,
                 std::span<const XmlField<Record>> fields) {
    for (const XmlField<Record>& field : fields) field.write(record, node, field.name);
}

template <class Record>
void ReadFields(Record& record, pugi::xml_node node, std::span<const XmlField<Record>> fields) {
    std::vector<int> seen(fields.size(), 0);
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() != pugi::node_element) continue;
        for (size_t i = 0; i < fields.size(); ++i) {
            if (std::strcmp(fields[i].name, child.name()) != 0) continue;
            fields[i].read(record, child, seen[i]++);
            break;
        }
    }
}

template <class T>
struct MemberOf;
template <class T, class C>
struct MemberOf<T C::*> {
    using Record = C;
    using Value = T;
};

template <class T>
struct IsAtomic : std::false_type {};
template <class T>
struct IsAtomic<std::atomic<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// One element holding a plain, atomic or nullable member; a null member writes no element.
template <auto Member>
XmlField<typename MemberOf<decltype(Member)>::Record> Value(const char* name) {
    using Record = typename MemberOf<decltype(Member)>::Record;
    using T = typename MemberOf<decltype(Member)>::Value;
    return {name,
            [](const Record& record, pugi::xml_node parent, const char* element) {
                const T& member = record.*Member;
                if constexpr (IsAtomic<T>::value) {
                    AppendText(parent, element, xmltext::Format(member.load()));
                } else if constexpr (IsOptional<T>::value) {
                    if (member) AppendText(parent, element, xmltext::Format(*member));
                } else {
                    AppendText(parent, element, xmltext::Format(member));
                }
            },
            [](Record& record, pugi::xml_node node, int) {
                T& member = record.*Member;
                if constexpr (IsAtomic<T>::value || IsOptional<T>::value) {
                    typename T::value_type value{};
                    xmltext::Parse(TextOf(node), node.name(), value);
                    member = value;
                } else {
                    xmltext::Parse(TextOf(node), node.name(), member);
                }
            }};
}

// Whether a stored choice lies in its range; a warning names the element otherwise, and the
// record keeps its default (a theme of 0 would draw every piece as a blank square).
template <class T>
bool InRange(T value, T min, T max, const char* element) {
    if (value >= min && value <= max) return true;
    platform::Log::warning("<" + std::string(element) + "> holds " + xmltext::Format(value) +
                           ", outside " + xmltext::Format(min) + ".." + xmltext::Format(max) +
                           "; keeping the default");
    return false;
}

// One int element whose value must lie in [Min, Max].
template <auto Member, int Min, int Max>
XmlField<typename MemberOf<decltype(Member)>::Record> Ranged(const char* name) {
    using Record = typename MemberOf<decltype(Member)>::Record;
    return {name,
            [](const Record& record, pugi::xml_node parent, const char* element) {
                AppendText(parent, element, xmltext::Format(record.*Member));
            },
            [](Record& record, pugi::xml_node node, int) {
                int value = 0;
                xmltext::Parse(TextOf(node), node.name(), value);
                if (InRange(value, Min, Max, node.name())) record.*Member = value;
            }};
}

// A stored count of games or launches lies in [0, kMaxCount]: one outside is clamped (logged), so
// that counting on from it can never overflow.
constexpr int kMaxCount = 1'000'000'000;
inline int ClampedCount(int value, const char* element) {
    if (value >= 0 && value <= kMaxCount) return value;
    const int clamped = value < 0 ? 0 : kMaxCount;
    platform::Log::warning("<" + std::string(element) + "> holds the count " +
                           xmltext::Format(value) + "; read as " + xmltext::Format(clamped));
    return clamped;
}

// One count element.
template <auto Member>
XmlField<typename MemberOf<decltype(Member)>::Record> Count(const char* name) {
    using Record = typename MemberOf<decltype(Member)>::Record;
    return {name,
            [](const Record& record, pugi::xml_node parent, const char* element) {
                AppendText(parent, element, xmltext::Format(record.*Member));
            },
            [](Record& record, pugi::xml_node node, int) {
                int value = 0;
                xmltext::Parse(TextOf(node), node.name(), value);
                record.*Member = ClampedCount(value, node.name());
            }};
}

// A fixed-size array of counts written flat: one element per entry. Extra elements are ignored.
template <auto Member>
XmlField<typename MemberOf<decltype(Member)>::Record> FlatCounts(const char* name) {
    using Record = typename MemberOf<decltype(Member)>::Record;
    return {name,
            [](const Record& record, pugi::xml_node parent, const char* element) {
                for (const auto& entry : record.*Member)
                    AppendText(parent, element, xmltext::Format(entry));
            },
            [](Record& record, pugi::xml_node node, int occurrence) {
                auto& array = record.*Member;
                if (static_cast<size_t>(occurrence) >= array.size()) return;
                int value = 0;
                xmltext::Parse(TextOf(node), node.name(), value);
                array[occurrence] = ClampedCount(value, node.name());
            }};
}

}  // namespace xmlrecord
