/*
 * Runs a single background thread that accepts a connection, reads the request up to its blank
 * line, sends the reply and closes the connection. Requests are therefore served one after
 * another, and a delayed reply holds up the next client. Set and Hits may be called from the test
 * while the thread runs, because a mutex guards the two maps.
 */
#pragma once
// A small HTTP server for download tests: it listens on 127.0.0.1 only (a free port),
// answers each path with a canned reply, counts requests per path and stops with the
// object.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class ImageFieldHttpServer {
public:
    struct Reply {
        std::string status = "200 OK";
        std::vector<uint8_t> body;
        std::string extraHeaders;           // each line ending in \r\n
        std::chrono::milliseconds delay{0}; // before anything is sent
    };

    ImageFieldHttpServer()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port; getsockname below reads back which one it was.
        address.sin_port = 0;
        ::bind(m_listener, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(m_listener, 8);
        socklen_t length = sizeof(address);
        ::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        // Started last, when the listener and the port are ready for use.
        m_thread = std::thread([this] { Serve(); });
    }

    ~ImageFieldHttpServer()
    {
        // The flag has to be set before the join, or Serve would not end. The listener is closed
        // after the join because the thread polls it until then.
        m_stop = true;
        m_thread.join();
        ::close(m_listener);
    }

    void Set(const std::string& path, Reply reply)
    {
        std::lock_guard lock(m_mutex);
        m_replies[path] = std::move(reply);
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    int Hits(const std::string& path)
    {
        std::lock_guard lock(m_mutex);
        // A path that was not requested gets an entry of 0 here, which is why the method is not
        // const.
        return m_hits[path];
    }

private:
    // Waits for fd to become readable, giving up when the server stops.
    bool WaitReadable(int fd)
    {
        // The 20 ms timeout brings the loop back to the stop flag even when nothing arrives.
        pollfd entry{fd, POLLIN, 0};
        while (!m_stop)
            if (::poll(&entry, 1, 20) > 0) return true;
        return false;
    }

    void Serve()
    {
        while (WaitReadable(m_listener)) {
            const int client = ::accept(m_listener, nullptr, nullptr);
            if (client < 0) continue;
            Answer(client);
            ::close(client);
        }
    }

    void Answer(int client)
    {
        std::string request;
        char buffer[1024];
        // TCP may deliver the request in pieces, so they are gathered until the blank line is
        // there.
        while (request.find("\r\n\r\n") == std::string::npos && WaitReadable(client)) {
            const ssize_t got = ::recv(client, buffer, sizeof(buffer), 0);
            if (got <= 0) return;
            request.append(buffer, static_cast<size_t>(got));
        }
        // For "GET /a.png HTTP/1.1" the first space is at 3, so start is 4; the next is at 10, and
        // the 6 characters between are the path.
        const size_t start = request.find(' ') + 1;
        const std::string path = request.substr(start, request.find(' ', start) - start);
        Reply reply{"404 Not Found", {}, {}, std::chrono::milliseconds(0)};
        {
            // The hit is counted before anything is sent, also for a 404. The reply is copied so
            // that the delay and the sending run without the lock.
            std::lock_guard lock(m_mutex);
            ++m_hits[path];
            if (auto found = m_replies.find(path); found != m_replies.end()) reply = found->second;
        }
        const auto until = std::chrono::steady_clock::now() + reply.delay;
        while (!m_stop && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        const std::string head = "HTTP/1.1 " + reply.status +
                                 "\r\nContent-Length: " + std::to_string(reply.body.size()) + "\r\n" +
                                 reply.extraHeaders + "Connection: close\r\n\r\n";
        Send(client, head.data(), head.size());
        Send(client, reply.body.data(), reply.body.size());
    }

    static void Send(int client, const void* data, size_t size)
    {
        const auto* bytes = static_cast<const char*>(data);
        while (size > 0) {
            // send may take part of the data, so the loop goes on with the rest. MSG_NOSIGNAL
            // turns a client that hung up into an error return instead of a signal that would end
            // the test process.
            const ssize_t sent = ::send(client, bytes, size, MSG_NOSIGNAL);
            if (sent <= 0) return;
            bytes += sent;
            size -= static_cast<size_t>(sent);
        }
    }

    int m_listener = -1;
    uint16_t m_port = 0;
    std::atomic<bool> m_stop{false};
    std::mutex m_mutex;
    std::map<std::string, Reply> m_replies;
    std::map<std::string, int> m_hits;
    std::thread m_thread;
};
