/*
 * Exercises file access, the choice and setup of the data folder, resource loading and the device
 * id against the real file system. Each fixture test works in its world's own data folder, so
 * counting directory entries there reveals stray temporary files. Disk failures are played with a
 * lowered file-size limit, which belongs to the whole process and must be put back before other
 * writes. Missing or unreadable content shows up as an empty optional, a false result or a fixed
 * fallback text.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <csignal>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/io/DataFolder.h"
#include "engine/io/File.h"
#include "engine/io/Resources.h"
#include "engine/io/SystemInfo.h"
#include "support/TestWorld.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Returns the permission bits without the file type. A path that cannot be read gives 0, which
// matches none of the expected modes, so a missing file fails the check.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return 0;
  return st.st_mode & 0777;
}
struct Config {
  // Differs from the text in the test's JSON, so a load that left the default in place would be
  // noticed.
  std::string appToken = "placeholder";
  bool freeAds = false;
  static constexpr auto Members() {
    // Pairs each JSON key with the member it fills; Resources::Load reads a Config through this
    // list.
    return std::tuple{Field("appToken", &Config::appToken), Field("freeAds", &Config::freeAds)};
  }
};
}  // namespace

using FileTest = testing_support::WorldTest;

TEST_F(FileTest, WholeFileRoundTripWithBinaryBytes) {
  std::string path = world.dataDir() + "/D0123456789ABCDE";
  EXPECT_FALSE(File::Exists(path));
  EXPECT_FALSE(File::ReadAllBytes(path));
  EXPECT_FALSE(File::GetLastWriteTimeUtcMillis(path));
  // The length is given because the text holds a NUL, which would otherwise end it after 3 bytes.
  // The leading byte order mark must come back untouched.
  std::string bytes("\xEF\xBB\xBF\0\x01\xFFtail", 10);
  ASSERT_TRUE(File::WriteAllBytes(path, bytes));
  EXPECT_TRUE(File::Exists(path));
  EXPECT_EQ(File::ReadAllBytes(path), bytes);
  EXPECT_EQ(ModeOf(path), 0600u);
  ASSERT_TRUE(File::WriteAllText(path, ""));
  // An empty file reads as an empty string, unlike a missing one, which gives no value.
  EXPECT_EQ(File::ReadAllText(path), "");
  EXPECT_FALSE(File::Exists(world.dataDir()));  // a folder is not a file
}

TEST_F(FileTest, ReplaceIsAtomicAndLeavesNoTemporaryFiles) {
  std::string path = world.dataDir() + "/sequence";
  ASSERT_TRUE(File::WriteAllBytes(path, "old"));
  // Keep the old file open: a rename replaces the name, the reader keeps the old content.
  std::ifstream reader(path);
  ASSERT_TRUE(File::WriteAllBytes(path, std::string(100000, 'n')));
  std::string seen;
  // The first read happens after the replacement, so writing into the old file in place would show
  // up here as a run of n.
  reader >> seen;
  EXPECT_EQ(seen, "old");
  EXPECT_EQ(File::ReadAllBytes(path)->size(), 100000u);
  size_t entries = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator(world.dataDir())) ++entries;
  EXPECT_EQ(entries, 1u);
}

TEST_F(FileTest, FailedWriteKeepsTheOldFile) {
  std::string path = world.dataDir() + "/data";
  ASSERT_TRUE(File::WriteAllBytes(path, "old"));
  // A file-size limit makes the write fail half way, even for root.
  struct rlimit saved {};
  getrlimit(RLIMIT_FSIZE, &saved);
  // By default SIGXFSZ ends the process; when it is ignored, the write past the limit returns an
  // error instead.
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  struct rlimit small = saved;
  // Lowering just the soft limit lets the process raise it again without extra rights.
  small.rlim_cur = 16;
  setrlimit(RLIMIT_FSIZE, &small);
  LogCapture log;
  bool wrote = File::WriteAllBytes(path, std::string(1000, 'n'));
  // The limit goes back before the checks, since they may write output of their own.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(wrote);
  EXPECT_EQ(File::ReadAllBytes(path), "old");
  EXPECT_TRUE(log.Contains("cannot write", LogLevel::Warning));
  size_t entries = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator(world.dataDir())) ++entries;
  EXPECT_EQ(entries, 1u);  // the temporary file is gone
}

TEST_F(FileTest, LastWriteTimeFollowsTheFile) {
  std::string path = world.dataDir() + "/f";
  ASSERT_TRUE(File::WriteAllBytes(path, "x"));
  // The first entry is the access time, the second the modification time. 1767225600 s and
  // 250000000 ns make 1767225600250 ms.
  struct timespec times[2] = {{1767225600, 0}, {1767225600, 250000000}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  EXPECT_EQ(File::GetLastWriteTimeUtcMillis(path), 1767225600250);
}

TEST(DataFolderTest, ResolutionRules) {
  struct Case {
    std::string option;
    const char* xdg;
    const char* home;
    std::string expected;
  };
  // An explicit option wins and is used as it stands, without the "/petheist" ending. An XDG path
  // counts if it is absolute; a relative, empty or unset one falls back to the home folder, and
  // with no home either the result is empty.
  const Case cases[] = {
      {"", "/x/data", "/home/u", "/x/data/petheist"},
      {"", "relative/data", "/home/u", "/home/u/.local/share/petheist"},
      {"", "", "/home/u", "/home/u/.local/share/petheist"},
      {"", nullptr, "/home/u", "/home/u/.local/share/petheist"},
      {"/given", "/x/data", "/home/u", "/given"},
      {"", nullptr, nullptr, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DataFolder::Resolve(c.option, c.xdg, c.home), c.expected) << (c.xdg ? c.xdg : "(unset)");
}

TEST_F(FileTest, PreparedFoldersAreOwnerOnly) {
  // None of the three levels exists yet, so Prepare has to create the parents too.
  std::string given = world.dataDir() + "/a/b/data";
  auto made = DataFolder::Prepare(given, false);
  ASSERT_TRUE(made);
  EXPECT_EQ(*made, given);
  EXPECT_EQ(ModeOf(given), 0700u);
  // A folder that exists keeps the mode its owner chose.
  for (mode_t chosen : {0755u, 0750u, 0700u}) {
    chmod(given.c_str(), chosen);
    ASSERT_TRUE(DataFolder::Prepare(given, true));  // an explicit folder wins over headless
    EXPECT_EQ(ModeOf(given), chosen);
  }
  umask(0022);  // a new folder is owner-only whatever the umask
  ASSERT_TRUE(DataFolder::Prepare(world.dataDir() + "/fresh", false));
  EXPECT_EQ(ModeOf(world.dataDir() + "/fresh"), 0700u);

  // With no explicit folder, headless mode makes a temporary one, which the test has to remove
  // itself.
  auto temp1 = DataFolder::Prepare("", true);
  auto temp2 = DataFolder::Prepare("", true);
  ASSERT_TRUE(temp1 && temp2);
  EXPECT_NE(*temp1, *temp2);  // fresh each run
  EXPECT_EQ(ModeOf(*temp1), 0700u);
  EXPECT_TRUE(fs::is_empty(*temp1));
  fs::remove_all(*temp1);
  fs::remove_all(*temp2);

  std::string xdg = world.dataDir() + "/xdg";
  setenv("XDG_DATA_HOME", xdg.c_str(), 1);
  auto fromEnv = DataFolder::Prepare("", false);
  // Unset right after the call, before an assertion can leave the test early, because the
  // environment is shared by the process.
  unsetenv("XDG_DATA_HOME");
  ASSERT_TRUE(fromEnv);
  EXPECT_EQ(*fromEnv, xdg + "/petheist");
  EXPECT_EQ(ModeOf(*fromEnv), 0700u);
}

TEST_F(FileTest, LeftoversOfKilledWritesAreRemovedWhenTheFolderIsOpened) {
  std::string dir = world.dataDir() + "/store";
  ASSERT_TRUE(DataFolder::Prepare(dir, false));
  ASSERT_TRUE(File::WriteAllBytes(dir + "/Dplayer", "saved"));
  // What a write killed between its create and its rename leaves behind, and look-alikes.
  const char* leftovers[] = {".Dplayer.tmp-a1B2c3", ".sequence.tmp-XXXXXX"};
  const char* kept[] = {"Dplayer", ".Dplayer.tmp-abc", "Dplayer.tmp-a1B2c3", ".Dplayer.tmp-a1B2c!", ".tmp-a1B2c3"};
  for (const char* name : leftovers) std::ofstream(dir + "/" + name) << "partial";
  // "Dplayer" already holds "saved" and is skipped, so the last check can show that the clean-up
  // left its content alone.
  for (const char* name : kept)
    if (!fs::exists(dir + "/" + name)) std::ofstream(dir + "/" + name) << "other";
  // Opening the folder again is what triggers the clean-up.
  ASSERT_TRUE(DataFolder::Prepare(dir, false));
  for (const char* name : leftovers) EXPECT_FALSE(fs::exists(dir + "/" + name)) << name;
  for (const char* name : kept) EXPECT_TRUE(fs::exists(dir + "/" + name)) << name;
  EXPECT_EQ(File::ReadAllBytes(dir + "/Dplayer"), "saved");
}

TEST_F(FileTest, AShortAppendIsCutBackToTheLastCompleteLine) {
  std::string path = world.dataDir() + "/analytics.jsonl";
  ASSERT_TRUE(File::AppendLine(path, R"({"event":"a"})"));
  size_t size = File::ReadAllBytes(path)->size();
  // A full disk, played by a file-size limit that lets 5 bytes of the next line through.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit old{};
  getrlimit(RLIMIT_FSIZE, &old);
  rlimit small = old;
  // The first line takes 13 characters and a newline, so size is 14 and the limit 19: the next
  // append gets 5 bytes in before it fails.
  small.rlim_cur = size + 5;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  LogCapture log;
  bool written = File::AppendLine(path, R"({"event":"lost"})");
  // A second failure in a row must stay silent, hence the single error counted below.
  File::AppendLine(path, R"({"event":"lost too"})");
  setrlimit(RLIMIT_FSIZE, &old);
  EXPECT_FALSE(written);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u) << "one line while the disk stays full";
  EXPECT_EQ(File::ReadAllBytes(path), "{\"event\":\"a\"}\n");
  ASSERT_TRUE(File::AppendLine(path, R"({"event":"b"})"));
  EXPECT_EQ(File::ReadAllBytes(path), "{\"event\":\"a\"}\n{\"event\":\"b\"}\n");

  // A partial line left by a crash is cut before the next line goes on.
  { std::ofstream(path, std::ios::app) << R"({"event":"cra)"; }
  ASSERT_TRUE(File::AppendLine(path, R"({"event":"c"})"));
  EXPECT_EQ(File::ReadAllBytes(path), "{\"event\":\"a\"}\n{\"event\":\"b\"}\n{\"event\":\"c\"}\n");
  std::string lone = world.dataDir() + "/lone.jsonl";
  { std::ofstream(lone) << std::string(10000, 'x'); }
  ASSERT_TRUE(File::AppendLine(lone, "{}"));
  EXPECT_EQ(File::ReadAllBytes(lone), "{}\n");
}

TEST_F(FileTest, ResourcesLoadFromTheAssetsFolder) {
  std::string saved = Application::assetsPath();
  Application::SetAssetsPath(world.dataDir());
  fs::create_directories(world.dataDir() + "/resources/OrvaneSdk");
  // The name asked for below already contains a dot, so ".json" must be added to it, not put in
  // place of what follows the dot.
  ASSERT_TRUE(File::WriteAllText(world.dataDir() + "/resources/OrvaneSdk/Orvane.OrvaneConfig.json",
                                 R"({"appToken":"tok","freeAds":true})"));
  ASSERT_TRUE(File::WriteAllText(world.dataDir() + "/resources/broken.json", "{"));
  auto cfg = Resources::Load<Config>("OrvaneSdk/Orvane.OrvaneConfig");
  ASSERT_TRUE(cfg);
  EXPECT_EQ(cfg->appToken, "tok");
  EXPECT_TRUE(cfg->freeAds);
  EXPECT_FALSE(Resources::Load<Config>("OrvaneSdk/Missing"));
  {
    LogCapture log;
    EXPECT_FALSE(Resources::Load<Config>("broken"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  }
  // "../resources/broken" and "./broken" would lead to the broken.json that exists here, so it is
  // the form of the name that gets them refused.
  for (const char* bad : {"../resources/broken", "/etc/passwd", "a//b", "./broken", "", "a/../broken"})
    EXPECT_FALSE(Resources::LoadText(bad)) << bad;
  Application::SetAssetsPath(saved);
}

TEST_F(FileTest, DeviceIdIsAKeyedHashOfTheMachineId) {
  std::string path = world.dataDir() + "/machine-id";
  // The newline is not part of the key; the expected id comes from the trimmed text. It has 32 hex
  // digits, half of a full SHA-256 digest.
  ASSERT_TRUE(File::WriteAllText(path, "machine-id-sample\n"));
  // openssl dgst -sha256 -hmac: key "machine-id-sample", message "com.kelmora.petheist"
  std::string id = SystemInfo::DeviceIdFrom(path, "com.kelmora.petheist");
  EXPECT_EQ(id, "bf110598b08e8c130601d7e33e7b2bdc");
  EXPECT_NE(id, SystemInfo::DeviceIdFrom(path, "com.other.app"));
  EXPECT_EQ(SystemInfo::DeviceIdFrom(world.dataDir() + "/missing", "com.kelmora.petheist"), "n/a");
  // With nothing left after trimming there is no key, so the result is the same as for a missing
  // file.
  ASSERT_TRUE(File::WriteAllText(path, " \n"));
  EXPECT_EQ(SystemInfo::DeviceIdFrom(path, "com.kelmora.petheist"), "n/a");
  EXPECT_FALSE(SystemInfo::deviceUniqueIdentifier().empty());
}
