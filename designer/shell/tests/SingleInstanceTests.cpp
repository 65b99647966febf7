// One designer per user: a later start hands its paths to the first one.
#include "designer/shell/SingleInstance.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QElapsedTimer>
#include <QLocalSocket>

#include <functional>
#include <memory>
#include <string>
#include <vector>
#include <gtest/gtest.h>

namespace {

// The process id keeps test programs running side by side apart, and the suffix does the same for
// the tests within one program.
std::string TestInstanceName(const char* what)
{
    return "Vellumix_Test-" + std::to_string(QCoreApplication::applicationPid()) + "-" + what;
}

// Both ends live in this one process and thread, so the listener gets its turn to read only while
// the test runs the event loop.
TEST(SingleInstance, ALaterStartHandsItsPathsToTheFirstWithinTheBounds)
{
    const std::string name = TestInstanceName("handover");
    SingleInstance first(name);
    std::vector<std::vector<std::string>> received;
    ASSERT_TRUE(first.Listen([&received](const std::vector<std::string>& paths) { received.push_back(paths); }));

    // 300 paths, one of them too long to pass and one empty: the first 256 usable ones arrive.
    std::vector<std::string> paths;
    for (int i = 0; i < 300; ++i) paths.push_back("/forms/" + std::to_string(i) + ".vlx");
    // The leading slash makes this path one byte longer than the limit.
    paths.insert(paths.begin() + 1, "/" + std::string(SingleInstance::kMaxPathBytes, 'x'));
    // The list now starts with path 0, the long one, the empty one, then path 1. With both
    // unusable entries skipped without using up places, the 256 that arrive are numbers 0 to 255.
    paths.insert(paths.begin() + 2, std::string());
    SingleInstance later(name);
    ASSERT_TRUE(later.HandOver(paths));
    QElapsedTimer waited;
    waited.start();
    while (received.empty() && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // One hand-over gives one call with the whole list, not a call for each path.
    ASSERT_EQ(received.size(), 1u);
    ASSERT_EQ(received[0].size(), SingleInstance::kMaxPaths);
    EXPECT_EQ(received[0].front(), "/forms/0.vlx");
    EXPECT_EQ(received[0][1], "/forms/1.vlx");
    EXPECT_EQ(received[0].back(), "/forms/255.vlx");
}

// A hand-over as another start writes it, by hand: the count, then each path.
QByteArray HandOverMessage(const std::vector<QByteArray>& paths)
{
    // QDataStream writes the count as 4 bytes and puts a 4-byte length before the bytes of each
    // path. Two paths of 12 characters therefore make 4 + 2 * (4 + 12) = 36 bytes.
    QByteArray message;
    QDataStream out(&message, QIODevice::WriteOnly);
    out << quint32(paths.size());
    for (const QByteArray& path : paths) out << path;
    return message;
}

// Gives up silently after 5 seconds, so callers have to check the condition again afterwards.
void WaitUntil(const std::function<bool()>& done)
{
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

// Lets the listening side read what has been written so far.
void LetItRead()
{
    // Accepting a connection and reading from it can take separate turns of the loop, so one may
    // not be enough. The number is fixed because callers also use this to check that nothing
    // arrives, where there is no condition to wait for.
    for (int round = 0; round < 5; ++round) QCoreApplication::processEvents();
}

// The sockets are driven by hand here because HandOver gives no control over where a message is
// split or cut.
TEST(SingleInstance, AMessageInPiecesIsReadWholeAndOneCutShortHandsNothingOver)
{
    const std::string name = TestInstanceName("pieces");
    SingleInstance first(name);
    std::vector<std::vector<std::string>> received;
    ASSERT_TRUE(first.Listen([&received](const std::vector<std::string>& paths) { received.push_back(paths); }));
    const QByteArray message = HandOverMessage({"/forms/a.vlx", "/forms/b.vlx"});

    // Sent in three pieces with pauses between them: one hand-over of both paths.
    QLocalSocket slow;
    slow.connectToServer(QString::fromStdString(name));
    ASSERT_TRUE(slow.waitForConnected(1000));
    // The cuts fall inside fields: the first piece has 3 of the 4 count bytes, the second ends 3
    // characters into the first path, and the third holds the remaining 25 bytes.
    const QByteArray pieces[] = {message.left(3), message.mid(3, 8), message.mid(11)};
    for (const QByteArray& piece : pieces) {
        // Checked before each write, so it covers the state after the first and the second piece,
        // when the message is still incomplete.
        EXPECT_TRUE(received.empty());
        slow.write(piece);
        ASSERT_TRUE(slow.waitForBytesWritten(1000));
        LetItRead();
    }
    WaitUntil([&] { return !received.empty(); });
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], (std::vector<std::string>{"/forms/a.vlx", "/forms/b.vlx"}));
    slow.disconnectFromServer();

    // A start that ends halfway through its message hands nothing over, and the next one
    // is still heard.
    QLocalSocket cut;
    cut.connectToServer(QString::fromStdString(name));
    ASSERT_TRUE(cut.waitForConnected(1000));
    // 34 of the 36 bytes are sent. The first path is complete in them, yet it must not be handed
    // on without the second.
    cut.write(message.left(message.size() - 2));
    ASSERT_TRUE(cut.waitForBytesWritten(1000));
    cut.abort();
    LetItRead();
    // Still the one hand-over from the slow socket.
    EXPECT_EQ(received.size(), 1u);
    ASSERT_TRUE(SingleInstance(name).HandOver({"/forms/c.vlx"}));
    WaitUntil([&] { return received.size() == 2; });
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[1], std::vector<std::string>{"/forms/c.vlx"});
}

