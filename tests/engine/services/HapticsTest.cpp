/*
 * Triggers each kind of vibration and checks the static counters and the log line every call
 * writes.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/services/Haptics.h"

namespace {

using engine::Haptics;

TEST(Haptics, EachKindIsCountedAndLogged) {
  Haptics::Reset();
  engine::LogCapture logs;
  Haptics::Vibrate();
  Haptics::Vibrate();
  Haptics::VibrateMedium();
  Haptics::VibrateLight();
  EXPECT_EQ(Haptics::count(Haptics::Kind::Vibrate), 2);
  EXPECT_EQ(Haptics::count(Haptics::Kind::Medium), 1);
  EXPECT_EQ(Haptics::count(Haptics::Kind::Light), 1);
  EXPECT_EQ(Haptics::total(), 4);
  auto lines = logs.Lines();
  ASSERT_EQ(lines.size(), 4u);
  // Lines follow the order of the calls, so index 2 is the medium one after two plain vibrations.
  EXPECT_NE(lines[2].text.find("medium"), std::string::npos);
  Haptics::Reset();
  EXPECT_EQ(Haptics::total(), 0);
}

}  // namespace
