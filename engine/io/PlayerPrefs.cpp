/*
 * Stores typed preferences in one SQLite table through a single static Store. Each public call
 * locks the store's mutex, lets Ready open or switch the database, then binds and runs a statement
 * prepared in advance. Without a database, getters return their default and setters do nothing.
 * Every use of a statement ends with a reset and cleared bindings, so the next call starts fresh.
 */
#include "engine/io/PlayerPrefs.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"

namespace engine {
namespace {

// Owns the connection and its statements. Its methods take no lock; callers hold mutex throughout,
// which matters because the connection is opened with SQLITE_OPEN_NOMUTEX and the statements are
// shared.
class Store {
 public:
  ~Store() { Close(); }

  // Opens the store of the current data folder; false when there is none.
  bool Ready() {
    std::string folder = Application::persistentDataPath();
    // An open db_ here is fully set up, since Open closes it on any failure. After a failure db_
    // is null, so the next call tries again.
    if (db_ && folder == folder_) return true;
    Close();
    if (folder.empty()) {
      Warn("PlayerPrefs: no data folder set; preferences are not stored");
      return false;
    }
    return Open(folder);
  }

  void Close() {
    // Statements go first: sqlite3_close refuses to close a connection that still has any.
    // Finalizing null does nothing, so a half-finished Open can be cleaned up here too.
    for (sqlite3_stmt** s : {&upsert_, &select_, &exists_, &remove_, &removeAll_}) {
      sqlite3_finalize(*s);
      *s = nullptr;
    }
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
    folder_.clear();
  }

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* exists_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* removeAll_ = nullptr;
  std::mutex mutex;

  void Warn(const std::string& text) {
    // One line per distinct failure, not one per call.
    if (text == lastWarning_) return;
    lastWarning_ = text;
    Debug::LogError(text);
  }

  // Runs a prepared write; logs failures.
  void Step(sqlite3_stmt* s, std::string_view what) {
    int rc = sqlite3_step(s);
    // The message is read before the reset, while it still belongs to this step.
    if (rc != SQLITE_DONE) Warn("PlayerPrefs: " + std::string(what) + " failed: " + sqlite3_errmsg(db_));
    // The reset ends the statement's run and makes it usable again; bindings survive a reset, so
    // they are cleared separately.
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }

 private:
  bool Open(const std::string& folder) {
    std::string path = folder + "/" + PlayerPrefs::kFileName;
    // A new store is created here with mode 0600 (SQLite gives its -wal and -shm files the
    // store's mode); an existing one keeps the mode its owner chose.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    // O_EXCL makes this fail for an existing store, which is not an error; SQLite accepts the new
    // empty file as an empty database.
    if (fd >= 0) {
      ::fchmod(fd, 0600);
      ::close(fd);
    }
    int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
      // SQLite usually returns a handle even when opening fails; it carries the message and must
      // still be closed.
      Warn("PlayerPrefs: cannot open " + path + ": " + (db_ ? sqlite3_errmsg(db_) : "out of memory"));
      Close();
      return false;
    }
    // Waits up to 2000 ms for another connection's lock before a statement fails as busy.
    sqlite3_busy_timeout(db_, 2000);
    // The value column has no declared type, so integers and text are stored as bound. The table
    // must exist before the statements below can be prepared.
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=NORMAL;"
        "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL);";
    char* err = nullptr;
    if (sqlite3_exec(db_, setup, nullptr, nullptr, &err) != SQLITE_OK) {
      Warn("PlayerPrefs: cannot set up " + path + ": " + (err ? err : "?"));
      sqlite3_free(err);
      Close();
      return false;
    }
    // The upsert replaces kind and value together, so a key holds one type at a time: SetString on
    // an int key turns it into a string.
    bool ok = Prepare("INSERT INTO prefs(key, kind, value) VALUES(?1, ?2, ?3) "
                      "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                      &upsert_) &&
              Prepare("SELECT kind, value FROM prefs WHERE key = ?1", &select_) &&
              Prepare("SELECT 1 FROM prefs WHERE key = ?1", &exists_) &&
              Prepare("DELETE FROM prefs WHERE key = ?1", &remove_) && Prepare("DELETE FROM prefs", &removeAll_);
    if (!ok) {
      Close();
      return false;
    }
    folder_ = folder;
    // After a successful open, a failure seen earlier counts as new and is logged again.
    lastWarning_.clear();
    return true;
  }

