// Contents: the queue file keeps events across a reopen, in order, with their JSON · the row cap drops
// the oldest and counts them · a file that is not a queue, moved aside · rows that are not events · the uploader with a stand-in collector:
// no upload without one, a refused batch stays and is retried after its backoff, the order of batches.
#include "game/publisher/analytics_queue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include "engine/core/log.h"
#include "game/publisher/analytics_uploader.h"
#include "tests/support/temp_path.h"

namespace frostpick::Publisher {

namespace {

// Builds an event whose number can be traced through every stage: Event(3) has id "id-3",
// content_id "b3", soft_c 3 and time 1700000003. The 0.5f is exact in binary, so it still equals
// 0.5 after the trip through JSON.
AnalyticsEvent Event(int n) {
  AnalyticsEvent e;
  e.eventId = "id-" + std::to_string(n);
  e.sdk = "firebase";
  e.name = "unlock";
  e.params = {{"content_id", std::string("b") + std::to_string(n)}, {"soft_c", n}, {"t", 0.5f}};
  e.userId = "u";
  e.unixTime = 1700000000 + n;
  return e;
}

// Each test gets a directory of its own, and TearDown removes it whole, including anything the
// queue may have put beside its file. The path is set only in SetUp, once the directory exists.
class QueueFile : public ::testing::Test {
 protected:
  std::filesystem::path dir = engine::testing::UniqueTempPath("analytics_queue");
  std::string path;
  void SetUp() override {
    std::filesystem::create_directories(dir);
    path = (dir / "analytics.sqlite").string();
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
};

// The writing queue is closed at the end of the inner block, so the rows read afterwards come from
// the file and not from memory.
TEST_F(QueueFile, KeepsEventsAcrossAReopenOldestFirstAsJson) {
  {
    AnalyticsQueue q;
    ASSERT_TRUE(q.Open(path)) << q.Error();
    ASSERT_TRUE(q.Append({Event(1), Event(2)}));
    ASSERT_TRUE(q.Append({Event(3)}));
  }
  AnalyticsQueue q;
  ASSERT_TRUE(q.OpenReadOnly(path));
  const auto rows = q.Peek(10);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].eventId, "id-1");
  // Only the order of the sequence numbers is promised here, not their values.
  EXPECT_LT(rows[0].seq, rows[1].seq);
  const auto j = nlohmann::json::parse(rows[2].body);
  EXPECT_EQ(j["event_id"], "id-3");
  EXPECT_EQ(j["name"], "unlock");
  EXPECT_EQ(j["params"]["content_id"], "b3");
  EXPECT_EQ(j["params"]["soft_c"], 3);
  EXPECT_EQ(j["params"]["t"], 0.5);
  // The text "params":{ is 10 characters long, so this requires content_id to start directly after
  // the brace, as the first parameter that Event put in.
  EXPECT_EQ(rows[2].body.find("\"content_id\""), rows[2].body.find("\"params\":{") + 10);  // in order
}

// Traced with a cap of 3: appending 1 to 5 drops 1 and 2. After the reopen the count goes on from
// 2, and adding 6 and 7 drops 3 and 4, which makes 4 dropped and leaves 5, 6 and 7.
TEST_F(QueueFile, TheCapDropsTheOldestAndCountsThemForTheFilesLife) {
  {
    AnalyticsQueue q(3);
    ASSERT_TRUE(q.Open(path));
    for (int i = 1; i <= 5; ++i) ASSERT_TRUE(q.Append({Event(i)}));
    EXPECT_EQ(q.Count(), 3);
    EXPECT_EQ(q.Dropped(), 2);
    EXPECT_EQ(q.Peek(10).front().eventId, "id-3");
  }
  AnalyticsQueue q(3);
  ASSERT_TRUE(q.Open(path));
  ASSERT_TRUE(q.Append({Event(6), Event(7)}));
  EXPECT_EQ(q.Dropped(), 4);
  const auto rows = q.Peek(10);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].eventId, "id-5");
  // Remove takes a range that includes both ends: events 5 and 6 go and 7 is left.
  EXPECT_TRUE(q.Remove(rows[0].seq, rows[1].seq));
  EXPECT_EQ(q.Peek(10).front().eventId, "id-7");
}

