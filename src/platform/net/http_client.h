#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace sudsy {

class MainThreadQueue;

// Identifies one Get(); never 0, so 0 can stand for "no request".
using RequestId = std::uint64_t;

struct HttpResult {
    bool ok = false;
    long status = 0;   // HTTP status of the last response; 0 when none came (refused, no connection, file://)
    std::string body;  // the whole body when ok (text or raw image bytes), empty otherwise
    std::string error; // why it failed, empty when ok
};

struct HttpOptions {
    static constexpr std::size_t kTextMaxBytes = std::size_t{1} << 20;  // a feed
    static constexpr std::size_t kImageMaxBytes = std::size_t{8} << 20; // an icon or promotion picture

    std::size_t maxBytes = kTextMaxBytes; // a longer body fails the request
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds totalTimeout{30'000}; // connect, redirects and transfer together
    long maxRedirects = 3;
    // file:// is for the configured feed addresses only (the offline build ships its feeds as files); an address
    // read from a downloaded feed must never get it. Redirects never go to file:// whatever this says.
    bool allowFile = false;

    static HttpOptions Text() { return {}; }
    static HttpOptions Image() {
        HttpOptions options;
        options.maxBytes = kImageMaxBytes;
        return options;
    }
};

// HTTP(S) GET through libcurl's multi interface on one worker thread, any number of requests at once.
// Completions are posted to a MainThreadQueue and run when the game thread drains it, never on the worker and
// never inside Get(). A 4xx/5xx status, a body over the size limit, a timeout and more redirects than allowed are
// failures. Schemes other than http and https (and file with allowFile) are refused before any I/O.
// libcurl is opened when the first client is made (CurlLibrary); where it cannot be, every request fails with why.
class HttpClient {
public:
    using Completion = std::function<void(HttpResult)>;

    // `queue` must outlive the client.
    explicit HttpClient(MainThreadQueue& queue);
    HttpClient();
    // Opens libcurl by another soname than libcurl.so.4: for tests of a machine without it.
    HttpClient(MainThreadQueue& queue, const std::string& curlSoname);
    // Stops and joins the worker; transfers in flight are abandoned and completions not yet run are dropped.
    ~HttpClient();

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Only enqueues: never blocks on the network. `onDone` runs exactly once, on the draining thread, unless the
    // request is cancelled or the client destroyed first. A refused URL still completes (ok false) through the queue.
    RequestId Get(const std::string& url, const HttpOptions& options, Completion onDone);

    // After this the completion of `id` never runs; the transfer is stopped if still going. Returns false if there
    // was nothing left to cancel (unknown id, or its completion already ran).
    bool Cancel(RequestId id);

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace sudsy
