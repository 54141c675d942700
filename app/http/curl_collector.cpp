// The collector client on libcurl: one easy handle per uploader thread, reused between posts so the
// connection stays open.
#include <curl/curl.h>

#include <mutex>
#include <string>

#include "app/collector_client.h"

namespace frostpick {

namespace {

class CurlCollector final : public Publisher::ICollectorTransport {
 public:
  CurlCollector() {
    // curl_global_init belongs to the process, not to a client, so all instances share this flag.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  }
  ~CurlCollector() override {
    if (curl_) curl_easy_cleanup(curl_);
  }
  CurlCollector(const CurlCollector&) = delete;
  CurlCollector& operator=(const CurlCollector&) = delete;

  Publisher::CollectorReply Post(const std::string& url, const std::string& jsonBody,
                                 const std::atomic<bool>& abort) override {
    Publisher::CollectorReply reply;
    // Created on the first post; if that fails, the pointer stays null and the next post tries
    // again.
    if (!curl_) curl_ = curl_easy_init();
    if (!curl_) {
      reply.error = "the HTTP client could not start";
      return reply;
    }
    // Clears the options of the previous post but keeps its open connection, so everything below
    // has to be set again each time.
    curl_easy_reset(curl_);
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    curl_easy_setopt(curl_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl_, CURLOPT_POST, 1L);
    curl_easy_setopt(curl_, CURLOPT_HTTPHEADER, headers);
    // libcurl keeps only the pointer, so jsonBody must stay alive until the transfer ends. The
    // explicit size spares it from searching for a terminator.
    curl_easy_setopt(curl_, CURLOPT_POSTFIELDS, jsonBody.c_str());
    curl_easy_setopt(curl_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(jsonBody.size()));
    curl_easy_setopt(curl_, CURLOPT_CONNECTTIMEOUT_MS, 3000L);
    curl_easy_setopt(curl_, CURLOPT_TIMEOUT_MS, 15000L);
    curl_easy_setopt(curl_, CURLOPT_NOSIGNAL, 1L);  // a worker thread: no SIGALRM for timeouts
    curl_easy_setopt(curl_, CURLOPT_PROTOCOLS_STR, "http,https");
    // A redirect therefore counts as a refusal: a 302 ends as "the collector answered HTTP 302".
    curl_easy_setopt(curl_, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(curl_, CURLOPT_WRITEFUNCTION, &CurlCollector::Discard);
    // Checked several times a second during a transfer: the game closing ends a hanging post.
    curl_easy_setopt(curl_, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl_, CURLOPT_XFERINFOFUNCTION, &CurlCollector::Progress);
    // The cast only satisfies the void* parameter; Progress just reads the flag.
    curl_easy_setopt(curl_, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(&abort));
    const CURLcode code = curl_easy_perform(curl_);
    // The handle uses the header list during the transfer, so it can't be freed any earlier.
    curl_slist_free_all(headers);
    if (code != CURLE_OK) {
      reply.error = curl_easy_strerror(code);
      return reply;
    }
    long status = 0;
    curl_easy_getinfo(curl_, CURLINFO_RESPONSE_CODE, &status);
    reply.acknowledged = status >= 200 && status < 300;
    if (!reply.acknowledged) reply.error = "the collector answered HTTP " + std::to_string(status);
    return reply;
  }

 private:
  // Claiming fewer bytes than were delivered would make libcurl fail the transfer; with no
  // callback the body would go to stdout.
  static size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }
  static int Progress(void* abort, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    // A non-zero result makes curl_easy_perform return an error, so an aborted post comes back
    // unacknowledged.
    return static_cast<std::atomic<bool>*>(abort)->load() ? 1 : 0;
  }

  CURL* curl_ = nullptr;
};

}  // namespace

std::unique_ptr<Publisher::ICollectorTransport> MakeCollectorTransport() { return std::make_unique<CurlCollector>(); }

}  // namespace frostpick