// A collector stand-in: refuses the first `refuse` posts, then keeps the event ids it was sent.
class FakeCollector final : public ICollectorTransport {
 public:
  explicit FakeCollector(int refuse) : refuse_(refuse) {}
  CollectorReply Post(const std::string&, const std::string& body, const std::atomic<bool>&) override {
    std::lock_guard lock(mutex);
    // Counted before the refusal is decided, so posts includes refused attempts while ids holds
    // only what was accepted.
    ++posts;
    if (refuse_ > 0) {
      --refuse_;
      return {false, "refused"};
    }
    const nlohmann::json batch = nlohmann::json::parse(body);
    for (const auto& e : batch["events"]) ids.push_back(e["event_id"]);
    return {true, {}};
  }
  // Guards ids and posts, which the uploader may touch from its own thread while the test reads
  // them.
  std::mutex mutex;
  std::vector<std::string> ids;
  int posts = 0;

 private:
  int refuse_;
};

std::string Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::filesystem::path> Aside(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> found;
  for (const auto& e : std::filesystem::directory_iterator(dir))
    if (e.path().filename().string().find(".corrupt-") != std::string::npos) found.push_back(e.path());
  return found;
}

// A file that is not a queue (not SQLite; another program's database) keeps its bytes beside, and a new
// queue takes its place; it is never given our tables.
TEST_F(QueueFile, AFileThatIsNotAQueueIsMovedAsideAndANewQueueStarts) {
  engine::LogCapture log;
  const std::string text = "not a database at all, just text that is long enough to be looked at";
  std::ofstream(path) << text;
  {
    AnalyticsQueue q;
    ASSERT_TRUE(q.Open(path)) << q.Error();
    ASSERT_TRUE(q.Append({Event(1)}));
    EXPECT_EQ(q.Count(), 1);
  }
  ASSERT_EQ(Aside(dir).size(), 1u);
  EXPECT_EQ(Bytes(Aside(dir).front()), text);
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, "is not an analytics queue; moved it aside"));
  std::filesystem::remove(Aside(dir).front());

  const std::string other = (dir / "other.sqlite").string();
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE notes(text TEXT); INSERT INTO notes VALUES('mine')", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  const std::string before = Bytes(other);
  {
    AnalyticsQueue q;
    ASSERT_TRUE(q.Open(other)) << q.Error();
  }
  ASSERT_EQ(Aside(dir).size(), 1u);
  EXPECT_EQ(Bytes(Aside(dir).front()), before) << "the other database is untouched";
  AnalyticsQueue missing;
  EXPECT_FALSE(missing.OpenReadOnly((dir / "missing.sqlite").string()));
}

// A run killed while an older build made the queue one table at a time left the first table only: that
// file is still ours, gets the table it lacks, and keeps its events, with nothing moved aside.
TEST_F(QueueFile, AQueueWithOnlySomeOfItsTablesIsCompletedNotMovedAside) {
  engine::LogCapture log;
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE events(seq INTEGER PRIMARY KEY AUTOINCREMENT, event_id TEXT NOT NULL,"
                           " body TEXT NOT NULL);"
                           "INSERT INTO events(event_id, body) VALUES('id-1', '{\"event_id\":\"id-1\"}');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  AnalyticsQueue q;
  ASSERT_TRUE(q.Open(path)) << q.Error();
  EXPECT_EQ(q.Count(), 1);
  EXPECT_TRUE(Aside(dir).empty());
  EXPECT_FALSE(log.ContainsSubstring(engine::LogLevel::Warning, "is not an analytics queue"));
}

// Rows no event can be made of (a NULL where text belongs, a number, a body that is not a JSON object)
// are left out, dropped, and said once; the good rows around them go on.
TEST_F(QueueFile, ARowThatIsNotAnEventIsSkippedAndDroppedWithOneWarning) {
  {
    // A queue file made elsewhere, without the NOT NULL constraints, holding spoiled rows.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TABLE events(seq INTEGER PRIMARY KEY AUTOINCREMENT, event_id TEXT, body TEXT);"
                           "CREATE TABLE counters(name TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                           "INSERT INTO events(event_id, body) VALUES('id-1', '{\"event_id\":\"id-1\"}'), (NULL, '{}'), ('id-3', NULL),"
                           " ('id-4', 5), ('id-5', 'not json'), ('', '{}'), ('id-7', '{\"event_id\":\"id-7\"}'),"
                           " ('id-8', '');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
  }
  {
    AnalyticsQueue reader;
    ASSERT_TRUE(reader.OpenReadOnly(path));
    EXPECT_EQ(reader.Peek(10).size(), 2u);
    EXPECT_NE(reader.TakeWarning().find("6 rows are not a well-formed event (the first at seq 2); skipped"),
              std::string::npos);
    EXPECT_EQ(reader.Count(), 8) << "a queue opened to be read is not changed";
  }
  AnalyticsQueue q;
  ASSERT_TRUE(q.Open(path)) << q.Error();
  const auto rows = q.Peek(10);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].eventId, "id-1");
  EXPECT_EQ(rows[1].eventId, "id-7");
  EXPECT_NE(q.TakeWarning().find("6 rows are not a well-formed event (the first at seq 2); dropped"), std::string::npos);
  EXPECT_EQ(q.TakeWarning(), "") << "said once";
  EXPECT_EQ(q.Count(), 2);
  EXPECT_EQ(q.Peek(10).size(), 2u);
  EXPECT_EQ(q.TakeWarning(), "");

  // The uploader sends the good rows and says so on the caller's thread.
  engine::LogCapture log;
  {
    AnalyticsQueue spoil;
    ASSERT_TRUE(spoil.Open(path));
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO events(event_id, body) VALUES(NULL, NULL)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  auto collector = std::make_unique<FakeCollector>(0);
  FakeCollector* seen = collector.get();
  {
    AnalyticsUploader uploader(path, UploaderOptions{.collectorUrl = "http://collector.test/e"}, std::move(collector));
    ASSERT_TRUE(uploader.WaitUntilDrained(std::chrono::seconds(10)));
    uploader.Flush();
    std::lock_guard lock(seen->mutex);  // the collector goes with the uploader
    EXPECT_EQ(seen->ids, (std::vector<std::string>{"id-1", "id-7"}));
  }
  EXPECT_TRUE(log.ContainsSubstring(engine::LogLevel::Warning, "1 row is not a well-formed event"));
}

