// The alarm input, alarm output and exception handling pages over their own
// records, filled and saved through the page (as the window's answer would);
// every byte no row names carries a pattern so that a stray write shows.
#include "deviceconfig/CurrentDevice.h"
#include "deviceconfig/PageRegistry.h"
#include "deviceconfig/alarmio/AlarmIoPages.h"
#include "telvo/wire/RecordLayouts.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QtGlobal>

#include <cstring>
#include <functional>
#include <memory>

using namespace kova::layout;
using kova::wire::RecordView;

namespace {

using Setup = std::function<void(RecordView&)>;

QByteArray patterned(int size)
{
    QByteArray r(size, '\0');
    for (int i = 0; i < size; ++i)
        r[i] = char((i * 29 + 7) & 0xff);
    return r;
}

std::unique_ptr<CConfigPageBase> makePage(int type)
{
    return std::unique_ptr<CConfigPageBase>(PageRegistry::create(type, nullptr));
}

template <typename W> W* child(QWidget& page, const QString& name)
{
    W* w = page.findChild<W*>(name);
    if (!w)
        qFatal("no control %s", qPrintable(name));
    return w;
}

// The record arrives for the current device and channel, as the window delivers it.
void deliver(CConfigPageBase& page, const QByteArray& record)
{
    std::memcpy(page.buffer(), record.constData(), size_t(record.size()));
    page.onUpdateConfig(page.configType(), currentDevice().deviceId, currentDevice().channel);
}

// Saves into the page's buffer (the binding's write, without the window) and returns it.
QByteArray saved(CConfigPageBase& page)
{
    const QString failure = page.binding().save(page.buffer(), page.recordSize());
    if (!failure.isEmpty())
        qWarning("save refused: %s", qPrintable(failure));
    return QByteArray(page.buffer(), page.recordSize());
}

QStringList differences(const QByteArray& a, const QByteArray& b)
{
    QStringList out;
    for (int i = 0; i < qMin(a.size(), b.size()); ++i)
        if (a[i] != b[i])
            out << QString("%1:%2>%3").arg(i).arg(quint8(a[i])).arg(quint8(b[i]));
    return out;
}

QByteArray outputRecord(int count, const QList<int>& modes, const QList<int>& status)
{
    QByteArray r = patterned(AlarmOutput::size);
    RecordView v(r.data(), size_t(r.size()));
    v.setInteger(AlarmOutput::outputCount, count);
    for (int i = 0; i < modes.size(); ++i)
        v.setInteger(AlarmOutput::mode(i), modes[i]);
    for (int i = 0; i < status.size(); ++i)
        v.setInteger(AlarmOutput::status(i), status[i]);
    return r;
}

// Per output column 1..8: "-" hidden, "." no mode, "A"/"M"/"C" the mode checked.
QString outputColumns(QWidget& page)
{
    QString out;
    for (int c = 1; c <= 8; ++c) {
        QChar mark = '.';
        for (int r = 0; r < 3; ++r) {
            auto* b = child<QAbstractButton>(page, QString("radioButton%1_%2").arg(c).arg(r + 1));
            if (b->isChecked())
                mark = QLatin1String("AMC").at(r);
        }
        const bool shown =
            !child<QLabel>(page, c == 1 ? QString("label") : QString("label_%1").arg(c))
                 ->isHidden();
        out += shown ? mark : QChar('-');
    }
    return out;
}

// Per status box 1..8: "-" hidden, "x" checked, "o" unchecked.
QString statusBoxes(QWidget& page)
{
    QString out;
    for (int c = 1; c <= 8; ++c) {
        auto* box = child<QCheckBox>(page, QString("checkBox%1").arg(c));
        out += box->isHidden() ? '-' : box->isChecked() ? 'x' : 'o';
    }
    return out;
}

// A type-42 record: pattern everywhere, then the header bytes listed set to 1
// and the others 0, and a lower limit of 15.
QByteArray exceptionRecord(const QList<int>& headerBytes)
{
    QByteArray r = patterned(Exception::size);
    for (int i = 0; i < Exception::headerSize; ++i)
        r[i] = char(headerBytes.contains(i) ? 1 : 0);
    RecordView(r.data(), size_t(r.size())).setInteger(Exception::lowerLimit, 15);
    return r;
}

QStringList items(QComboBox* combo)
{
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

void selectText(QComboBox* combo, const QString& text)
{
    const int i = combo->findText(text);
    if (i < 0)
        qFatal("no item %s", qPrintable(text));
    combo->setCurrentIndex(i);
}

} // namespace

Q_DECLARE_METATYPE(Setup)

class TstAlarmIoPages : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void outputFill_data();
    void outputFill();
    void outputAllClosedWritesModesAndClearsStatus();
    void outputSecondDeviceWithMoreOutputsShowsThem();
    void exceptionEvents_data();
    void exceptionEvents();
    void exceptionSaveTouchesOnlyTheEventShown_data();
    void exceptionSaveTouchesOnlyTheEventShown();
    void exceptionNetworkAbortRecordChannels();
    void exceptionMaskKeptWhenTheRowIsNotOffered();
    void exceptionLowerLimitTakesDigitsOnly();
    void exceptionHiddenScreenTipGoesBackAsLoaded();
};

