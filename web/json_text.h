// SPDX-License-Identifier: MIT
#pragma once
// Why: the core's doors for the page (core_bindings.cpp and
// real_results_bindings.cpp) answer in JSON, written the same way by both.
#include <string>
#include <string_view>
#include <vector>

// Answers live until the next call: the page copies each at once.
inline const char* Answer(std::string text)
{
    static std::string answer;
    answer = std::move(text);
    return answer.c_str();
}

inline std::string Json(std::string_view text)
{
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                static constexpr char hex[] = "0123456789abcdef";
                out += "\\u00";
                out += hex[(c >> 4) & 0xF];
                out += hex[c & 0xF];
            } else {
                out += c;
            }
        }
    }
    return out + '"';
}

inline std::string JsonList(const std::vector<std::string>& texts)
{
    std::string json = "[";
    for (const std::string& text : texts) json += (&text == texts.data() ? "" : ",") + Json(text);
    return json + "]";
}
