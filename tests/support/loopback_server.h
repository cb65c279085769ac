#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace sudsy::test {

// A real HTTP server on 127.0.0.1, on a free port, serving from a thread of its own between Start() and its end.
class LoopbackServer {
public:
    LoopbackServer() { m_server.set_keep_alive_max_count(1); }
    ~LoopbackServer() {
        m_stopping = true;
        if (m_thread.joinable()) {
            m_server.stop();
            m_thread.join();
        }
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // Routes are set before Start().
    httplib::Server& Routes() { return m_server; }
    // Returns once the server accepts connections.
    void Start() {
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    // True once the server is going away: slow handlers end early.
    bool Stopping() const { return m_stopping; }

private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    std::atomic<bool> m_stopping{false};
};

} // namespace sudsy::test
