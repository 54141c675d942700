// Contents: a collector on 127.0.0.1 started by the test · a fixed-frame run's events arrive once each,
// in order, with their parameters · with the collector down they wait in the queue and arrive once it
// is up · a kill between send and acknowledgement loses nothing (the repeat carries the same ids) ·
// `frostpick events` lists the queue.
#include <gtest/gtest.h>
#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/analytics_session.h"
#include "app/collector_client.h"
#include "app/events_command.h"
#include "engine/core/game_object.h"
#include "game/core/mediator.h"
#include "game/publisher/analytics_sink.h"
#include "game/publisher/analytics_uploader.h"
#include "game/publisher/brantle_adapter.h"
#include "game/publisher/pelago_adapter.h"
#include "game/publisher/pub_sdk.h"
#include "tests/support/temp_path.h"
#include "tests/support/test_world.h"

namespace frostpick {

namespace {

using namespace std::chrono_literals;
// Ordered: the parameters' order is part of what arrives.
using json = nlohmann::ordered_json;

// A port nothing listens on: bound, read and closed again.
int FreePort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  int port = -1;
  // The port in `addr` is still 0, which lets the system pick a free one; `getsockname` then reads
  // which it picked and `ntohs` puts it in host byte order. If either call fails the result stays
  // -1, which the caller has to check.
  if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
    port = ntohs(addr.sin_port);
  close(fd);
  return port;
}

// The collector: takes {"events": [...]} posts and keeps every event; answers 200 unless told to hang
// (holds the request without answering).
class TestCollector {
 public:
  TestCollector() {
    server_.Post("/events", [this](const httplib::Request& req, httplib::Response& res) {
      // Parsing with exceptions off turns a malformed body into a value that is not an object, so
      // it adds no events but still counts as a post.
      const json batch = json::parse(req.body, nullptr, false);
      {
        // The lock covers only this inner block. It must be released before the hang loop, or
        // `events()` and `posts()` would block for as long as a request is held.
        std::lock_guard lock(mutex_);
        if (batch.is_object())
          for (const auto& e : batch["events"]) events_.push_back(e);
        // Counted after the events are stored and under the same lock, so a test that sees
        // `posts()` reach 1 also finds that batch in `events()`.
        ++posts_;
      }
      while (hang_) std::this_thread::sleep_for(5ms);
      res.set_content("{}", "application/json");
    });
  }
  ~TestCollector() { Stop(); }

