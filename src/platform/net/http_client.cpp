/*
 * Runs HTTP transfers on one worker thread and sends their results back through a MainThreadQueue.
 * Get() stores the completion in a table on the caller's side, puts the request in a mutex-guarded
 * inbox and wakes the worker. The worker's loop empties the inbox, starts and discards transfers,
 * lets curl make progress and turns each finished transfer into an HttpResult. Only the result and
 * the id travel through the queue; the completion is looked up when the task runs, so a request
 * cancelled before then finds nothing to call. The destructor stops and joins the worker before it
 * frees the multi handle.
 */
#include "platform/net/http_client.h"

#include "platform/log/log.h"
#include "platform/net/completion_table.h"
#include "platform/net/curl_library.h"
#include "platform/net/main_thread_queue.h"
#include "platform/net/url.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace sudsy {
namespace {

using PendingCompletions = CompletionTable<HttpClient::Completion>;

struct Submission {
    RequestId id = 0;
    std::string url;
    HttpOptions options;
};

// State of one running transfer. curl holds raw pointers to it, to its error buffer included, so
// it must keep its address and outlive the easy handle.
struct Transfer {
    RequestId id = 0;
    CURL* easy = nullptr;
    std::size_t maxBytes = 0;
    std::string body;
    bool tooLarge = false;
    char error[CURL_ERROR_SIZE] = {};
};

// Content-Length is checked by CURLOPT_MAXFILESIZE; a chunked or unannounced body is only caught here.
std::size_t WriteBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // The body never grows past maxBytes, so this subtraction cannot wrap. With maxBytes 100 and
    // 90 bytes held, a chunk of 10 is accepted and one of 11 ends the transfer.
    if (bytes > transfer->maxBytes - transfer->body.size()) {
        transfer->tooLarge = true;
        return 0; // curl ends the transfer with CURLE_WRITE_ERROR
    }
    transfer->body.append(data, bytes);
    return bytes;
}

HttpResult Failure(std::string error) {
    HttpResult result;
    result.error = std::move(error);
    return result;
}

// Where a redirect was refused for its scheme, or "" when the failure was something else.
std::string RefusedRedirect(const CurlLibrary& curl, CURL* easy, CURLcode code) {
    if (code != CURLE_UNSUPPORTED_PROTOCOL) {
        return {};
    }
    char* target = nullptr;
    if (curl.easyGetinfo(easy, CURLINFO_REDIRECT_URL, &target) == CURLE_OK && target != nullptr) {
        return target;
    }
    long redirects = 0;
    // Without a redirect the effective URL is the requested address itself, so it counts as a
    // refused target only once a redirect has been followed.
    if (curl.easyGetinfo(easy, CURLINFO_REDIRECT_COUNT, &redirects) == CURLE_OK && redirects > 0 &&
        curl.easyGetinfo(easy, CURLINFO_EFFECTIVE_URL, &target) == CURLE_OK && target != nullptr) {
        return target;
    }
    return {};
}

// Zero and negative durations take the fallback: with a fallback of 10000 ms, 0 and -5 both give
// 10000, while 1 stays 1.
long Milliseconds(std::chrono::milliseconds duration, std::chrono::milliseconds fallback) {
    // curl reads 0 as "no limit"; a limit must stay a limit.
    return static_cast<long>(duration.count() > 0 ? duration.count() : fallback.count());
}

} // namespace

struct HttpClient::Impl {
    explicit Impl(MainThreadQueue& q) : queue(q) {}

    MainThreadQueue& queue;
    const CurlLibrary* curl = nullptr;
    std::string unavailable; // why requests fail at once, when the client has no worker
    // The only lasting strong reference: queued tasks hold weak ones, so destroying the client
    // makes them do nothing.
    std::shared_ptr<PendingCompletions> pending = std::make_shared<PendingCompletions>();
    std::atomic<RequestId> nextId{1};
    // Driven by the worker alone while it runs; other threads only call curl_multi_wakeup on it,
    // which curl allows from any thread.
    CURLM* multi = nullptr;
    std::thread worker;

    // Guards the two lists and the stop flag below, the state that callers and the worker share.
    std::mutex inboxMutex;
    std::vector<Submission> submissions;
    std::vector<RequestId> cancels;
    bool stop = false;

    // Worker thread only.
    std::unordered_map<RequestId, std::unique_ptr<Transfer>> active;

    // Called by the worker and, for requests that fail at once, by Get(). The task carries the id
    // rather than the completion, so Cancel() still works after the result has been queued.
    void Post(RequestId id, HttpResult result) {
        queue.Post([weak = std::weak_ptr<PendingCompletions>(pending), id, result = std::move(result)]() mutable {
            if (auto completions = weak.lock()) {
                completions->Run(id, std::move(result));
            }
        });
    }

