// SPDX-License-Identifier: MIT
#pragma once
// Why: the window and the page say the same about the real results the
// estimate learns from, and about adding the official result files.
#include <string>
#include <string_view>

inline constexpr std::string_view RealResultsTitle = "Gerçek sonuçlar";
inline constexpr std::string_view RealResultsIntro =
    "Gerçek ödemelere göre tahmin, resmî günlük yarış sonuçlarından öğrenir. Bir günün sonuç dosyasını (GunlukYarisSonuclari) açın "
    "ya da içeriğini yapıştırın: havuzları hemen öğrenmeye katılır.";
inline constexpr std::string_view DropHint = "Dosyayı sayfanın üzerine bırakmak da olur.";
inline constexpr std::string_view OpenResultFile = "Sonuç dosyası aç…";
inline constexpr std::string_view ResultFileFilter = "Sonuç dosyaları";
inline constexpr std::string_view PastedCaption = "Yapıştırılan sonuç dosyası";
inline constexpr std::string_view AddPastedCaption = "Yapıştırılanı ekle";
inline constexpr std::string_view PastedSource = "yapıştırılan";
inline constexpr std::string_view AddedCaption = "Eklenen sonuçlar";
inline constexpr std::string_view NothingAdded = "Henüz sonuç eklenmedi.";
inline constexpr std::string_view RemoveChosen = "Seçileni kaldır";
inline constexpr std::string_view RemoveOne = "Kaldır";
inline constexpr std::string_view PicturePoolCaption = "Havuz";
// The drawing's own name beside its table's (both carry the picture's title): "…, çizim".
inline constexpr std::string_view PictureDrawingWord = "çizim";
// Storage refused (a private mode, a full disk): what was added lasts only until the page or program closes.
inline constexpr std::string_view NotKept = "Eklenenler kaydedilemedi: kapatınca unutulacak.";

// "Adana 20.12.2025: 7 havuz eklendi. kaldırıldı." is no sentence: the summary's last stop gives way.
inline std::string RemovedLine(std::string_view summary)
{
    if (!summary.empty() && summary.back() == '.') summary.remove_suffix(1);
    return std::string(summary) + " kaldırıldı.";
}