// Opening the paths can run a box with its own event loop. By then the connection that
// brought them is closed, so that nothing of it is handled under the box.
TEST(SingleInstance, PathsAreHandedOnOnlyOnceTheirConnectionIsClosed)
{
    const std::string name = TestInstanceName("closed");
    SingleInstance first(name);
    QLocalSocket later;
    std::vector<bool> closedWhenHandedOn;
    ASSERT_TRUE(first.Listen([&](const std::vector<std::string>&) {
        // This wait runs the event loop inside the callback, just as a box would. If the listener
        // closed the connection only after the callback returned, the wait would run out and false
        // would be recorded.
        WaitUntil([&] { return later.state() == QLocalSocket::UnconnectedState; });
        closedWhenHandedOn.push_back(later.state() == QLocalSocket::UnconnectedState);
    }));
    later.connectToServer(QString::fromStdString(name));
    ASSERT_TRUE(later.waitForConnected(1000));
    later.write(HandOverMessage({"/forms/a.vlx"}));
    ASSERT_TRUE(later.waitForBytesWritten(1000));
    WaitUntil([&] { return !closedWhenHandedOn.empty(); });
    // Comparing the whole vector also proves that the callback ran just once.
    EXPECT_EQ(closedWhenHandedOn, std::vector<bool>{true});
}

TEST(SingleInstance, AMessageAnnouncingMorePathsThanAStartSendsHandsNothingOver)
{
    const std::string name = TestInstanceName("toomany");
    SingleInstance first(name);
    std::vector<std::vector<std::string>> received;
    ASSERT_TRUE(first.Listen([&received](const std::vector<std::string>& paths) { received.push_back(paths); }));
    std::vector<QByteArray> paths;
    // The <= makes it one path more than the limit. The message is written by hand because
    // HandOver keeps to the limit itself, as the first test shows.
    for (size_t i = 0; i <= SingleInstance::kMaxPaths; ++i)
        paths.push_back("/forms/" + QByteArray::number(qulonglong(i)));
    QLocalSocket later;
    later.connectToServer(QString::fromStdString(name));
    ASSERT_TRUE(later.waitForConnected(1000));
    later.write(HandOverMessage(paths));
    ASSERT_TRUE(later.waitForBytesWritten(1000));
    // This side never disconnects, so reaching the unconnected state means the listener closed the
    // connection.
    WaitUntil([&] { return later.state() == QLocalSocket::UnconnectedState; });
    EXPECT_EQ(later.state(), QLocalSocket::UnconnectedState);
    // A few more turns, so that a late hand-over would still be seen before the list is checked.
    LetItRead();
    EXPECT_TRUE(received.empty());
}

TEST(SingleInstance, ConnectionsPastTheLimitAreClosedAtOnceAndTheListenerStaysHeard)
{
    const std::string name = TestInstanceName("held");
    SingleInstance first(name);
    std::vector<std::vector<std::string>> received;
    ASSERT_TRUE(first.Listen([&received](const std::vector<std::string>& paths) { received.push_back(paths); }));
    std::vector<std::unique_ptr<QLocalSocket>> held;
    // These sockets connect and send nothing, each taking up one of the listener's places.
    for (size_t i = 0; i < SingleInstance::kMaxConnections; ++i) {
        held.push_back(std::make_unique<QLocalSocket>());
        held.back()->connectToServer(QString::fromStdString(name));
        ASSERT_TRUE(held.back()->waitForConnected(1000));
    }
    // The listener has to take in all the held connections first, so that the next one is really
    // the one past the limit.
    LetItRead();
    QLocalSocket extra;
    extra.connectToServer(QString::fromStdString(name));
    // Connecting still succeeds; the refusal shows only afterwards, when the listener closes the
    // connection.
    ASSERT_TRUE(extra.waitForConnected(1000));
    WaitUntil([&] { return extra.state() == QLocalSocket::UnconnectedState; });
    EXPECT_EQ(extra.state(), QLocalSocket::UnconnectedState);
    // Room must not be made by dropping a connection that was there earlier.
    for (const auto& socket : held) EXPECT_EQ(socket->state(), QLocalSocket::ConnectedState);

    // Once the held connections close, a start is heard again.
    held.clear();
    // The listener learns of the closed sockets through the event loop. Without these turns their
    // places could still be taken when the next start connects.
    LetItRead();
    ASSERT_TRUE(SingleInstance(name).HandOver({"/forms/a.vlx"}));
    WaitUntil([&] { return !received.empty(); });
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], std::vector<std::string>{"/forms/a.vlx"});
}

TEST(SingleInstance, WithoutARunningInstanceNothingIsHandedOver)
{
    // Nothing listens under this name, and the false result is how a start can tell that no other
    // instance took its paths.
    EXPECT_FALSE(SingleInstance(TestInstanceName("alone")).HandOver({"/forms/a.vlx"}));
}

} // namespace