  // Binds a free port now; serves only after Serve().
  int Bind() { return port_ = server_.bind_to_any_port("127.0.0.1"); }
  // `bind_to_port` only reports success or failure, so the port is put in its place here, with -1
  // for failure.
  int BindTo(int port) { return port_ = server_.bind_to_port("127.0.0.1", port) ? port : -1; }
  // `listen_after_bind` blocks until the server is stopped, hence the thread. One of the two bind
  // calls has to come first.
  void Serve() {
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  // `hang_` is cleared first: a handler still in its wait loop would otherwise never return, and
  // the join would wait for it forever. The `joinable` check lets the destructor call this again
  // after an explicit stop, or when `Serve()` never ran.
  void Stop() {
    hang_ = false;
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/events"; }
  std::vector<json> events() {
    std::lock_guard lock(mutex_);
    return events_;
  }
  int posts() {
    std::lock_guard lock(mutex_);
    return posts_;
  }
  // Atomic because the test thread changes it while handler threads poll it.
  std::atomic<bool> hang_{false};

 private:
  httplib::Server server_;
  std::thread thread_;
  std::mutex mutex_;
  std::vector<json> events_;
  int posts_ = 0;
  int port_ = -1;
};

// Gives each test a directory of its own, so no queue file carries over from one test to the next.
// Uploaders built on the same `queuePath` within a test share one queue, which is how a restart is
// played out.
class CollectorTest : public ::testing::Test {
 protected:
  std::filesystem::path dir = engine::testing::UniqueTempPath("collector");
  std::string queuePath;
  void SetUp() override {
    std::filesystem::create_directories(dir);
    queuePath = (dir / Publisher::AnalyticsQueue::kFileName).string();
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  // A batch size of 7 is below the 10 and 20 events the tests record, so draining the queue takes
  // more than one batch. The short backoffs leave room for several retries within the 10 s waits.
  static Publisher::UploaderOptions Fast(const std::string& url) {
    Publisher::UploaderOptions o;
    o.collectorUrl = url;
    o.batchSize = 7;
    o.firstBackoff = 20ms;
    o.maxBackoff = 100ms;
    return o;
  }
  // The id and the parameter both derive from `n`, so a test can tell from either one which event
  // arrived and in what position.
  static Publisher::AnalyticsEvent Numbered(int n) {
    return Publisher::AnalyticsEvent{"id-" + std::to_string(n), "firebase", "unlock", {{"n", n}}, "user", 0};
  }
};

TEST_F(CollectorTest, AFixedFrameRunsEventsArriveOnceEachInOrderWithTheirParameters) {
  TestCollector collector;
  collector.Bind();
  collector.Serve();
  // The variable must be set before the session is created, since no address is handed to it in
  // code. It is removed right after, so that sessions made later in this process do not inherit
  // it.
  setenv("FROSTPICK_COLLECTOR_URL", collector.url().c_str(), 1);
  std::vector<std::string> expected;
  {
    engine::testing::TestWorld tw;
    tw.world().persistentDataPath = dir.string();
    AnalyticsSession& session = tw.world().Subsystem<AnalyticsSession>();
    unsetenv("FROSTPICK_COLLECTOR_URL");
    ASSERT_TRUE(session.uploader().Uploading());
    auto* bus = tw.Create("Mediator").AddComponent<Helpers::Mediator>();
    tw.Create("hub").AddComponent<Publisher::PubSDK>();
    auto& go = tw.Create("Publisher");
    go.AddComponent<Publisher::Pelago::PelagoAdapter>();
    go.AddComponent<Publisher::Brantle::BrantleAdapter>();
    // One frame passes before the first post, so the components just added get a step to start in.
    tw.Step();
    for (int frame = 0; frame < 120; ++frame) {
      // Starts fall on frames 0, 10 … 110 (12 events) and finishes on frames 5, 35, 65 and 95 (4
      // events). No frame posts both, so the expected order of the 16 events is unambiguous.
      if (frame % 10 == 0) {
        bus->Post(Publisher::Brantle::Messages::LevelStart(std::to_string(frame)));
        expected.push_back("level_start:" + std::to_string(frame));
      }
      if (frame % 30 == 5) {
        bus->Post(Publisher::Pelago::Messages::LevelFinish(frame, "win", frame / 60, 0));
        expected.push_back("level_finish:" + std::to_string(frame));
      }
      tw.Step();
    }
    // Has to succeed while the world is still alive, because the session that owns the uploader
    // belongs to it.
    ASSERT_TRUE(session.uploader().WaitUntilDrained(10s));
  }
  const auto events = collector.events();
  std::vector<std::string> got;
  std::vector<std::string> ids;
  for (const json& e : events) {
    const json& p = e["params"];
    // A start carries its level as the string `level_id`, a finish as the integer `level`. Both
    // are brought to the form used in `expected`, such as "level_start:10" or "level_finish:35".
    got.push_back(e["name"].get<std::string>() + ":" +
                  (p.contains("level_id") ? p["level_id"].get<std::string>() : std::to_string(p["level"].get<int>())));
    ids.push_back(e["event_id"]);
    EXPECT_EQ(e["user_id"], events.front()["user_id"]);
  }
  EXPECT_EQ(got, expected);
  // Sorting puts equal ids side by side, which is what `adjacent_find` needs to detect a repeat.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "an event arrived twice";
  // Index 1 is the finish of frame 5, right after the start of frame 0. Its time is 5 / 60 in
  // whole numbers, so 0. Comparing the dumped text also checks the order of the parameters, which
  // a comparison by key would miss.
  const json& finish = events[1];
  EXPECT_EQ(finish["sdk"], "appmetrica");
  EXPECT_EQ(finish["params"].dump(), R"({"level":5,"result":"win","time":0,"progress":0})");
}

TEST_F(CollectorTest, WithTheCollectorDownEventsWaitInTheQueueAndArriveOnceItIsUp) {
  const int port = FreePort();  // refuses connections until the collector comes up on it
  ASSERT_GT(port, 0);
  const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/events";
  Publisher::AnalyticsUploader uploader(queuePath, Fast(url), MakeCollectorTransport());
  for (int i = 0; i < 20; ++i) uploader.Record(Numbered(i));
  // Waiting for a second failure shows that the uploader tries again after the first. The deadline
  // turns a stuck uploader into a failed expectation instead of an endless loop.
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (uploader.Status().failures < 2 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(10ms);
  EXPECT_GE(uploader.Status().failures, 2);  // retried
  EXPECT_EQ(uploader.Status().queued, 20);
  EXPECT_EQ(uploader.Status().sent, 0);

  TestCollector collector;
  // The uploader's address was fixed when it was built, so the collector has to come up on exactly
  // that port.
  ASSERT_EQ(collector.BindTo(port), port);
  collector.Serve();
  ASSERT_TRUE(uploader.WaitUntilDrained(10s));
  const auto events = collector.events();
  ASSERT_EQ(events.size(), 20u);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(events[static_cast<std::size_t>(i)]["params"]["n"], i);
}

TEST_F(CollectorTest, AKillBetweenSendAndAcknowledgementLosesNothing) {
  TestCollector collector;
  // Bound before the fork, so that the parent serves the very port the child posts to.
  ASSERT_GT(collector.Bind(), 0);
  collector.hang_ = true;  // takes the first batch and never answers
  const std::string url = collector.url();
  // The child is forked before any thread of this process runs: it starts its own.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child never leaves this block, so it cannot run on into the parent's checks. `pause`
  // returns after a handled signal, hence the loop.
  if (child == 0) {
    Publisher::AnalyticsUploader uploader(queuePath, Fast(url), MakeCollectorTransport());
    for (int i = 0; i < 10; ++i) uploader.Record(Numbered(i));
    for (;;) pause();
  }
  collector.Serve();
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (collector.posts() == 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
  ASSERT_EQ(collector.posts(), 1);
  // SIGKILL cannot be caught, so the child's uploader gets no chance to shut down in order; what
  // survives is what the queue file already holds.
  kill(child, SIGKILL);
  int status = 0;
  // Waits until the child is really gone, so that two processes never work on the queue file at
  // once.
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  const auto firstTry = collector.events();
  // Released only after `firstTry` was copied and before the second uploader starts, whose posts
  // need answers to drain the queue.
  collector.hang_ = false;

  Publisher::AnalyticsUploader again(queuePath, Fast(url), MakeCollectorTransport());
  ASSERT_TRUE(again.WaitUntilDrained(10s));
  const auto all = collector.events();
  std::vector<std::string> repeated;
  // Skips what the first process delivered; the rest came from the second uploader.
  for (std::size_t i = firstTry.size(); i < all.size(); ++i) repeated.push_back(all[i]["event_id"]);
  std::vector<std::string> expected;
  for (int i = 0; i < 10; ++i) expected.push_back("id-" + std::to_string(i));
  // The batch in flight went again, under the same ids, followed by the rest: nothing lost.
  EXPECT_EQ(repeated, expected);
  // Guards `front()` below. With id-0 in the first try as well as in `repeated`, the batch is
  // shown to have been sent twice.
  ASSERT_FALSE(firstTry.empty());
  EXPECT_EQ(firstTry.front()["event_id"], "id-0");
}

TEST_F(CollectorTest, TheEventsCommandListsTheQueue) {
  {
    // Without a transport nothing can be sent, so both events stay queued. The block ends the
    // uploader before the command reads the same directory.
    Publisher::AnalyticsUploader uploader(queuePath, Publisher::UploaderOptions{}, nullptr);
    uploader.Record(Numbered(1));
    uploader.Record(Numbered(2));
  }
  std::ostringstream out, err;
  EXPECT_EQ(RunEventsCommand({"--data-dir", dir.string()}, out, err), 0);
  const std::string text = out.str();
  EXPECT_EQ(text.substr(0, text.find('\n')), "2 events queued, 0 dropped");
  EXPECT_NE(text.find("\"event_id\":\"id-2\""), std::string::npos) << text;
  EXPECT_LT(text.find("id-1"), text.find("id-2"));
  // An unknown option gives exit code 2, and the error output quotes it.
  EXPECT_EQ(RunEventsCommand({"--bogus"}, out, err), 2);
  EXPECT_NE(err.str().find("'--bogus'"), std::string::npos);
}

}  // namespace

}  // namespace frostpick