    void Run() {
        for (;;) {
            std::vector<Submission> started;
            std::vector<RequestId> cancelled;
            {
                std::lock_guard lock(inboxMutex);
                if (stop) {
                    break;
                }
                // Swapping empties the inbox in one short step, so callers never wait on the lock
                // while curl works.
                started.swap(submissions);
                cancelled.swap(cancels);
            }
            // A request can be submitted and cancelled before the worker wakes. If Get() returned
            // 7 and Cancel(7) followed at once, 7 is in both lists but not in `active`; the set
            // keeps it from being started below.
            const std::unordered_set<RequestId> cancelledSet(cancelled.begin(), cancelled.end());
            for (RequestId id : cancelled) {
                auto it = active.find(id);
                // An id that is not active has already finished or was never started, so there is
                // nothing to stop.
                if (it != active.end()) {
                    Discard(*it->second);
                    active.erase(it);
                }
            }
            for (Submission& submission : started) {
                if (!cancelledSet.contains(submission.id)) {
                    Start(submission);
                }
            }

            int running = 0;
            curl->multiPerform(multi, &running);
            int left = 0;
            while (CURLMsg* message = curl->multiInfoRead(multi, &left)) {
                if (message->msg == CURLMSG_DONE) {
                    // Finish() removes the easy handle, which invalidates `message`; both values
                    // are therefore read from it before the call.
                    Finish(message->easy_handle, message->data.result);
                }
            }
            // Returns early on curl's own timers and on curl_multi_wakeup (new work, cancel, stop).
            curl->multiPoll(multi, nullptr, 0, 1000, nullptr);
        }
        // On stop the remaining transfers are released without posting a result.
        for (auto& [id, transfer] : active) {
            Discard(*transfer);
        }
        active.clear();
    }

    void Start(const Submission& submission) {
        auto transfer = std::make_unique<Transfer>();
        transfer->id = submission.id;
        transfer->maxBytes = submission.options.maxBytes;
        CURL* easy = curl->easyInit();
        if (easy == nullptr) {
            Post(submission.id, Failure("could not create a transfer"));
            return;
        }
        transfer->easy = easy;
        const HttpOptions& options = submission.options;
        const HttpOptions defaults;
        bool set = true;
        // Gathers the outcome of all the options: one failure leaves `set` false whatever follows,
        // and the handle is dropped below.
        auto check = [&set](CURLcode code) { set = set && code == CURLE_OK; };
        check(curl->easySetopt(easy, CURLOPT_URL, submission.url.c_str()));
        check(curl->easySetopt(easy, CURLOPT_PROTOCOLS_STR, options.allowFile ? "http,https,file" : "http,https"));
        check(curl->easySetopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"));
        check(curl->easySetopt(easy, CURLOPT_FOLLOWLOCATION, 1L));
        // curl reads -1 as unlimited redirects, so negative values become 0, which allows none.
        check(curl->easySetopt(easy, CURLOPT_MAXREDIRS, std::max(0L, options.maxRedirects)));
        // Makes a status of 400 or above fail the transfer instead of delivering the error page as
        // a body.
        check(curl->easySetopt(easy, CURLOPT_FAILONERROR, 1L));
        check(curl->easySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                               Milliseconds(options.connectTimeout, defaults.connectTimeout)));
        check(curl->easySetopt(easy, CURLOPT_TIMEOUT_MS, Milliseconds(options.totalTimeout, defaults.totalTimeout)));
        // curl takes 0 as no limit here; with maxBytes 0 it is WriteBody() that refuses the first
        // byte.
        check(curl->easySetopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(options.maxBytes)));
        check(curl->easySetopt(easy, CURLOPT_WRITEFUNCTION, WriteBody));
        check(curl->easySetopt(easy, CURLOPT_WRITEDATA, transfer.get()));
        check(curl->easySetopt(easy, CURLOPT_PRIVATE, transfer.get()));
        check(curl->easySetopt(easy, CURLOPT_ERRORBUFFER, transfer->error));
        // Keeps curl from using signals for its timeouts, which would affect the whole process
        // from this thread.
        check(curl->easySetopt(easy, CURLOPT_NOSIGNAL, 1L));
        check(curl->easySetopt(easy, CURLOPT_ACCEPT_ENCODING, ""));
        check(curl->easySetopt(easy, CURLOPT_USERAGENT, "Sudsy"));
        if (!set || curl->multiAddHandle(multi, easy) != CURLM_OK) {
            // The handle never joined the multi set, so it is only cleaned up; Discard() would
            // also try to remove it.
            curl->easyCleanup(easy);
            Post(submission.id, Failure("could not set up the transfer"));
            return;
        }
        // Moving the unique_ptr leaves the Transfer where it is, so the pointers given to curl
        // above stay valid.
        active.emplace(submission.id, std::move(transfer));
    }

    void Finish(CURL* easy, CURLcode code) {
        char* privateData = nullptr;
        curl->easyGetinfo(easy, CURLINFO_PRIVATE, &privateData);
        auto* transfer = reinterpret_cast<Transfer*>(privateData);
        // Copied because erasing the entry below destroys the Transfer, and the id is still needed
        // to post the result.
        const RequestId id = transfer->id;
        HttpResult result;
        curl->easyGetinfo(easy, CURLINFO_RESPONSE_CODE, &result.status);
        if (code == CURLE_OK) {
            result.ok = true;
            result.body = std::move(transfer->body);
        } else if (transfer->tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            result.error = "response larger than " + std::to_string(transfer->maxBytes) + " bytes";
        } else if (std::string target = RefusedRedirect(*curl, easy, code); !target.empty()) {
            result.error = "Refused redirect to \"" + UrlForLog(target) + "\": only http and https are followed";
        } else {
            // The buffer holds curl's detailed message; it can be empty, and then the generic text
            // for the code is used.
            result.error = transfer->error[0] != '\0' ? transfer->error : curl->easyStrerror(code);
        }
        // Only after the result is built: the branches above still query the easy handle and read
        // the error buffer.
        Discard(*transfer);
        active.erase(id);
        Post(id, std::move(result));
    }

    // An easy handle must leave the multi set before it is cleaned up. The Transfer itself remains
    // for the caller to erase.
    void Discard(Transfer& transfer) {
        curl->multiRemoveHandle(multi, transfer.easy);
        curl->easyCleanup(transfer.easy);
        transfer.easy = nullptr;
    }
};

