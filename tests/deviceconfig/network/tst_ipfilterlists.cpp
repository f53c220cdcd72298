// The IP filter's working copy: sequences of adds and deletes -> the refusal
// and both lists' slots.
#include "deviceconfig/network/IpFilterLists.h"
#include "telvo/wire/NetworkServiceLayouts.h"

#include <QHostAddress>
#include <QtTest>

namespace IpFilter = kova::layout::IpFilter;
using Added = IpFilterLists::Added;

namespace {

quint32 ip(const char* text)
{
    return QHostAddress(QString::fromLatin1(text)).toIPv4Address();
}

// Lists from their slots' addresses in dotted form (empty: a free slot).
IpFilterLists listsOf(const QStringList& banned, const QStringList& trusted)
{
    QByteArray record(IpFilter::size, '\0');
    kova::wire::RecordView view(record.data(), size_t(record.size()));
    const std::pair<int32_t, const QStringList*> parts[] = {{IpFilter::banned, &banned},
                                                            {IpFilter::trusted, &trusted}};
    for (const auto& [start, texts] : parts)
        for (int i = 0; i < texts->size(); ++i)
            if (!texts->at(i).isEmpty())
                view.setInteger(kova::wire::u32(start + 4 * i),
                                qToBigEndian(ip(qPrintable(texts->at(i)))));
    IpFilterLists lists;
    lists.load(view);
    return lists;
}

QStringList slotsOf(const IpFilterLists& lists, IpFilterLists::List list)
{
    QStringList out;
    for (int i = 0; i < IpFilterLists::kSlots; ++i)
        out << (lists.slot(list, i) ? QHostAddress(lists.slot(list, i)).toString() : QString());
    while (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

} // namespace

Q_DECLARE_METATYPE(Added)

class TstIpFilterLists : public QObject
{
    Q_OBJECT
private slots:
    void add_data();
    void add();
    void remove_data();
    void remove();
    void recordRoundTrip();
};

void TstIpFilterLists::add_data()
{
    QTest::addColumn<QStringList>("banned");
    QTest::addColumn<QStringList>("trusted");
    QTest::addColumn<int>("list");
    QTest::addColumn<QString>("address");
    QTest::addColumn<Added>("result");
    QTest::addColumn<QStringList>("bannedAfter");
    QTest::addColumn<QStringList>("trustedAfter");
    const QStringList gap = {"10.0.0.1", "", "10.0.0.3"};
    QTest::newRow("banned: appended after the used slots, which move up")
        << gap << QStringList{} << 0 << "10.0.0.4" << Added::Yes
        << QStringList{"10.0.0.1", "10.0.0.3", "10.0.0.4"} << QStringList{};
    QTest::newRow("trust list: the banned list keeps its gap")
        << gap << QStringList{} << 1 << "10.0.0.4" << Added::Yes << gap << QStringList{"10.0.0.4"};
    QTest::newRow("the computer's address")
        << gap << QStringList{} << 1 << "10.9.9.9" << Added::HostAddress << gap << QStringList{};
    QTest::newRow("0.0.0.0") << gap << QStringList{} << 0 << "0.0.0.0" << Added::NotAnAddress << gap
                             << QStringList{};
    QTest::newRow("in both: the lower slot wins (trust slot 0)")
        << QStringList{"10.0.0.1", "10.0.0.7"} << QStringList{"10.0.0.7"} << 0 << "10.0.0.7"
        << Added::InTrusted << QStringList{"10.0.0.1", "10.0.0.7"} << QStringList{"10.0.0.7"};
    QTest::newRow("in both at equal slots: the banned list wins")
        << QStringList{"10.0.0.7"} << QStringList{"10.0.0.7"} << 1 << "10.0.0.7" << Added::InBanned
        << QStringList{"10.0.0.7"} << QStringList{"10.0.0.7"};
    QStringList full;
    for (int i = 0; i < 64; ++i)
        full << QStringLiteral("10.1.0.%1").arg(i + 1);
    QTest::newRow("a full list: refused, nothing stored")
        << full << QStringList{} << 0 << "10.2.0.1" << Added::ListFull << full << QStringList{};
    QTest::newRow("a full banned list, the trust list takes it")
        << full << QStringList{} << 1 << "10.2.0.1" << Added::Yes << full
        << QStringList{"10.2.0.1"};
}

void TstIpFilterLists::add()
{
    QFETCH(QStringList, banned);
    QFETCH(QStringList, trusted);
    QFETCH(int, list);
    QFETCH(QString, address);
    QFETCH(Added, result);
    QFETCH(QStringList, bannedAfter);
    QFETCH(QStringList, trustedAfter);
    IpFilterLists lists = listsOf(banned, trusted);
    QCOMPARE(lists.add(IpFilterLists::List(list), ip(qPrintable(address)), {ip("10.9.9.9")}),
             result);
    QCOMPARE(slotsOf(lists, IpFilterLists::Banned), bannedAfter);
    QCOMPARE(slotsOf(lists, IpFilterLists::Trusted), trustedAfter);
}

void TstIpFilterLists::remove_data()
{
    QTest::addColumn<QVector<int>>("rows");
    QTest::addColumn<bool>("done");
    QTest::addColumn<QStringList>("bannedAfter");
    QTest::newRow("none checked") << QVector<int>{} << false
                                  << QStringList{"10.0.0.1", "", "10.0.0.3", "10.0.0.4"};
    QTest::newRow("the middle row")
        << QVector<int>{1} << true << QStringList{"10.0.0.1", "10.0.0.4"};
    QTest::newRow("all") << QVector<int>{0, 1, 2} << true << QStringList{};
}

void TstIpFilterLists::remove()
{
    QFETCH(QVector<int>, rows);
    QFETCH(bool, done);
    QFETCH(QStringList, bannedAfter);
    IpFilterLists lists = listsOf({"10.0.0.1", "", "10.0.0.3", "10.0.0.4"}, {"10.0.0.9"});
    QCOMPARE(lists.remove(IpFilterLists::Banned, rows), done);
    QCOMPARE(slotsOf(lists, IpFilterLists::Banned), bannedAfter);
    QCOMPARE(slotsOf(lists, IpFilterLists::Trusted), QStringList{"10.0.0.9"});
}

void TstIpFilterLists::recordRoundTrip()
{
    // The record's bytes are the octets in dotted order; bytes 1..3 are not the lists'.
    QByteArray record(IpFilter::size, '\x5a');
    kova::wire::RecordView view(record.data(), size_t(record.size()));
    const IpFilterLists lists = listsOf({"192.168.1.20"}, {});
    lists.store(view);
    QCOMPARE(record.mid(IpFilter::banned, 4).toHex(), QByteArray("c0a80114"));
    QCOMPARE(record.mid(IpFilter::banned + 4, 4), QByteArray(4, '\0'));
    QCOMPARE(record.mid(1, 3), QByteArray(3, '\x5a'));
}

QTEST_MAIN(TstIpFilterLists)
#include "tst_ipfilterlists.moc"
