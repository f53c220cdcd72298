// Requests of the system to end the program become a signal on the event loop, in the
// order they came, also when they came before the loop ran; the handlers go with the
// object.
#include "platform/TerminationRequests.h"

#include <QSignalSpy>
#include <QtTest>

#include <csignal>

using kova::platform::TerminationRequests;

namespace {

sighandler_t currentHandler(int signalNumber)
{
    struct sigaction action = {};
    ::sigaction(signalNumber, nullptr, &action);
    return action.sa_handler;
}

} // namespace

class tst_TerminationRequests : public QObject
{
    Q_OBJECT
private slots:
    void eachSignalBecomesARequest_data();
    void eachSignalBecomesARequest();
    void signalsBeforeTheLoopWaitForIt();
    void defaultActionsComeBackAtTheEnd();
};

void tst_TerminationRequests::eachSignalBecomesARequest_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM (service stop, end of session)") << int(SIGTERM);
    QTest::newRow("SIGINT (Ctrl+C)") << int(SIGINT);
    QTest::newRow("SIGHUP (terminal gone)") << int(SIGHUP);
}

void tst_TerminationRequests::eachSignalBecomesARequest()
{
    QFETCH(int, signalNumber);
    TerminationRequests requests;
    QVERIFY(requests.isActive());
    QSignalSpy spy(&requests, &TerminationRequests::requested);
    QCOMPARE(::raise(signalNumber), 0); // the process lives on
    QVERIFY(spy.wait(10000));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().toInt(), signalNumber);
}

void tst_TerminationRequests::signalsBeforeTheLoopWaitForIt()
{
    TerminationRequests requests;
    QSignalSpy spy(&requests, &TerminationRequests::requested);
    QCOMPARE(::raise(SIGHUP), 0);
    QCOMPARE(::raise(SIGTERM), 0);
    QCOMPARE(spy.count(), 0); // nothing runs inside the handler
    QTRY_COMPARE(spy.count(), 2);
    QCOMPARE(spy.at(0).first().toInt(), int(SIGHUP));
    QCOMPARE(spy.at(1).first().toInt(), int(SIGTERM));
}

void tst_TerminationRequests::defaultActionsComeBackAtTheEnd()
{
    {
        TerminationRequests requests;
        QVERIFY(currentHandler(SIGTERM) != SIG_DFL);
        // One at a time: a second object stays inactive and changes nothing.
        TerminationRequests second;
        QVERIFY(!second.isActive());
    }
    for (int s : {SIGTERM, SIGINT, SIGHUP})
        QVERIFY(currentHandler(s) == SIG_DFL);
    TerminationRequests again;
    QVERIFY(again.isActive());
}

QTEST_GUILESS_MAIN(tst_TerminationRequests)
#include "tst_terminationrequests.moc"
