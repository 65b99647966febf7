#include "designer/shell/SingleInstance.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QMetaObject>
#include <QTimer>

// One designer runs per user. A run with a settings folder of its own (VLX_USER_CONFIG_DIR,
// as tests and trial runs give) counts as another user, so such runs never meet.
std::string DesignerInstanceName()
{
    const QByteArray settings = qgetenv("VLX_USER_CONFIG_DIR");
    if (settings.isEmpty()) return "Vellumix_Main";
    return "Vellumix_Main-" +
           QCryptographicHash::hash(settings, QCryptographicHash::Sha1).toHex().left(16).toStdString();
}

std::vector<std::string> AbsoluteCommandLinePaths(const std::vector<std::string>& paths)
{
    std::vector<std::string> absolute;
    absolute.reserve(paths.size());
    for (const std::string& path : paths)
        absolute.push_back(path.empty() ? path
                                        : QFileInfo(QString::fromStdString(path)).absoluteFilePath().toStdString());
    return absolute;
}

SingleInstance::SingleInstance(std::string name) : m_name(std::move(name)) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::HandOver(const std::vector<std::string>& paths) const
{
    QLocalSocket socket;
    socket.connectToServer(QString::fromStdString(m_name));
    if (!socket.waitForConnected(1000)) return false;
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    // A path too long to hand over is left out: cut short it could name another file.
    std::vector<QByteArray> handed;
    for (const std::string& path : paths) {
        if (handed.size() == kMaxPaths) break;
        if (!path.empty() && path.size() <= kMaxPathBytes) handed.push_back(QByteArray::fromStdString(path));
    }
    out << quint32(handed.size());
    for (const QByteArray& path : handed) out << path;
    socket.write(message);
    socket.waitForBytesWritten(1000);
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::Listen(std::function<void(const std::vector<std::string>&)> onPaths)
{
    m_onPaths = std::move(onPaths);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // A server left behind by a crashed run would block the name.
    QLocalServer::removeServer(QString::fromStdString(m_name));
    if (!m_server->listen(QString::fromStdString(m_name))) return false;
    connect(m_server.get(), &QLocalServer::newConnection, this, [this] { Accept(); });
    return true;
}

void SingleInstance::Accept()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        if (m_connections == kMaxConnections) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++m_connections;
        connect(socket, &QObject::destroyed, this, [this] { --m_connections; });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QTimer::singleShot(kConnectionTimeoutMs, socket, [socket] { socket->abort(); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
        if (socket->bytesAvailable() > 0) Read(socket);
    }
}

void SingleInstance::Read(QLocalSocket* socket)
{
    // The message may come in pieces: it is parsed anew from its start until it is whole.
    QDataStream in(socket->peek(socket->bytesAvailable()));
    quint32 count = 0;
    in >> count;
    // No start announces more paths than it may hand over.
    if (in.status() == QDataStream::Ok && count > kMaxPaths) {
        socket->abort();
        return;
    }
    std::vector<std::string> paths;
    for (quint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QByteArray path;
        in >> path;
        if (static_cast<size_t>(path.size()) <= kMaxPathBytes && !path.isEmpty()) paths.push_back(path.toStdString());
    }
    if (in.status() != QDataStream::Ok) {
        // Not whole yet; more than a whole message can hold is no hand-over.
        if (socket->bytesAvailable() > qint64(sizeof(quint32) + kMaxPaths * (sizeof(quint32) + kMaxPathBytes)))
            socket->abort();
        return;
    }
    // The connection has done its work: it closes, and its socket goes once back in the loop.
    disconnect(socket, nullptr, this, nullptr);
    socket->readAll();
    socket->disconnectFromServer();
    // The paths open after this handler has returned: opening one can run a box with its own
    // event loop, in which the ended connection's socket is deleted.
    QMetaObject::invokeMethod(
        this,
        [this, paths = std::move(paths)] {
            if (m_onPaths) m_onPaths(paths);
        },
        Qt::QueuedConnection);
}