HttpClient::HttpClient() : HttpClient(MainThreadQueue::Get()) {}

HttpClient::HttpClient(MainThreadQueue& queue) : HttpClient(queue, CurlLibrary::kSoname) {}

HttpClient::HttpClient(MainThreadQueue& queue, const std::string& curlSoname) : m_impl(std::make_unique<Impl>(queue)) {
    m_impl->curl = CurlLibrary::Get(curlSoname, m_impl->unavailable);
    if (m_impl->curl == nullptr) {
        return;
    }
    if ((m_impl->multi = m_impl->curl->multiInit()) == nullptr) {
        m_impl->unavailable = "could not create the transfer set";
        Log::Error("HTTP client unavailable: " + m_impl->unavailable);
        return;
    }
    // Started last, since Run() uses `curl` and `multi` without a lock. The raw pointer holds
    // because the destructor joins the thread before Impl goes.
    m_impl->worker = std::thread([impl = m_impl.get()] { impl->Run(); });
}

HttpClient::~HttpClient() {
    if (m_impl->worker.joinable()) {
        {
            std::lock_guard lock(m_impl->inboxMutex);
            m_impl->stop = true;
        }
        // Without the wake-up the join could wait for the poll to time out, up to 1000 ms.
        m_impl->curl->multiWakeup(m_impl->multi);
        m_impl->worker.join();
    }
    if (m_impl->multi != nullptr) {
        m_impl->curl->multiCleanup(m_impl->multi);
    }
}

RequestId HttpClient::Get(const std::string& url, const HttpOptions& options, Completion onDone) {
    const RequestId id = m_impl->nextId.fetch_add(1);
    // Stored before the request can reach the worker or the queue; a result drained earlier would
    // find no completion and be lost.
    m_impl->pending->Add(id, std::move(onDone));
    std::string refusal =
        options.allowFile ? UrlRefusal(url, {"http", "https", "file"}) : UrlRefusal(url, {"http", "https"});
    if (!refusal.empty()) {
        m_impl->Post(id, Failure("Refused URL \"" + UrlForLog(url) + "\": " + refusal));
        return id;
    }
    // There is no worker when the constructor gave up; `unavailable` then holds the reason.
    if (!m_impl->worker.joinable()) {
        m_impl->Post(id, Failure(m_impl->unavailable));
        return id;
    }
    {
        std::lock_guard lock(m_impl->inboxMutex);
        m_impl->submissions.push_back({id, url, options});
    }
    m_impl->curl->multiWakeup(m_impl->multi);
    return id;
}

bool HttpClient::Cancel(RequestId id) {
    // Destroyed here, on the caller's thread, outside the lock.
    Completion dropped;
    // Taking the completion out is what settles the cancellation; the message to the worker below
    // only saves the rest of the transfer.
    if (!m_impl->pending->Take(id, dropped)) {
        return false;
    }
    if (m_impl->worker.joinable()) {
        {
            std::lock_guard lock(m_impl->inboxMutex);
            m_impl->cancels.push_back(id);
        }
        m_impl->curl->multiWakeup(m_impl->multi);
    }
    return true;
}

} // namespace sudsy
