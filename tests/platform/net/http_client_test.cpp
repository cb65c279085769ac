/*
 * Runs HttpClient against a real loopback server and checks each result as it arrives through a
 * MainThreadQueue. Get() starts a request, its completion is queued, and the callback runs when
 * the test calls Drain(); most tests hide that loop behind Fetch(), while those about threading,
 * cancelling and destruction drive the queue by hand. The server's routes produce the responses to
 * be judged, and its /hang gate keeps a transfer open for as long as a test needs. The last test
 * needs no server: it gives the client library names that cannot serve as libcurl.
 */
#include "platform/log/log.h"
#include "platform/net/http_client.h"
#include "platform/net/main_thread_queue.h"

#include <httplib.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <random>
#include <thread>

namespace sudsy {
namespace {

using namespace std::chrono_literals;

// Byte i holds i mod 256, so the pattern repeats every 256 bytes and the first byte is already a
// NUL. For 70,000 bytes that is 273 full rounds and 112 bytes more, ending in the value 111. A
// body cut at a NUL, or treated as text, no longer compares equal.
std::string Bytes(std::size_t count) {
    std::string bytes(count, '\0');
    for (std::size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<char>(i % 256); // NULs and high bytes: an image is not text
    }
    return bytes;
}

// A file of its own under the temp directory (tests may run in parallel processes), removed afterwards.
struct TempFile {
    // The random number and the process id together keep the names of parallel runs apart.
    explicit TempFile(const std::string& content)
        : path(std::filesystem::temp_directory_path() /
               ("sudsy_net_" + std::to_string(std::random_device{}()) + "_" + std::to_string(::getpid()) + ".xml")) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the content is on disk before a test reads the path.
        std::ofstream(path) << content;
    }
    ~TempFile() { std::filesystem::remove(path); }
    std::filesystem::path path;
};

// Reads the body size from the query, so "/sized?n=1001" gives 1001. stoul throws when n is absent
// or does not start with a number, so callers must pass it.
std::size_t SizeParam(const httplib::Request& request) {
    return static_cast<std::size_t>(std::stoul(request.get_param_value("n")));
}

// A real HTTP server on 127.0.0.1 with the endpoints the tests need, and a gate that holds /hang requests
// until the test releases them.
class LoopbackServer {
public:
    // The number of /together requests that must overlap. ManyRequestsRunAtOnce sends exactly this
    // many; with fewer, each of them would wait out the timeout and get a 503.
    static constexpr int kTogether = 8;

