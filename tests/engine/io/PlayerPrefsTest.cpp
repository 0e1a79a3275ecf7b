/*
 * Tests a key-value store kept in an SQLite file, through its own calls and by opening the file
 * separately. The store is static and opens its database on first use after a Close, so tests call
 * Close to force a reopen and then read again. That reopening is how they check persistence, file
 * modes and survival of a killed process. The database follows the current data folder, so the
 * fixture closes it after each test.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "support/TestWorld.h"

using engine::PlayerPrefs;

namespace {

class PlayerPrefsTest : public testing_support::WorldTest {
 protected:
  // The connection is static and would otherwise stay open on this test's folder into the next
  // one.
  void TearDown() override { PlayerPrefs::Close(); }
  std::string DbPath() const { return world.dataDir() + "/prefs.sqlite"; }

  // Reads the rows straight from the file, as another program would.
  std::vector<std::tuple<std::string, std::string, std::string>> Rows() {
    sqlite3* db = nullptr;
    sqlite3_open_v2(DbPath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    // typeof reports how SQLite really stored the value, apart from the kind column; the ordering
    // lets tests index rows by position.
    sqlite3_prepare_v2(db, "SELECT key, kind, typeof(value) FROM prefs ORDER BY key", -1, &s, nullptr);
    std::vector<std::tuple<std::string, std::string, std::string>> rows;
    while (sqlite3_step(s) == SQLITE_ROW)
      rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)),
                        reinterpret_cast<const char*>(sqlite3_column_text(s, 1)),
                        reinterpret_cast<const char*>(sqlite3_column_text(s, 2)));
    // The statement goes first, because sqlite3_close refuses to close a connection with an
    // unfinished statement.
    sqlite3_finalize(s);
    sqlite3_close(db);
    return rows;
  }
};

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return 0;
  return st.st_mode & 0777;
}

}  // namespace

TEST_F(PlayerPrefsTest, RoundTripOfIntsAndStrings) {
  EXPECT_FALSE(PlayerPrefs::HasKey("onSound"));
  EXPECT_EQ(PlayerPrefs::GetInt("onSound", 1), 1);
  PlayerPrefs::SetInt("onSound", 0);
  // The smallest 32-bit value shows that sign and full width are kept.
  PlayerPrefs::SetInt("min", INT32_MIN);
  PlayerPrefs::SetString("pref_time_first_open", "1767225600");
  PlayerPrefs::SetString("empty", "");
  PlayerPrefs::SetString("utf8", "h\xC3\xA9 \xE2\x82\xAC");
  // The explicit length keeps the byte after the NUL; without it the string would be just "a".
  std::string withNul("a\0b", 3);
  PlayerPrefs::SetString("nul", withNul);
  EXPECT_TRUE(PlayerPrefs::HasKey("onSound"));
  EXPECT_EQ(PlayerPrefs::GetInt("onSound", 1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("min"), INT32_MIN);
  EXPECT_EQ(PlayerPrefs::GetString("pref_time_first_open"), "1767225600");
  EXPECT_TRUE(PlayerPrefs::HasKey("empty"));
  // A stored empty string is a value, so the default "x" must not replace it.
  EXPECT_EQ(PlayerPrefs::GetString("empty", "x"), "");
  EXPECT_EQ(PlayerPrefs::GetString("utf8"), "h\xC3\xA9 \xE2\x82\xAC");
  EXPECT_EQ(PlayerPrefs::GetString("nul"), withNul);
  // A key holding the other kind reads as missing.
  EXPECT_EQ(PlayerPrefs::GetInt("pref_time_first_open", -1), -1);
  EXPECT_EQ(PlayerPrefs::GetString("onSound", "d"), "d");
  // Overwrite changes kind and value.
  PlayerPrefs::SetString("onSound", "on");
  EXPECT_EQ(PlayerPrefs::GetString("onSound"), "on");
  PlayerPrefs::DeleteKey("onSound");
  EXPECT_FALSE(PlayerPrefs::HasKey("onSound"));
  EXPECT_EQ(PlayerPrefs::GetInt("onSound", 1), 1);

  // Survives closing the database.
  PlayerPrefs::Close();
  // No open call is needed: the first read after Close opens the file again.
  EXPECT_EQ(PlayerPrefs::GetInt("min"), INT32_MIN);
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("min"));
}

TEST_F(PlayerPrefsTest, StoredFormKindsAndKeysAsData) {
  // Keys are bound as parameters: quotes and SQL text are just key text.
  const std::string nasty = "x'); DROP TABLE prefs; --";
  PlayerPrefs::SetString(nasty, "v");
  PlayerPrefs::SetInt("coins", 42);
  EXPECT_EQ(PlayerPrefs::GetString(nasty), "v");
  auto rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  // "coins" sorts before the key that starts with "x", which fixes the row order.
  EXPECT_EQ(rows[0], std::make_tuple(std::string("coins"), std::string("int"), std::string("integer")));
  EXPECT_EQ(rows[1], std::make_tuple(nasty, std::string("string"), std::string("text")));

  sqlite3* db = nullptr;
  sqlite3_open_v2(DbPath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_stmt* s = nullptr;
  // WAL mode is recorded in the database file, so this separate connection sees what the store
  // chose.
  sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &s, nullptr);
  ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(s, 0)), "wal");
  sqlite3_finalize(s);
  sqlite3_close(db);
}

TEST_F(PlayerPrefsTest, ANewStoreIsOwnerOnlyAndAnExistingOneKeepsItsMode) {
  // This umask alone would give a new file 0644, so 0600 has to come from the store itself.
  umask(0022);
  PlayerPrefs::SetInt("a", 1);
  EXPECT_EQ(ModeOf(DbPath()), 0600u);
  // The -wal and -shm files exist while the database is open, and they hold data too, so their
  // modes count as well.
  EXPECT_EQ(ModeOf(DbPath() + "-wal"), 0600u);
  EXPECT_EQ(ModeOf(DbPath() + "-shm"), 0600u);
  for (mode_t chosen : {0640u, 0644u, 0600u}) {
    // The mode is changed while the store is closed, so the read below has to open an existing
    // file and leave its mode alone.
    PlayerPrefs::Close();
    chmod(DbPath().c_str(), chosen);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_EQ(ModeOf(DbPath()), chosen);
  }
}

TEST_F(PlayerPrefsTest, FollowsTheDataFolder) {
  PlayerPrefs::SetInt("where", 1);
  std::string other = world.dataDir() + "/other";
  std::filesystem::create_directory(other);
  engine::Application::SetPersistentDataPath(other);
  // There was no Close after the path changed; the store has to notice the new folder on its own.
  EXPECT_FALSE(PlayerPrefs::HasKey("where"));
  PlayerPrefs::SetInt("where", 2);
  engine::Application::SetPersistentDataPath(world.dataDir());
  // The 2 went into the other folder's database, so the first one still holds 1.
  EXPECT_EQ(PlayerPrefs::GetInt("where"), 1);
}

TEST_F(PlayerPrefsTest, AProcessKilledRightAfterASetKeepsTheValue) {
  PlayerPrefs::SetInt("before", 1);
  PlayerPrefs::Close();  // the child opens its own connection
  // An SQLite connection must not be carried across a fork, which is why the parent has none open
  // here.
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    PlayerPrefs::SetInt("coin", 12345);
    PlayerPrefs::SetString("myRoom", "{\"id\":2}");
    kill(getpid(), SIGKILL);  // no destructors, no close, no checkpoint
    // Reached if the kill fails; it keeps the child from running on into the rest of the tests.
    _exit(0);
  }
  int status = 0;
  // Waiting makes sure the child is gone before the parent opens the database and reads what it
  // left.
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
  EXPECT_EQ(PlayerPrefs::GetInt("coin"), 12345);
  EXPECT_EQ(PlayerPrefs::GetString("myRoom"), "{\"id\":2}");
  EXPECT_EQ(PlayerPrefs::GetInt("before"), 1);
}

TEST(PlayerPrefsNoFolder, WithoutADataFolderReadsGiveDefaults) {
  engine::LogCapture log;
  engine::Application::SetPersistentDataPath("");
  PlayerPrefs::Close();
  PlayerPrefs::SetInt("a", 5);
  // The 5 set above was dropped, so the caller's default of 7 comes back.
  EXPECT_EQ(PlayerPrefs::GetInt("a", 7), 7);
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_TRUE(log.Contains("no data folder", engine::LogLevel::Error));
}