void TstAlarmIoPages::initTestCase()
{
    registerAlarmIoPages();
    currentDevice().deviceId = 7;
    currentDevice().channel = 0;
    currentDevice().deviceKind = 2;
}

void TstAlarmIoPages::outputFill_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("modes");
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("loaded");
    const QList<int> four{0, 1, 2, 0};
    QTest::newRow("0 outputs: waiting, nothing filled") << 0 << four << "........"
                                                        << "oooooooo" << false;
    QTest::newRow("1 output") << 1 << QList<int>{2} << "C-------"
                              << "o-------" << true;
    QTest::newRow("4 outputs, modes 0 1 2 0") << 4 << four << "AMCA----"
                                              << "oxoo----" << true;
    QTest::newRow("4 outputs, mode 3 clears its column")
        << 4 << QList<int>{0, 3, 2, 0} << "A.CA----"
        << "oxoo----" << true;
    QTest::newRow("8 outputs") << 8 << QList<int>{1, 1, 1, 1, 2, 2, 2, 0} << "MMMMCCCA"
                               << "oxooxxxx" << true;
    QTest::newRow("9 outputs: waiting, nothing filled") << 9 << four << "........"
                                                        << "oooooooo" << false;
}

void TstAlarmIoPages::outputFill()
{
    QFETCH(int, count);
    QFETCH(QList<int>, modes);
    QFETCH(QString, columns);
    QFETCH(QString, status);
    QFETCH(bool, loaded);
    auto page = makePage(47);
    QVERIFY(page);
    QVERIFY2(page->binding().problems().isEmpty(),
             qPrintable(page->binding().problems().join(',')));
    page->setDisabled(true); // as a shown page waits for its record
    // Every column first showed Manual (a previous device), then this record arrives.
    deliver(*page, outputRecord(8, {1, 1, 1, 1, 1, 1, 1, 1}, {}));
    page->setDisabled(true);
    const QByteArray record = outputRecord(count, modes, {0, 1, 0, 0});
    deliver(*page, record);
    QCOMPARE(page->isEnabled(), loaded);
    if (!loaded)
        return; // the form still shows the previous record: not asserted further
    QCOMPARE(outputColumns(*page), columns);
    QCOMPARE(statusBoxes(*page), status);
    // Untouched: every byte goes back as received (a column without mode included).
    QCOMPARE(differences(record, saved(*page)), QStringList());
}

void TstAlarmIoPages::outputAllClosedWritesModesAndClearsStatus()
{
    auto page = makePage(47);
    const QByteArray record = outputRecord(4, {0, 1, 2, 0}, {0, 1, 0, 0});
    deliver(*page, record);
    child<QAbstractButton>(*page, "radioButton0_3")->click();
    QCOMPARE(outputColumns(*page), QString("CCCC----"));
    QByteArray expected = record;
    RecordView v(expected.data(), size_t(expected.size()));
    for (int i = 0; i < 4; ++i) {
        v.setInteger(AlarmOutput::mode(i), 2);
        v.setInteger(AlarmOutput::status(i), 0);
    }
    QCOMPARE(differences(expected, saved(*page)), QStringList());
    // "All" Auto afterwards reaches the listed outputs only.
    child<QAbstractButton>(*page, "radioButton0_1")->click();
    QCOMPARE(outputColumns(*page), QString("AAAA----"));
}

