/*
 * Pins the text that LogUtils sends to the log and the text it builds from collections. Log lines
 * are read back through an engine::LogCapture that is alive during the calls, while the other
 * results are compared directly. The current culture is shared static state, so the test that
 * changes it also puts it back.
 */
#include <gtest/gtest.h>

#include <array>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/text/NumberText.h"
#include "quarrow/LogUtils.h"

using engine::LogLevel;
using Quarrow::LogUtils;

namespace {

enum class Mood { Calm = 0, Angry = 3 };
// Only the type of the unnamed pointer matters, as it selects this overload for Mood. The entries
// supply the names, so the value 3 prints as "Angry".
constexpr auto EnumEntries(Mood*) {
  return std::array{engine::EnumEntry{"Calm", Mood::Calm}, engine::EnumEntry{"Angry", Mood::Angry}};
}

struct Named {
  std::string ToString() const { return "named"; }
};

TEST(LogUtils, ColouredLinesAtTheirLevels) {
  engine::LogCapture capture;
  LogUtils::Log("hello");
  LogUtils::LogWarning("careful", "yellow");
  LogUtils::LogError("boom", "red");
  // Empty arguments are not skipped: the line is still logged with bare tags, which makes four
  // lines in all.
  LogUtils::LogError("", "");
  auto lines = capture.Lines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].level, LogLevel::Info);
  EXPECT_EQ(lines[0].text, "<color=#03A9F4>hello</color>");
  EXPECT_EQ(lines[1].level, LogLevel::Warning);
  EXPECT_EQ(lines[1].text, "<color=yellow>careful</color>");
  EXPECT_EQ(lines[2].level, LogLevel::Error);
  EXPECT_EQ(lines[2].text, "<color=red>boom</color>");
  EXPECT_EQ(lines[3].text, "<color=></color>");
  EXPECT_EQ(LogUtils::defaultColor, "#03A9F4");
}

TEST(LogUtils, TextWithColor) {
  EXPECT_EQ(LogUtils::GetTextWithColor("Coins", "#FFD70080"), "<color=#FFD70080>Coins</color>");
}

TEST(LogUtils, GetStringJoinsElementTexts) {
  const std::vector<int>* absent = nullptr;
  std::vector<int> numbers{1, 2, 3};
  std::vector<int> none;
  // An absent collection gives "null", whereas an empty one gives no text at all.
  EXPECT_EQ(LogUtils::GetString(absent), "null");
  EXPECT_EQ(LogUtils::GetString(&numbers), "1, 2, 3");
  EXPECT_EQ(LogUtils::GetString(&none), "");

  std::list<std::string> words{"a", "b c"};
  EXPECT_EQ(LogUtils::GetString(&words), "a, b c");
  std::vector<const char*> raw{"x", nullptr};
  EXPECT_EQ(LogUtils::GetString(&raw), "x, null");
  std::vector<std::optional<int>> maybe{4, std::nullopt};
  EXPECT_EQ(LogUtils::GetString(&maybe), "4, null");
  // Smart pointers print what they point to, so the first gives -7 rather than an address.
  std::vector<std::shared_ptr<int>> shared{std::make_shared<int>(-7), nullptr};
  EXPECT_EQ(LogUtils::GetString(&shared), "-7, null");
  std::vector<float> floats{1.5f, 0.1f};
  EXPECT_EQ(LogUtils::GetString(&floats), "1.5, 0.1");
  std::vector<bool> flags{true, false};
  EXPECT_EQ(LogUtils::GetString(&flags), "True, False");
  std::vector<Mood> moods{Mood::Angry, Mood::Calm};
  EXPECT_EQ(LogUtils::GetString(&moods), "Angry, Calm");
  std::vector<Named> named(2);
  EXPECT_EQ(LogUtils::GetString(&named), "named, named");

  // The first string is the decimal separator. The joiner between elements stays a comma and a
  // space, so 1.5 and 0.1 become "1,5, 0,1".
  engine::Culture::SetCurrent({",", ".", "-"});
  EXPECT_EQ(LogUtils::GetString(&floats), "1,5, 0,1");
  engine::Culture::Reset();
}

TEST(LogUtils, DrawPolyLineWritesNothing) {
  engine::LogCapture capture;
  std::vector<engine::Vector3> points{{0, 0, 0}, {1, 1, 1}};
  LogUtils::DrawPolyLine(points, engine::Color::red(), 1.f);
  EXPECT_TRUE(capture.Lines().empty());
}

}  // namespace
