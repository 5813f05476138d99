/*
 * Keeps six face counts and judges them with a chi-square sum, computed afresh from the counts on
 * each request.
 */
#include "game/die/DieTally.h"

void DieTally::Add(std::int32_t face) {
  if (face >= 1 && face <= 6) ++counts_[static_cast<std::size_t>(face - 1)];
}

std::int32_t DieTally::Count(std::int32_t face) const {
  return face >= 1 && face <= 6 ? counts_[static_cast<std::size_t>(face - 1)] : 0;
}

std::int32_t DieTally::Total() const {
  std::int32_t total = 0;
  for (std::int32_t c : counts_) total += c;
  return total;
}

double DieTally::ChiSquare() const {
  const double expected = Expected();
  // With no throws the division below would be by zero.
  if (expected <= 0.0) return 0.0;
  double chi = 0.0;
  // Thirty throws expect 5 of each face: counts of 10, 4, 4, 4, 4, 4 give 25/5 + 5 x 1/5 = 6,
  // which looks fair.
  for (std::int32_t c : counts_) chi += (c - expected) * (c - expected) / expected;
  return chi;
}

DieTally::Verdict DieTally::GetVerdict() const {
  if (Total() < kFewestThrows) return Verdict::TooFewThrows;
  const double chi = ChiSquare();
  // A value exactly on a limit falls in the more uneven class.
  if (chi < kFivePercentPoint) return Verdict::LooksFair;
  if (chi < kOneInAThousandPoint) return Verdict::Uneven;
  return Verdict::Suspicious;
}

std::string DieTally::Words(Verdict verdict) {
  switch (verdict) {
    case Verdict::TooFewThrows: return "Too few throws to tell yet: keep playing";
    case Verdict::LooksFair: return "Looks fair: results like these are common for a fair die";
    case Verdict::Uneven: return "A little uneven, but a fair die does this now and then";
    case Verdict::Suspicious: return "Very uneven: a fair die almost never does this";
  }
  return "";
}
