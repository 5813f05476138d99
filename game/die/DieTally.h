#pragma once
#include <array>
#include <cstdint>
#include <string>

// The faces this game's die has shown, and what a player may fairly conclude from them. The
// die reader adds every face it reads; the fairness panel shows the counts and the verdict.
class DieTally {
 public:
  // How the counts compare with a fair die's, from the chi-square statistic of the six counts
  // against an even share (five degrees of freedom).
  enum class Verdict {
    TooFewThrows,  // fewer than kFewestThrows: any shape of the bars is normal
    LooksFair,     // below the 5% point (11.07): most fair dice look like this
    Uneven,        // from the 5% to the 0.1% point (20.52): a fair die does this now and then
    Suspicious,    // at or above the 0.1% point: a fair die almost never does this
  };
  // Below this many throws a face is expected fewer than five times, too few for the statistic.
  static constexpr std::int32_t kFewestThrows = 30;
  static constexpr double kFivePercentPoint = 11.07;
  static constexpr double kOneInAThousandPoint = 20.52;

  // Faces outside 1..6 are ignored.
  void Add(std::int32_t face);
  void Clear() { counts_ = {}; }

  std::int32_t Count(std::int32_t face) const;
  std::int32_t Total() const;
  double Expected() const { return Total() / 6.0; }
  double ChiSquare() const;
  Verdict GetVerdict() const;
  // The verdict in one line of plain words, as the panel shows it.
  static std::string Words(Verdict verdict);

 private:
  std::array<std::int32_t, 6> counts_{};
};