// With all five events queued, the batches are 1-2, 3-4 and 5. The first is refused twice, so
// there are 2 + 3 posts, and no later batch may overtake it while it waits for its retry.
TEST_F(QueueFile, TheUploaderRetriesARefusedBatchAfterItsBackoffAndKeepsTheOrder) {
  auto collector = std::make_unique<FakeCollector>(2);
  // The uploader takes ownership of the collector, so this plain pointer is good only while the
  // uploader lives.
  FakeCollector* seen = collector.get();
  UploaderOptions options{.collectorUrl = "http://collector.test/e", .batchSize = 2,
                          .firstBackoff = std::chrono::milliseconds(20)};
  AnalyticsUploader uploader(path, options, std::move(collector));
  ASSERT_TRUE(uploader.Opened());
  for (int i = 1; i <= 5; ++i) uploader.Record(Event(i));
  ASSERT_TRUE(uploader.WaitUntilDrained(std::chrono::seconds(10)));
  // Declared after the uploader, so the lock is released before the uploader and the collector's
  // mutex are destroyed.
  std::lock_guard lock(seen->mutex);
  EXPECT_EQ(seen->ids, (std::vector<std::string>{"id-1", "id-2", "id-3", "id-4", "id-5"}));
  EXPECT_EQ(seen->posts, 2 + 3);
  const UploaderStatus status = uploader.Status();
  EXPECT_EQ(status.sent, 5);
  EXPECT_EQ(status.failures, 2);
  // The last error stays readable after later batches succeed, so a text here does not mean that
  // uploading is failing now.
  EXPECT_EQ(status.lastError, "refused");
  EXPECT_EQ(status.queued, 0);
}

TEST_F(QueueFile, WithoutACollectorEventsOnlyQueueAndSurviveTheUploader) {
  {
    AnalyticsUploader uploader(path, UploaderOptions{}, nullptr);
    EXPECT_FALSE(uploader.Uploading());
    for (int i = 1; i <= 3; ++i) uploader.Record(Event(i));
  }  // written before the thread goes
  AnalyticsQueue q;
  ASSERT_TRUE(q.OpenReadOnly(path));
  EXPECT_EQ(q.Count(), 3);
}

TEST_F(QueueFile, AQueueThatCannotOpenKeepsTheRunsEventsInMemory) {
  std::filesystem::create_directory(path);  // a folder where the file should be
  AnalyticsUploader uploader(path, UploaderOptions{}, nullptr);
  EXPECT_FALSE(uploader.Opened());
  uploader.Record(Event(1));
  ASSERT_TRUE(uploader.WaitUntilDrained(std::chrono::seconds(10)));
  EXPECT_EQ(uploader.Status().queued, 1);
}

}  // namespace

}  // namespace frostpick::Publisher