void TstAlarmIoPages::outputSecondDeviceWithMoreOutputsShowsThem()
{
    auto page = makePage(47);
    deliver(*page, outputRecord(2, {1, 1}, {}));
    QCOMPARE(outputColumns(*page), QString("MM------"));
    currentDevice().deviceId = 8;
    deliver(*page, outputRecord(6, {0, 0, 2, 2, 1, 3}, {0, 0, 0, 0, 0, 1}));
    currentDevice().deviceId = 7;
    QCOMPARE(outputColumns(*page), QString("AACCM.--"));
    QCOMPARE(statusBoxes(*page), QString("ooooox--"));
}

void TstAlarmIoPages::exceptionEvents_data()
{
    QTest::addColumn<QList<int>>("header");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("all five, in the list's order")
        << QList<int>{5, 6, 7, 8, 9}
        << QStringList{"Storage Device Not Exist", "Storage Space Lack Alarm", "Storage Failure",
                       "IP Conflict", "Network Abort"};
    QTest::newRow("IP conflict and network abort")
        << QList<int>{5, 6} << QStringList{"IP Conflict", "Network Abort"};
    QTest::newRow("disk events only")
        << QList<int>{7, 9} << QStringList{"Storage Device Not Exist", "Storage Failure"};
    QTest::newRow("none") << QList<int>{0, 1, 2} << QStringList{};
}

void TstAlarmIoPages::exceptionEvents()
{
    QFETCH(QList<int>, header);
    QFETCH(QStringList, events);
    auto page = makePage(42);
    QVERIFY(page);
    QVERIFY2(page->binding().problems().isEmpty(),
             qPrintable(page->binding().problems().join(',')));
    const QByteArray record = exceptionRecord(header);
    deliver(*page, record);
    auto* list = child<QComboBox>(*page, "comboBoxExceptionHandlingEvent");
    QCOMPARE(items(list), events);
    QCOMPARE(list->currentIndex(), events.isEmpty() ? -1 : 0);
    QCOMPARE(differences(record, saved(*page)), QStringList());
}

void TstAlarmIoPages::exceptionSaveTouchesOnlyTheEventShown_data()
{
    // Every switch shown (header byte 11 clear), each toggled with Enable:
    // the bytes of that event only, at the record's offsets.
    QTest::addColumn<QString>("event");
    QTest::addColumn<QList<int>>("offsets");
    QTest::newRow("storage missing")
        << "Storage Device Not Exist" << QList<int>{16, 1489, 1490, 1491, 1492};
    QTest::newRow("storage failure")
        << "Storage Failure" << QList<int>{1572, 3045, 3046, 3047, 3048};
    QTest::newRow("space lack") << "Storage Space Lack Alarm"
                                << QList<int>{3140, 4617, 4618, 4619, 4620};
    QTest::newRow("network abort: no e-mail, no phone")
        << "Network Abort" << QList<int>{4716, 6189, 6192};
    QTest::newRow("IP conflict: no e-mail, no phone")
        << "IP Conflict" << QList<int>{6272, 7745, 7748};
}

void TstAlarmIoPages::exceptionSaveTouchesOnlyTheEventShown()
{
    QFETCH(QString, event);
    QFETCH(QList<int>, offsets);
    auto page = makePage(42);
    const QByteArray record = exceptionRecord({0, 1, 2, 5, 6, 7, 8, 9, 10});
    deliver(*page, record);
    auto* list = child<QComboBox>(*page, "comboBoxExceptionHandlingEvent");
    // An edit of another event first: dropped by the switch.
    selectText(list, event == "IP Conflict" ? "Storage Failure" : "IP Conflict");
    child<QCheckBox>(*page, "checkBoxEnable")->toggle();
    selectText(list, event);
    for (const char* name : {"checkBoxEnable", "checkBoxScreenTip", "checkBoxBusser",
                             "checkBoxSendEmail", "checkBoxPMS"}) {
        auto* box = child<QCheckBox>(*page, name);
        if (!box->isHidden())
            box->toggle();
    }
    const QByteArray after = saved(*page);
    QList<int> changed;
    for (int i = 0; i < record.size(); ++i)
        if (record[i] != after[i]) {
            changed << i;
            QCOMPARE(int(after[i]), record[i] ? 0 : 1); // pattern bytes are non-zero: now 0
        }
    QCOMPARE(changed, offsets);
}

