/*
 * Gives each test a fresh temporary folder named after its suite and test, created in SetUp and
 * removed with all its contents in TearDown.
 */
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace vardelo::test {

// A fresh folder per test, removed afterwards.
class TTempDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Parameterized names contain '/', which would add a directory level, so each is replaced by
    // '_'.
    std::string name = std::string(info->test_suite_name()) + "_" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    m_dir = std::filesystem::temp_directory_path() / ("vardelo_settings_" + name);
    std::filesystem::remove_all(m_dir);
    std::filesystem::create_directories(m_dir);
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }

  std::string PathOf(const std::string& name) const { return (m_dir / name).string(); }

  std::filesystem::path m_dir;
};

}  // namespace vardelo::test
