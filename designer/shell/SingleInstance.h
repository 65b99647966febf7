#pragma once
// One designer per user: the first instance listens on a user-only local socket
// "Vellumix_Main"; a later start hands its command-line paths to it and ends.

#include <QObject>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLocalServer;
class QLocalSocket;

// The designer's instance name for this user (a private settings folder makes another user).
std::string DesignerInstanceName();
// The command line's paths made absolute against the folder the program was started from,
// so that they still name the same files once the program changes its working folder or
// hands them to the running instance.
std::vector<std::string> AbsoluteCommandLinePaths(const std::vector<std::string>& paths);

class SingleInstance : public QObject {
public:
    // At most this many paths of at most this many bytes are handed over; longer paths are
    // left out.
    static constexpr size_t kMaxPaths = 256;
    static constexpr size_t kMaxPathBytes = 4096;
    // Connections heard at once, and how long one may take to send its message: a start
    // sends at once and closes, so more or slower ones are no hand-over and would only
    // hold memory.
    static constexpr size_t kMaxConnections = 8;
    static constexpr int kConnectionTimeoutMs = 5000;

    explicit SingleInstance(std::string name = "Vellumix_Main");
    ~SingleInstance() override;

    // True when another instance took the paths (this one should end).
    bool HandOver(const std::vector<std::string>& paths) const;
    // Starts listening; paths that arrive later are passed to onPaths.
    bool Listen(std::function<void(const std::vector<std::string>&)> onPaths);

private:
    void Accept();
    // Reads what a connection has sent; once the message is whole, its paths go on.
    void Read(QLocalSocket* socket);

    std::string m_name;
    std::unique_ptr<QLocalServer> m_server;
    size_t m_connections = 0;
    std::function<void(const std::vector<std::string>&)> m_onPaths;
};