    // Registers the routes, binds, starts the listening thread and returns only once the server is
    // running, so a test can send a request straight away.
    LoopbackServer() {
        // One request per connection: an idle keep-alive connection would pin a server thread.
        m_server.set_keep_alive_max_count(1);
        m_server.Get("/text", [](const auto&, auto& response) { response.set_content("hello feed", "text/xml"); });
        // Longer than a single small read, so the client has to put the body together from several
        // pieces.
        m_server.Get("/bytes", [](const auto&, auto& response) { response.set_content(Bytes(70'000), "image/png"); });
        m_server.Get("/echo", [](const auto& request, auto& response) {
            // Returns the caller's own value, which lets a test tell which response reached which
            // callback.
            response.set_content(request.get_param_value("i"), "text/plain");
        });
        m_server.Get("/error", [](const auto&, auto& response) {
            // The error page has a body on purpose: FailedGets checks that the client does not
            // hand it out as a result.
            response.status = 500;
            response.set_content("server error page", "text/plain");
        });
        // Binary: served as is with a Content-Length (no gzip).
        m_server.Get("/sized", [](const auto& request, auto& response) {
            response.set_content(std::string(SizeParam(request), 'x'), "application/octet-stream");
        });
        // Text: chunked, no Content-Length, and gzipped, so the compressed bytes are far fewer than the body's.
        m_server.Get("/chunked", [](const auto& request, auto& response) {
            // Captured by value below, because the provider is called after this handler has
            // returned and the request may no longer be used.
            const std::size_t total = SizeParam(request);
            response.set_chunked_content_provider("text/plain", [total](std::size_t offset, httplib::DataSink& sink) {
                // The provider is called again with a growing offset until it reports done. For
                // n=5000 it writes four chunks of 1024 bytes, then one of 904, and the call at
                // offset 5000 ends the body.
                if (offset >= total) {
                    sink.done();
                    return true;
                }
                const std::string chunk(std::min<std::size_t>(1024, total - offset), 'y');
                return sink.write(chunk.data(), chunk.size());
            });
        });
        m_server.Get(R"(/redirect/(\d+))", [this](const auto& request, auto& response) {
            // Counts down one hop per request: /redirect/2 leads to /redirect/1, then to
            // /redirect/0, which answers "arrived". The number in the path is therefore the number
            // of redirects the client must follow.
            const int left = std::stoi(request.matches[1]);
            if (left == 0) {
                response.set_content("arrived", "text/plain");
            } else {
                response.set_redirect(Url("/redirect/" + std::to_string(left - 1)));
            }
        });
        m_server.Get("/to-file", [](const auto& request, auto& response) {
            // Points the client from http to a local file, with the path taken from the query.
            response.set_redirect("file://" + request.get_param_value("path"));
        });
        m_server.Get("/together", [this](const auto&, auto& response) {
            // Answers only once kTogether requests are in the server at the same time.
            std::unique_lock lock(m_mutex);
            // The count is never reset, so once kTogether requests have arrived, later ones on the
            // same server pass at once.
            ++m_arrived;
            // Wakes the earlier arrivals so that they check the new count; the last request to
            // arrive finds its own condition already true.
            m_changed.notify_all();
            // Waiting gives up the mutex, which is what lets the other handlers come in and raise
            // the count. After 10 seconds the predicate's value is returned, so a client that
            // sends requests one by one gets 503 instead of blocking for good.
            const bool all = m_changed.wait_for(lock, 10s, [this] { return m_arrived >= kTogether; });
            response.status = all ? 200 : 503;
            response.set_content("together", "text/plain");
        });
        m_server.Get("/hang", [this](const auto&, auto& response) {
            std::unique_lock lock(m_mutex);
            // The result is ignored: released or timed out, the answer is the same. The 20 second
            // bound keeps a server thread from being held forever.
            m_changed.wait_for(lock, 20s, [this] { return m_released; });
            response.set_content("too late", "text/plain");
        });
        // Any free port will do, so parallel test processes do not collide. Binding comes before
        // the thread starts, so m_port is set before a handler can read it through Url().
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // stop() has an effect only on a running server. Without this wait, a very short test
        // could stop the server too early and then block in join().
        while (!m_server.is_running()) {
            std::this_thread::sleep_for(1ms);
        }
    }

    // The order matters: Release() lets /hang handlers finish, stop() ends the listening loop, and
    // join() waits for it. Without the release, the join could last until the handlers' own 20
    // seconds ran out.
    ~LoopbackServer() {
        Release();
        m_server.stop();
        m_thread.join();
    }

    // The path must begin with a slash, since it is put directly after the port.
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

    // The flag is set under the mutex, so a handler cannot miss the notification between testing
    // the flag and going to sleep. It stays set: later /hang requests are answered at once.
    // Calling it twice is harmless, as the destructor does after a test has already released.
    void Release() {
        std::lock_guard lock(m_mutex);
        m_released = true;
        m_changed.notify_all();
    }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    // Guards m_arrived and m_released, which handlers on several server threads share with the
    // test thread.
    std::mutex m_mutex;
    // Shared by both gates, so a waiter may be woken for the other one; the predicates sort that
    // out.
    std::condition_variable m_changed;
    int m_arrived = 0;
    bool m_released = false;
};

// A guard against hanging, not a timing assertion.
template <class Predicate> bool DrainUntil(MainThreadQueue& queue, Predicate done) {
    // The steady clock is not moved by changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    // The condition is tested before draining, so a condition that already holds returns true and
    // leaves the queue untouched.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        queue.Drain();
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Gives each test its own server, queue and client.
class HttpClientTest : public ::testing::Test {
protected:
    // Turns the asynchronous Get() into a blocking call by draining the queue until the callback
    // has filled the local result. Other completions waiting in the queue run as well. If nothing
    // arrives in time, the expectation fails and a default result is returned, so the caller's
    // checks still have something to read.
    HttpResult Fetch(const std::string& url, const HttpOptions& options = {}) {
        std::optional<HttpResult> result;
        m_client.Get(url, options, [&result](HttpResult r) { result = std::move(r); });
        EXPECT_TRUE(DrainUntil(m_queue, [&result] { return result.has_value(); })) << url;
        return result.value_or(HttpResult{});
    }

    // Members are destroyed in reverse order: the client goes first, while the queue it posts to
    // and the server it talks to still exist. Keep the client last.
    LoopbackServer m_server;
    MainThreadQueue m_queue;
    HttpClient m_client{m_queue};
};

// Leaves the other options at their defaults, so a case changes the size limit and nothing else.
HttpOptions WithMaxBytes(std::size_t maxBytes) {
    HttpOptions options;
    options.maxBytes = maxBytes;
    return options;
}

// Includes both edges of the limits: three redirects are still followed, and a body of exactly
// maxBytes is accepted with or without a Content-Length.
TEST_F(HttpClientTest, SuccessfulGets) {
    struct Case {
        std::string path;
        HttpOptions options;
        std::string body;
    };
    const Case cases[] = {
        {"/text", HttpOptions::Text(), "hello feed"},
        {"/bytes", HttpOptions::Image(), Bytes(70'000)},
        {"/redirect/2", {}, "arrived"},
        {"/redirect/3", {}, "arrived"}, // exactly the limit
        {"/chunked?n=1000", WithMaxBytes(1000), std::string(1000, 'y')},
        {"/sized?n=1000", WithMaxBytes(1000), std::string(1000, 'x')},
    };
    for (const Case& c : cases) {
        const HttpResult result = Fetch(m_server.Url(c.path), c.options);
        EXPECT_TRUE(result.ok) << c.path << ": " << result.error;
        EXPECT_EQ(result.status, 200) << c.path;
        // Compared with == inside EXPECT_TRUE so that a failure prints the size and not 70,000
        // binary bytes.
        EXPECT_TRUE(result.body == c.body) << c.path << " body of " << result.body.size() << " bytes";
        EXPECT_EQ(result.error, "") << c.path;
    }
    // Schemes are case-insensitive.
    std::string upper = m_server.Url("/text");
    // Replaces the four letters of "http" and leaves "://" and the rest as they were.
    upper.replace(0, 4, "HTTP");
    EXPECT_TRUE(Fetch(upper).ok);
}

// A failure carries the status of the last response received, an empty body and an error text. The
// size cases report 200 because the response had begun before the limit was passed, and the
// redirect cases report 302 because the chain stopped at that answer.
TEST_F(HttpClientTest, FailedGets) {
    const TempFile file("local secret");
    struct Case {
        std::string path;
        HttpOptions options;
        long status;
        std::string errorPart;
    };
    // File access is allowed here so that the /to-file case shows the redirect itself being
    // refused, and not just the missing permission.
    HttpOptions fileAllowed;
    fileAllowed.allowFile = true;
    const Case cases[] = {
        {"/missing", {}, 404, "404"},
        {"/error", {}, 500, "500"},
        {"/redirect/4", {}, 302, "redirect"},
        {"/chunked?n=5000", WithMaxBytes(1000), 200, "larger than 1000 bytes"},
        {"/sized?n=1001", WithMaxBytes(1000), 200, "larger than 1000 bytes"},
        // Redirects never reach file://, and the error says so.
        {"/to-file?path=" + file.path.string(), fileAllowed, 302, "Refused redirect to \"file://" + file.path.string()},
    };
    for (const Case& c : cases) {
        const HttpResult result = Fetch(m_server.Url(c.path), c.options);
        EXPECT_FALSE(result.ok) << c.path;
        EXPECT_EQ(result.status, c.status) << c.path;
        EXPECT_EQ(result.body, "") << c.path;
        EXPECT_NE(result.error, "") << c.path;
        // Only a part is matched, so the rest of the wording may change.
        EXPECT_NE(result.error.find(c.errorPart), std::string::npos) << c.path << ": " << result.error;
    }
}

TEST_F(HttpClientTest, RefusedUrlsFailBeforeAnyIo) {
    const std::string refused[] = {
        "file:///etc/hostname",     // file without allowFile
        "ftp://127.0.0.1/feed.xml", // other schemes
        "gopher://127.0.0.1/",      //
        "javascript:alert(1)",      //
        "data:text/xml,<data/>",    //
        "",                         // nothing
        "127.0.0.1/feed.xml",       // no scheme
        "localhost:80/feed",        // "localhost" read as a scheme
        "-http://127.0.0.1/x",      // option-like
        "http://127.0.0.1/a b",     // characters a URL cannot hold
        "http://127.0.0.1/a\nb",    //
        "http:/127.0.0.1/x",        // not scheme://
    };
    for (const std::string& url : refused) {
        std::optional<HttpResult> result;
        m_client.Get(url, {}, [&result](HttpResult r) { result = std::move(r); });
        // Refused inside Get(): the failure is already queued, yet not run.
        EXPECT_EQ(m_queue.Pending(), 1u) << url;
        EXPECT_FALSE(result.has_value()) << url;
        m_queue.Drain();
        ASSERT_TRUE(result.has_value()) << url;
        EXPECT_FALSE(result->ok) << url;
        // Zero stands for no HTTP response at all.
        EXPECT_EQ(result->status, 0) << url;
        EXPECT_NE(result->error.find("Refused URL"), std::string::npos) << url << ": " << result->error;
        // The URL with a newline in it must not break the message into two lines when it is
        // quoted.
        EXPECT_EQ(result->error.find('\n'), std::string::npos) << url;
    }
}

TEST_F(HttpClientTest, FileUrlsOnlyWithAllowFile) {
    const TempFile temp("<data><game/></data>");
    const std::string file = temp.path.string();
    HttpOptions options;
    options.allowFile = true;

    const HttpResult read = Fetch("file://" + file, options);
    EXPECT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.body, "<data><game/></data>");

    // The same readable file again, now with default options: only the permission differs.
    EXPECT_FALSE(Fetch("file://" + file).ok);
    const HttpResult missing = Fetch("file://" + file + ".missing", options);
    EXPECT_FALSE(missing.ok);
    EXPECT_NE(missing.error, "");
}

// Starts 32 requests without draining in between, eight that need each other and 24 that do not.
TEST_F(HttpClientTest, ManyRequestsRunAtOnce) {
    // Both vectors get their full size here and are not resized later, because the callbacks keep
    // references to their slots.
    std::vector<std::optional<HttpResult>> together(LoopbackServer::kTogether);
    std::vector<std::optional<HttpResult>> echoes(24);
    for (auto& slot : together) {
        m_client.Get(m_server.Url("/together"), {}, [&slot](HttpResult r) { slot = std::move(r); });
    }
    for (std::size_t i = 0; i < echoes.size(); ++i) {
        m_client.Get(m_server.Url("/echo?i=" + std::to_string(i)), {},
                     [&slot = echoes[i]](HttpResult r) { slot = std::move(r); });
    }
    auto all = [](const auto& slots) {
        return std::all_of(slots.begin(), slots.end(), [](const auto& slot) { return slot.has_value(); });
    };
    ASSERT_TRUE(DrainUntil(m_queue, [&] { return all(together) && all(echoes); }));
    // A client that ran one request at a time would leave /together waiting for the others: 503.
    for (const auto& slot : together) {
        EXPECT_TRUE(slot->ok) << slot->error;
        EXPECT_EQ(slot->status, 200);
    }
    // Each slot must hold its own index, which shows that no response was delivered to another
    // request's callback.
    for (std::size_t i = 0; i < echoes.size(); ++i) {
        EXPECT_EQ(echoes[i]->body, std::to_string(i));
    }
}

TEST_F(HttpClientTest, TimeoutFailsWhileTheCallerKeepsRunning) {
    HttpOptions options;
    // Far below the 20 seconds the server would hold the request and DrainUntil would wait.
    options.totalTimeout = 300ms;
    std::optional<HttpResult> result;
    m_client.Get(m_server.Url("/hang"), options, [&result](HttpResult r) { result = std::move(r); });
    // The server holds the request until Release(): the failure can only come from the client's own timer, and
    // this thread keeps draining meanwhile.
    int frames = 0;
    ASSERT_TRUE(DrainUntil(m_queue, [&] {
        // The predicate runs once per round, so this counts rounds. More than one means that Get()
        // returned before the outcome was known.
        ++frames;
        return result.has_value();
    }));
    EXPECT_GT(frames, 1);
    EXPECT_FALSE(result->ok);
    EXPECT_NE(result->error.find("timed out"), std::string::npos) << result->error;
}

// Keeps waiting and draining apart, to see where the completion runs and on which thread.
TEST_F(HttpClientTest, CompletionsRunOnlyInDrainOnTheDrainingThread) {
    std::optional<std::thread::id> ranOn;
    m_client.Get(m_server.Url("/text"), {}, [&ranOn](HttpResult) { ranOn = std::this_thread::get_id(); });
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    // Only looks at the count, since a Drain() here would run the callback too early for the
    // checks below.
    while (m_queue.Pending() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(m_queue.Pending(), 1u);
    EXPECT_FALSE(ranOn.has_value());
    EXPECT_EQ(m_queue.Drain(), 1u);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

// Covers both stages a request can be cancelled in: while the transfer is open, and after its
// completion has been queued.
TEST_F(HttpClientTest, CancelledCompletionsNeverRun) {
    int cancelledRuns = 0;
    const RequestId inFlight = m_client.Get(m_server.Url("/hang"), {}, [&](HttpResult) { ++cancelledRuns; });
    const RequestId queued = m_client.Get(m_server.Url("/text"), {}, [&](HttpResult) { ++cancelledRuns; });
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    // The /hang gate is still closed, so the one completion that appears here belongs to /text.
    while (m_queue.Pending() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(m_queue.Pending(), 1u); // /text done and waiting to be drained

    EXPECT_TRUE(m_client.Cancel(inFlight));
    EXPECT_TRUE(m_client.Cancel(queued));
    // An id can be cancelled once; a second attempt, like the id 0, reports that there was nothing
    // to cancel.
    EXPECT_FALSE(m_client.Cancel(queued));
    EXPECT_FALSE(m_client.Cancel(0));
    m_server.Release(); // the server answers /hang now; the cancelled transfer must not deliver it

    // Two complete round trips give the released /hang answer time to come in and be delivered
    // wrongly, and they show that the client still works after a cancel.
    EXPECT_TRUE(Fetch(m_server.Url("/echo?i=after")).ok);
    EXPECT_EQ(Fetch(m_server.Url("/echo?i=after")).body, "after");
    m_queue.Drain();
    EXPECT_EQ(cancelledRuns, 0);
}

// The queue outlives the client here, so completions already posted are drained after their client
// is gone.
TEST(HttpClientLifetime, DestructionDropsPendingCompletions) {
    LoopbackServer server;
    MainThreadQueue queue;
    int runs = 0;
    {
        HttpClient client(queue);
        client.Get(server.Url("/hang"), {}, [&](HttpResult) { ++runs; });
        client.Get(server.Url("/text"), {}, [&](HttpResult) { ++runs; });
        client.Get("ftp://refused", {}, [&](HttpResult) { ++runs; });
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        // Two are expected: the refused ftp URL, queued by Get(), and /text. The /hang request
        // cannot finish before the server is released.
        while (queue.Pending() < 2 && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_EQ(queue.Pending(), 2u);
        // Leaving the scope joins the worker with /hang still in flight.
    }
    // The two tasks are still in the queue and are counted, but they no longer call their
    // callbacks, so runs stays at zero.
    EXPECT_EQ(queue.Drain(), 2u);
    EXPECT_EQ(runs, 0);
}

// A machine whose libcurl is missing or is not libcurl: the client is still made and every request fails through
// the queue with the cause, logged once however many clients are made.
TEST(HttpClientWithoutLibcurl, RequestsFailWithTheCause) {
    // Each case pairs a library name with the part of the loader's message that must reach the
    // caller.
    struct Case {
        std::string soname;
        std::string causePart;
    };
    const Case cases[] = {
        {"libsudsy-missing-curl.so.4", "libsudsy-missing-curl.so.4: cannot open shared object file"},
        {"libz.so.1", "undefined symbol: curl_global_init"}, // a real library without curl's functions
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        // The sink refers to the local errors vector, so the previous one is put back before this
        // round of the loop ends.
        Log::Sink previous = Log::SetSink([&errors](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error) {
                errors.emplace_back(text);
            }
        });
        MainThreadQueue queue;
        std::vector<HttpResult> results;
        {
            HttpClient first(queue, c.soname);
            HttpClient second(queue, c.soname);
            for (HttpClient* client : {&first, &second}) {
                client->Get("http://127.0.0.1:9/feed.xml", {}, [&](HttpResult r) { results.push_back(std::move(r)); });
            }
            // Even a client without its library does not call back from inside Get().
            EXPECT_TRUE(results.empty()) << c.soname;
            EXPECT_EQ(queue.Drain(), 2u) << c.soname;
        }
        Log::SetSink(previous);
        ASSERT_EQ(results.size(), 2u) << c.soname;
        for (const HttpResult& result : results) {
            EXPECT_FALSE(result.ok);
            EXPECT_EQ(result.status, 0);
            // rfind with position 0 matches only at the start, so this requires the message to
            // begin with the prefix.
            EXPECT_EQ(result.error.rfind("cannot load the network library " + c.soname + ": ", 0), 0u) << result.error;
            EXPECT_NE(result.error.find(c.causePart), std::string::npos) << result.error;
        }
        // Two clients used the same library name, yet one error was logged; the next case has
        // another name and logs its own.
        ASSERT_EQ(errors.size(), 1u) << c.soname;
        EXPECT_EQ(errors[0], "HTTP client unavailable: " + results[0].error);
    }
}

} // namespace
} // namespace sudsy
