#pragma once
#include <filesystem>
#include <string>

#include <stdlib.h>

namespace pb::test {

// A fresh empty folder under /tmp, removed with everything in it (even what was made
// read-only) when the test is done.
struct TempDir {
  std::filesystem::path path;
  explicit TempDir(const std::string& prefix = "pb-test") {
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    path = mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(path, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
};

}  // namespace pb::test
