// Contents: the queue file keeps events across a reopen, in order, with their JSON · the row cap drops
// the oldest and counts them · a file that is not a queue · the uploader with a stand-in collector:
// no upload without one, a refused batch stays and is retried after its backoff, the order of batches.
#include "game/publisher/analytics_queue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>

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

TEST_F(QueueFile, AFileThatIsNotAQueueIsRefusedNamingIt) {
  // The stream is a temporary, so it is closed at the end of this statement and the text is on
  // disk before Open looks at it.
  std::ofstream(path) << "not a database at all, just text that is long enough to be looked at";
  AnalyticsQueue q;
  EXPECT_FALSE(q.Open(path));
  EXPECT_NE(q.Error().find(path), std::string::npos) << q.Error();
  // Opening read-only does not make up for a missing file with an empty queue; it reports failure.
  EXPECT_FALSE(q.OpenReadOnly((dir / "missing.sqlite").string()));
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
  std::ofstream(path) << "not a database at all, just text that is long enough to be looked at";
  AnalyticsUploader uploader(path, UploaderOptions{}, nullptr);
  EXPECT_FALSE(uploader.Opened());
  uploader.Record(Event(1));
  // Drained does not mean empty: with no collector the wait succeeds although one event is still
  // counted as queued below.
  ASSERT_TRUE(uploader.WaitUntilDrained(std::chrono::seconds(10)));
  EXPECT_EQ(uploader.Status().queued, 1);
}

}  // namespace

}  // namespace frostpick::Publisher