void TstAlarmIoPages::exceptionNetworkAbortRecordChannels()
{
    currentDevice().localChannels = 3;
    auto page = makePage(42);
    QByteArray record = exceptionRecord({5, 6, 10, 11});
    RecordView(record.data(), size_t(record.size())).setInteger(kova::wire::u32(4720), 0b101);
    deliver(*page, record);
    auto* list = child<QComboBox>(*page, "comboBoxExceptionHandlingEvent");
    QCOMPARE(items(list), (QStringList{"IP Conflict", "Network Abort"}));
    QVERIFY(child<QCheckBox>(*page, "checkBoxScreenTip")->isHidden());
    selectText(list, "Network Abort");
    auto* channels = child<QComboBox>(*page, "comboBoxRecordChannel");
    QCOMPARE(items(channels), (QStringList{"Channel1 Enable", "Channel2", "Channel3 Enable"}));
    channels->setCurrentIndex(2);
    child<QCheckBox>(*page, "checkBoxEnableRecord")->setChecked(false);
    QCOMPARE(channels->itemText(2), QStringLiteral("Channel3"));
    const QByteArray after = saved(*page);
    QCOMPARE(differences(record, after), QStringList{"4720:5>1"});
    currentDevice().localChannels = 0;
}

void TstAlarmIoPages::exceptionMaskKeptWhenTheRowIsNotOffered()
{
    // Byte 10 clear: no record row; an edit of the event leaves the mask as received.
    currentDevice().localChannels = 3;
    auto page = makePage(42);
    const QByteArray record = exceptionRecord({6, 11});
    deliver(*page, record);
    QVERIFY(child<QComboBox>(*page, "comboBoxRecordChannel")->isHidden());
    child<QCheckBox>(*page, "checkBoxEnable")->toggle();
    QCOMPARE(differences(record, saved(*page)).size(), 1); // the enable byte alone
    currentDevice().localChannels = 0;
}

void TstAlarmIoPages::exceptionLowerLimitTakesDigitsOnly()
{
    auto page = makePage(42);
    const QByteArray record = exceptionRecord({8});
    deliver(*page, record);
    auto* limit = child<QLineEdit>(*page, "lineEditLowerLimit");
    QCOMPARE(limit->text(), QStringLiteral("15"));
    limit->clear();
    QTest::keyClicks(limit, "5d");
    QCOMPARE(limit->text(), QStringLiteral("5"));
    QTest::keyClicks(limit, "07");
    QCOMPARE(limit->text(), QStringLiteral("50"));
    QCOMPARE(differences(record, saved(*page)), QStringList{"3144:15>50"});
}

void TstAlarmIoPages::exceptionHiddenScreenTipGoesBackAsLoaded()
{
    auto page = makePage(42);
    QByteArray record = exceptionRecord({2, 9, 11});
    record[1489] = char(2); // Screen Tip of "Storage Device Not Exist", hidden by byte 11
    deliver(*page, record);
    QVERIFY(child<QCheckBox>(*page, "checkBoxScreenTip")->isHidden());
    child<QCheckBox>(*page, "checkBoxEnable")->toggle();
    child<QCheckBox>(*page, "checkBoxBusser")->toggle();
    const QByteArray after = saved(*page);
    QCOMPARE(int(after[1489]), 2);
    QCOMPARE(differences(record, after).size(), 2); // enable and buzzer
}

QTEST_MAIN(TstAlarmIoPages)
#include "tst_alarmiopages.moc"