  bool Prepare(const char* sql, sqlite3_stmt** out) {
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK) return true;
    Warn(std::string("PlayerPrefs: cannot prepare a statement: ") + sqlite3_errmsg(db_));
    return false;
  }

  std::string folder_;
  std::string lastWarning_;
};

Store& S() {
  static Store s;
  return s;
}

void BindKey(sqlite3_stmt* s, std::string_view key) {
  // The view need not end in a zero byte, so its length is passed; SQLITE_TRANSIENT makes SQLite
  // copy the text. The key is parameter 1 in every statement that takes one.
  sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// Reads key's row: kind and value; false when missing.
template <class F>
bool Read(Store& st, std::string_view key, F&& onRow) {
  BindKey(st.select_, key);
  bool found = false;
  // The key is the primary key, so one step finds the only possible row.
  int rc = sqlite3_step(st.select_);
  if (rc == SQLITE_ROW) {
    found = true;
    auto kind = reinterpret_cast<const char*>(sqlite3_column_text(st.select_, 0));
    // The kind text and the column values last only until the reset below, so onRow must copy what
    // it keeps.
    onRow(std::string_view(kind ? kind : ""), st.select_);
  } else if (rc != SQLITE_DONE) {
    st.Warn(std::string("PlayerPrefs: read failed: ") + sqlite3_errmsg(st.db_));
  }
  sqlite3_reset(st.select_);
  sqlite3_clear_bindings(st.select_);
  return found;
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) {
  Store& st = S();
  std::lock_guard lock(st.mutex);
  if (!st.Ready()) return;
  BindKey(st.upsert_, key);
  // SQLITE_STATIC skips the copy, which suits a literal that outlives the statement.
  sqlite3_bind_text(st.upsert_, 2, "int", 3, SQLITE_STATIC);
  sqlite3_bind_int64(st.upsert_, 3, value);
  st.Step(st.upsert_, "SetInt");
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
  Store& st = S();
  std::lock_guard lock(st.mutex);
  if (!st.Ready()) return defaultValue;
  int result = defaultValue;
  Read(st, key, [&](std::string_view kind, sqlite3_stmt* s) {
    if (kind == "int" && sqlite3_column_type(s, 1) == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite3_column_int64(s, 1);
      // SQLite integers have 64 bits: a stored 3000000000 does not fit in an int and gives
      // defaultValue.
      if (v >= INT32_MIN && v <= INT32_MAX) result = static_cast<int>(v);
    }
  });
  return result;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
  Store& st = S();
  std::lock_guard lock(st.mutex);
  if (!st.Ready()) return;
  BindKey(st.upsert_, key);
  sqlite3_bind_text(st.upsert_, 2, "string", 6, SQLITE_STATIC);
  sqlite3_bind_text(st.upsert_, 3, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  st.Step(st.upsert_, "SetString");
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
  Store& st = S();
  std::lock_guard lock(st.mutex);
  std::string result(defaultValue);
  if (!st.Ready()) return result;
  Read(st, key, [&](std::string_view kind, sqlite3_stmt* s) {
    if (kind == "string") {
      auto text = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
      // column_bytes follows column_text so that it reports the length of the text form just
      // fetched.
      result.assign(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(s, 1)));
    }
  });
  return result;
}

bool PlayerPrefs::HasKey(std::string_view key) {
  Store& st = S();
  std::lock_guard lock(st.mutex);
  if (!st.Ready()) return false;
  // Either kind of value counts as present.
  BindKey(st.exists_, key);
  bool found = sqlite3_step(st.exists_) == SQLITE_ROW;
  sqlite3_reset(st.exists_);
  sqlite3_clear_bindings(st.exists_);
  return found;
}

void PlayerPrefs::DeleteKey(std::string_view key) {
  Store& st = S();
  std::lock_guard lock(st.mutex);
  if (!st.Ready()) return;
  BindKey(st.remove_, key);
  // Deleting a missing key still ends in SQLITE_DONE, so nothing is logged.
  st.Step(st.remove_, "DeleteKey");
}

void PlayerPrefs::DeleteAll() {
  Store& st = S();
  std::lock_guard lock(st.mutex);
  if (!st.Ready()) return;
  st.Step(st.removeAll_, "DeleteAll");
}

void PlayerPrefs::Save() {
  Store& st = S();
  std::lock_guard lock(st.mutex);
  st.Ready();
}

void PlayerPrefs::Close() {
  Store& st = S();
  std::lock_guard lock(st.mutex);
  // Closing twice is harmless, as Close leaves every pointer null.
  st.Close();
}

}  // namespace engine
