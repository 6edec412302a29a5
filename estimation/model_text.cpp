// SPDX-License-Identifier: MIT
// A learned model written as text and read back: one line per pool; its two
// doubles as the integers of their bits, exact and the same in every locale.
#include "payout_model.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// ModelText writes a heading line with the model's day, then a line for each entry of AllBetTypes,
// and ReadModelText takes the same layout apart field by field through Next and NextDouble. The
// two must change together, since fields are known only by their position. Reading is all or
// nothing: a line or field that does not fit gives nullopt, not a partly filled model.
constexpr std::string_view Heading = "altili-model 1";

// (std::memcpy, not std::bit_cast: the page's compiler library has none yet.)
std::string Exact(double value)
{
    // The bits travel as a decimal integer, so 1.0 is written as 4607182418800017408 and no
    // rounding or decimal point is involved.
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return std::to_string(bits);
}

bool NextDouble(std::string_view& line, double& value);

template <typename T>
bool Next(std::string_view& line, T& value)
{
    while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
    // Without a further space, find gives npos and the field runs to the end of the line.
    const std::size_t end = std::min(line.find(' '), line.size());
    const auto [ptr, error] = std::from_chars(line.data(), line.data() + end, value);
    // The number must fill the whole field, so "12x" fails, as does an empty field.
    if (error != std::errc() || ptr != line.data() + end) return false;
    line.remove_prefix(end);
    return true;
}

bool NextDouble(std::string_view& line, double& value)
{
    std::uint64_t bits = 0;
    if (!Next(line, bits)) return false;
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

}  // namespace

std::string ModelText(const TPayoutModel& model)
{
    std::string text = std::string(Heading) + " " + std::to_string(model.Day) + "\n";
    for (TBetType t : AllBetTypes) {
        const auto& fit = model.Fits[t];
        text += std::to_string(static_cast<int>(t));
        // A pool without a fit still gets its line, holding just its number, because the reader
        // counts lines.
        if (fit)
            text += " " + std::to_string(fit->Pooled ? 1 : 0) + " " + std::to_string(fit->Basis) + " " + std::to_string(fit->FromDay) +
                    " " + std::to_string(fit->ToDay) + " " + std::to_string(fit->Constant) + " " + std::to_string(fit->Exponent) + " " +
                    std::to_string(fit->Spread) + " " + Exact(fit->Slope) + " " + Exact(fit->Sigma);
        text += "\n";
    }
    return text;
}

std::optional<TPayoutModel> ReadModelText(std::string_view text)
{
    TPayoutModel model;
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        lines.push_back(text.substr(0, end));
        // The last line may lack its newline; min keeps the cut inside the text.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    if (lines.size() != AllBetTypes.size() + 1 || !lines[0].starts_with(Heading)) return std::nullopt;
    std::string_view first = lines[0].substr(Heading.size());
    if (!Next(first, model.Day) || !first.empty()) return std::nullopt;
    for (TBetType t : AllBetTypes) {
        // Lines are found by the enum's value, so AllBetTypes must list the pools in value order
        // from 0.
        std::string_view line = lines[static_cast<std::size_t>(t) + 1];
        int pool = -1;
        if (!Next(line, pool) || pool != static_cast<int>(t)) return std::nullopt;
        if (line.empty()) continue;
        TPoolFit fit;
        fit.Pool = t;
        int pooled = 0;
        // The || chain reads left to right in ModelText's order. Leftover text, even a trailing
        // space, is refused, and isfinite is needed because arbitrary bits can spell a NaN or an
        // infinity.
        if (!Next(line, pooled) || !Next(line, fit.Basis) || !Next(line, fit.FromDay) || !Next(line, fit.ToDay) ||
            !Next(line, fit.Constant) || !Next(line, fit.Exponent) || !Next(line, fit.Spread) || !NextDouble(line, fit.Slope) ||
            !NextDouble(line, fit.Sigma) || !line.empty() || (pooled != 0 && pooled != 1) || fit.Basis < 0 || fit.Spread < 0 ||
            !std::isfinite(fit.Slope) || !std::isfinite(fit.Sigma))
            return std::nullopt;
        fit.Pooled = pooled == 1;
        model.Fits[t] = fit;
    }
    return model;
}
