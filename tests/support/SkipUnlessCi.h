#pragma once
#include <cstdlib>
#include <string_view>

#include <gtest/gtest.h>

// A test that needs the machine's GL, SDL video, SDL audio or fonts skips on a developer's
// machine that lacks them, but fails on CI (the CI environment variable set, as CI services
// set it), where every one of them must be there: a skipped test there would hide a broken
// set-up as a pass.
namespace pb::test {
inline bool OnCi() {
  const char* ci = std::getenv("CI");
  return ci && *ci && std::string_view(ci) != "0" && std::string_view(ci) != "false";
}
}  // namespace pb::test

// Use as a statement: PB_SKIP_UNLESS_CI("no GL ES 3 context: " << error);
#define PB_SKIP_UNLESS_CI(message)                                          \
  do {                                                                      \
    if (::pb::test::OnCi()) {                                               \
      FAIL() << "needed on CI (CI is set), so not skipped: " << message;    \
    } else {                                                                \
      GTEST_SKIP() << message;                                              \
    }                                                                       \
  } while (false)
