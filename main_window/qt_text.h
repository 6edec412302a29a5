// SPDX-License-Identifier: MIT
#pragma once
// Why: the shared rules speak UTF-8 and UTF-16 in standard strings, the
// window in QString; these views cross without copying where they can.
#include <QString>

#include <string_view>

inline QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

inline std::u16string_view Utf16View(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}
