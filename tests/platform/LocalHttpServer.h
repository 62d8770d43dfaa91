#pragma once

#include "tests/platform/TempFolder.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace zubo::testing {

// A tiny HTTP/1.1 server on 127.0.0.1 and a port the system picks, for the downloader's tests: each path
// gets a fixed answer, every connection is served on a thread of its own, and nothing waits past the
// server's destruction (every wait polls the stop flag), so no test can hang on it. Make it before any
// downloader: it tells curl to ask no proxy of the machine's settings for it.
class LocalHttpServer {
public:
    struct Answer {
        int status = 200;
        std::string body;
        std::string contentType = "application/octet-stream";
        std::size_t repeat = 1;  // the body is sent this many times over
        bool sendLength = true;  // else the answer ends when the connection closes
        bool stall = false;      // reads the request and never answers
        std::string location;    // a Location header, for redirects
    };

    LocalHttpServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t size = sizeof address;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener_, 16) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            return;
        port_ = ntohs(address.sin_port);
        acceptor_ = std::thread([this] { AcceptLoop(); });
    }

    ~LocalHttpServer() {
        stop_ = true;
        if (acceptor_.joinable()) acceptor_.join();
        for (std::thread& t : connections_) t.join();
        if (listener_ >= 0) ::close(listener_);
    }

    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    int port() const { return port_; }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    void Serve(const std::string& path, Answer answer) {
        const std::lock_guard<std::mutex> lock(mutex_);
        answers_[path] = std::move(answer);
    }
    // Requests whose head arrived, any path.
    int requests() const { return requests_; }
    // Bytes of bodies written out, all connections together.
    std::size_t bodyBytesSent() const { return bodyBytesSent_; }

    // A port on which nothing listens (bound, then closed again).
    static int ClosedPort() {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
        ::close(fd);
        return ntohs(address.sin_port);
    }

private:
    static constexpr int kPollMs = 20;

    bool WaitFor(int fd, short events) const {
        pollfd p{fd, events, 0};
        while (!stop_) {
            const int ready = ::poll(&p, 1, kPollMs);
            if (ready > 0) return true;
            if (ready < 0 && errno != EINTR) return false;
        }
        return false;
    }

    void AcceptLoop() {
        while (WaitFor(listener_, POLLIN)) {
            const int fd = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) connections_.emplace_back([this, fd] { Handle(fd); });
        }
    }

    bool SendAll(int fd, const char* data, std::size_t size) {
        while (size > 0) {
            if (!WaitFor(fd, POLLOUT)) return false;
            const ssize_t sent = ::send(fd, data, size, MSG_NOSIGNAL);
            if (sent <= 0) return false;
            data += sent;
            size -= static_cast<std::size_t>(sent);
        }
        return true;
    }

    std::string ReadHead(int fd) {
        std::string head;
        char buffer[1024];
        while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536 && WaitFor(fd, POLLIN)) {
            const ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
            if (got <= 0) break;
            head.append(buffer, static_cast<std::size_t>(got));
        }
        return head;
    }

    void Handle(int fd) {
        const std::string head = ReadHead(fd);
        const std::size_t start = head.find(' ') + 1;
        const std::string path = head.substr(start, head.find(' ', start) - start);
        ++requests_;
        Answer answer;
        answer.status = 404;
        answer.body = "no such page";
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (const auto it = answers_.find(path); it != answers_.end()) answer = it->second;
        }
        if (answer.stall) {
            while (WaitFor(fd, POLLIN)) {
                char sink[256];
                if (::recv(fd, sink, sizeof sink, 0) <= 0) break;
            }
        } else {
            Respond(fd, answer);
        }
        ::close(fd);
    }

    void Respond(int fd, const Answer& answer) {
        std::string out = "HTTP/1.1 " + std::to_string(answer.status) + " Status\r\nConnection: close\r\n";
        out += "Content-Type: " + answer.contentType + "\r\n";
        if (answer.sendLength) out += "Content-Length: " + std::to_string(answer.body.size() * answer.repeat) + "\r\n";
        if (!answer.location.empty()) out += "Location: " + answer.location + "\r\n";
        out += "\r\n";
        if (!SendAll(fd, out.data(), out.size())) return;
        for (std::size_t i = 0; i < answer.repeat; ++i) {
            if (!SendAll(fd, answer.body.data(), answer.body.size())) return;
            bodyBytesSent_ += answer.body.size();
        }
    }

    EnvOverride noProxy_{"no_proxy", "127.0.0.1"};
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::atomic<std::size_t> bodyBytesSent_{0};
    std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    std::thread acceptor_;
    std::vector<std::thread> connections_;  // the acceptor's alone until it is joined
};

}  // namespace zubo::testing
