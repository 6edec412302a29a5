// SPDX-License-Identifier: MIT
#pragma once
// Why: the page alone has a link that carries its card and ticket in the
// address; what it says of the link is written here once, for the page's rules.
#include <string_view>

inline constexpr std::string_view LinkCaption = "Bu kart ve kupon için bağlantı";
inline constexpr std::string_view LinkNote =
    "Bağlantı kartı ve kuponu adresin kendisinde taşır: hiçbir yere gönderilmez, açıldığı cihazda okunur.";
inline constexpr std::string_view CopyLinkCommand = "Bağlantıyı kopyala";
inline constexpr std::string_view LinkCopiedNotice = "Bağlantı panoya kopyalandı.";
inline constexpr std::string_view LinkAsk = "Bu bağlantı başka bir kart ve kupon getiriyor. Sayfadakilerin yerine açılsın mı?";
inline constexpr std::string_view OpenLinkCommand = "Bağlantıdakini aç";
inline constexpr std::string_view KeepPageCommand = "Sayfadakini koru";
inline constexpr std::string_view LinkOpenedNotice = "Bağlantıdaki kart ve kupon açıldı.";
inline constexpr std::string_view LinkKeptNotice = "Sayfadakiler korundu; bağlantı açılmadı.";
// A link refused: why, then that nothing changed.
inline constexpr std::string_view LinkUnreadable = "Bağlantı okunamadı: bozuk ya da eksik kopyalanmış.";
inline constexpr std::string_view LinkTooLong = "Bağlantı okunamadı: bir kart ve kupon için fazla uzun.";
inline constexpr std::string_view LinkOtherVersion = "Bağlantı okunamadı: bu sayfanın başka bir sürümünden.";
inline constexpr std::string_view LinkInvalid = "Bağlantı okunamadı: içindeki bilgiler geçersiz ya da aralık dışında.";
inline constexpr std::string_view NothingChanged = "Sayfadakiler değişmedi.";
