// The network thread's socket watch: a wait answers the sockets that have
// something and only those, under their keys and with what they wait for; a
// socket is handed to the kernel again only when that changes; a new socket
// that got its closed predecessor's number is watched; and what the kernel
// still reports of a closed socket whose copy lives on (a child process
// between fork and exec) is not taken for the key's new socket.
#include "SocketWatch.h"

#include <QtTest>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

using telvo::SocketWatch;

namespace {

struct Pair
{
    Pair()
    {
        if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, fds) != 0)
            fds[0] = fds[1] = -1;
    }
    ~Pair()
    {
        closeWatched();
        if (fds[1] >= 0)
            close(fds[1]);
    }
    void closeWatched()
    {
        if (fds[0] >= 0)
            close(fds[0]);
        fds[0] = -1;
    }
    int watched() const { return fds[0]; }
    void send() const { QVERIFY(write(fds[1], "x", 1) == 1); }
    int fds[2];
};

std::vector<long> keysOf(const std::vector<SocketWatch::Ready>& ready, short flag)
{
    std::vector<long> keys;
    for (const SocketWatch::Ready& r : ready)
        if (r.revents & flag)
            keys.push_back(r.key);
    std::sort(keys.begin(), keys.end());
    return keys;
}

} // namespace

class SocketWatchTest : public QObject
{
    Q_OBJECT

private slots:
    void answersTheSocketsThatHaveSomething();
    void aSocketWithItsPredecessorsNumberIsWatched();
    void aClosedSocketsCopyIsNotTakenForTheNewSocket();
};

void SocketWatchTest::answersTheSocketsThatHaveSomething()
{
    SocketWatch watch;
    QVERIFY(watch.open());
    Pair a, b, c;
    watch.set(1, a.watched(), 0, POLLIN);
    watch.set(2, b.watched(), 0, POLLIN);
    watch.set(3, c.watched(), 0, POLLIN);
    QCOMPARE(watch.changes(), 3);
    std::vector<SocketWatch::Ready> ready;
    QVERIFY(watch.wait(0, ready));
    QVERIFY(ready.empty());

    a.send();
    c.send();
    QVERIFY(watch.wait(1000, ready));
    QCOMPARE(keysOf(ready, POLLIN), (std::vector<long>{1, 3}));
    for (const SocketWatch::Ready& r : ready)
        QCOMPARE(r.fd, r.key == 1 ? a.watched() : c.watched());

    // Set again as they are: the kernel is not asked. Waiting to write too: it is.
    watch.set(1, a.watched(), 0, POLLIN);
    watch.set(2, b.watched(), 0, POLLIN);
    QCOMPARE(watch.changes(), 3);
    watch.set(2, b.watched(), 0, POLLIN | POLLOUT);
    QCOMPARE(watch.changes(), 4);
    QVERIFY(watch.wait(1000, ready));
    QCOMPARE(keysOf(ready, POLLOUT), (std::vector<long>{2}));
    QCOMPARE(keysOf(ready, POLLIN), (std::vector<long>{1, 3}));
}

void SocketWatchTest::aSocketWithItsPredecessorsNumberIsWatched()
{
    SocketWatch watch;
    QVERIFY(watch.open());
    auto first = std::make_unique<Pair>();
    const int number = first->watched();
    watch.set(7, number, 0, POLLIN);
    first->closeWatched();
    // The lowest free number: the one just closed.
    Pair second;
    QCOMPARE(second.watched(), number);
    watch.set(7, second.watched(), 1, POLLIN);
    second.send();
    std::vector<SocketWatch::Ready> ready;
    QVERIFY(watch.wait(1000, ready));
    QCOMPARE(keysOf(ready, POLLIN), (std::vector<long>{7}));
    QCOMPARE(ready.front().generation, 1u);
}

void SocketWatchTest::aClosedSocketsCopyIsNotTakenForTheNewSocket()
{
    SocketWatch watch;
    QVERIFY(watch.open());
    Pair old;
    watch.set(5, old.watched(), 0, POLLIN);
    // A copy keeps the closed socket in the kernel's set, and it has something.
    const int copy = dup(old.watched());
    QVERIFY(copy >= 0);
    const auto closeCopy = qScopeGuard([copy] { close(copy); });
    old.closeWatched();
    old.send();
    Pair replacement;
    watch.set(5, replacement.watched(), 1, POLLIN);
    std::vector<SocketWatch::Ready> ready;
    QVERIFY(watch.wait(100, ready));
    QVERIFY2(ready.empty(), "the old socket's data reported as the new socket's");
    replacement.send();
    QVERIFY(watch.wait(1000, ready));
    QCOMPARE(keysOf(ready, POLLIN), (std::vector<long>{5}));
    QCOMPARE(ready.front().fd, replacement.watched());
}

QTEST_GUILESS_MAIN(SocketWatchTest)
#include "tst_socketwatch.moc"
