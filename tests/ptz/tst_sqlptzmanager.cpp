// The PTZ store on files of the test's own: the exact schema, the preset upsert with its
// tour renaming, the delete variants, devices kept apart, names that look like SQL, and
// what the user sees when the file cannot be opened or written.
#include "ModalBoxCatcher.h"
#include "ptz/CSqlPtzManager.h"
#include "widgets/FancyMessageBox.h"

#include <QFile>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// PtzType picks the table a save goes to: 0 is a preset, 1 a tour point. Channel and time come
// last and are both plain ints, so swapping them still compiles; row(7, 0, 4, "Door", 3, 9) means
// channel 3, time 9.
Telvo_PTZPresetInfo row(int device, int type, int presetNo, const QString& name, int channel = 0,
                        int time = 0)
{
    Telvo_PTZPresetInfo r;
    r.DeviceID = device;
    r.ChannelID = channel;
    r.PtzType = type;
    r.PtzPresetNo = presetNo;
    r.Time = time;
    setPresetName(r, name);
    return r;
}

// Table 0 reads the presets and 1 the tour points of one device. The result of queryTours is not
// looked at, so a read that fails shows up here as a list with count 0.
std::unique_ptr<Telvo_PTZPresetList> rows(CSqlPtzManager& store, long device, int table)
{
    auto list = std::make_unique<Telvo_PTZPresetList>();
    store.queryTours(device, table, list.get());
    return list;
}

// Keeps the order and the repeats that the store delivers, so a tour of 4, 4, 5, 4 compares as
// exactly that sequence and a wrongly removed repeat is noticed.
QList<int> presetNumbers(CSqlPtzManager& store, long device, int table)
{
    QList<int> numbers;
    const auto list = rows(store, device, table);
    for (int i = 0; i < list->count; ++i)
        numbers << list->records[i].PtzPresetNo;
    return numbers;
}

} // namespace

// Qt Test runs the private slots in the order they are declared and feeds each one from the slot
// of the same name ending in _data, if there is one. The tests share the folder and the counter
// below, but no rows, because each works on a database file of its own.
class tst_SqlPtzManager : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void schemaIsExactAndSurvivesASecondStart();
    void presetUpsertKeepsOneRowAndRenamesItsTourPoints();
    void deleteVariants_data();
    void deleteVariants();
    void queryAllDeliversOnlyTheDevicesRows();
    void namesAreStoredAsText_data();
    void namesAreStoredAsText();
    void tourListHoldsAtMost255Points();
    void unusableFileIsReportedNotFatal_data();
    void unusableFileIsReportedNotFatal();
    void failedWriteIsReported();

private:
    // Returns null when the store does not open. QVERIFY cannot be used inside, since it returns
    // without a value, so every caller has to check the pointer first.
    std::unique_ptr<CSqlPtzManager> openStore(const QString& file = QString());

    // Deleted with its contents when the test object goes, so file names inside it must stay
    // distinct for the whole run.
    QTemporaryDir m_dir;
    // Numbers both the default files and the connections. Qt replaces an existing connection when
    // its name is used again, so a number must not be repeated.
    int m_connections = 0;
};

void tst_SqlPtzManager::initTestCase()
{
    QVERIFY(m_dir.isValid());
    FancyMessageBox::instance();
}

std::unique_ptr<CSqlPtzManager> tst_SqlPtzManager::openStore(const QString& file)
{
    // Counted even when a file is given: two stores on the same file still get different
    // connection names, such as ptzs-test-1 and ptzs-test-2.
    ++m_connections;
    const QString path =
        file.isEmpty() ? m_dir.filePath(QStringLiteral("store%1.db").arg(m_connections)) : file;
    auto store =
        std::make_unique<CSqlPtzManager>(path, QStringLiteral("ptzs-test-%1").arg(m_connections));
    if (store->openDatabase() != 1)
        return nullptr;
    return store;
}

void tst_SqlPtzManager::schemaIsExactAndSurvivesASecondStart()
{
    const QString file = m_dir.filePath(QStringLiteral("User/admin/ptzs.db"));
    {
        // The inner scope destroys this store before the second one opens the same file, so what
        // is found later must have come from disk.
        auto store = openStore(file); // the user folder does not exist yet
        QVERIFY(store);
        QVERIFY(QFile::exists(file));
        QVERIFY(store->savePtzInfo(row(1, 0, 4, QStringLiteral("Gate"))));

        // Declared after the store and therefore destroyed before it, so the query does not
        // outlive its use of the store's connection.
        QSqlQuery query(QSqlDatabase::database(store->connectionName()));
        // The name filter leaves out sqlite_sequence, which SQLite adds by itself for
        // AUTOINCREMENT columns. Sorting puts ptzPresetInfo before ptzTourInfo.
        QVERIFY(query.exec(QStringLiteral(
            "select name, sql from sqlite_master where type = 'table' and name like 'ptz%' "
            "order by name")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("ptzPresetInfo"));
        // SQLite keeps the column text as it was written, so spacing counts: the tour table has a
        // space after "AUTOINCREMENT," and this one has none.
        QCOMPARE(query.value(1).toString(),
                 QStringLiteral("CREATE TABLE ptzPresetInfo(id INTEGER primary key AUTOINCREMENT,"
                                "DeviceID int,ChannelID int,PtzType int,PtzPresetNo int,"
                                "PtzPresetName varchar(64),Time int)"));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toString(), QStringLiteral("ptzTourInfo"));
        QCOMPARE(query.value(1).toString(),
                 QStringLiteral("CREATE TABLE ptzTourInfo(id INTEGER primary key AUTOINCREMENT, "
                                "DeviceID int,ChannelID int,PtzType int,PtzPresetNo int,"
                                "PtzPresetName varchar(64),Time int)"));
        // A third table with the ptz prefix would fail here.
        QVERIFY(!query.next());
    }
    // A second start finds the tables: the create statements fail and change nothing.
    auto again = openStore(file);
    QVERIFY(again);
    Telvo_PTZPresetInfo found;
    QVERIFY(again->queryPresets(1, 0, 4, &found));
    QCOMPARE(presetName(found), QStringLiteral("Gate"));
}

void tst_SqlPtzManager::presetUpsertKeepsOneRowAndRenamesItsTourPoints()
{
    auto store = openStore();
    QVERIFY(store);
    QVERIFY(store->savePtzInfo(row(7, 0, 4, QStringLiteral("Door"), 3, 9)));
    // Tour points are added, never merged: preset 4 is saved twice for the tour, at times 10 and
    // 30, and both rows must remain.
    QVERIFY(store->savePtzInfo(row(7, 1, 4, QStringLiteral("Door"), 0, 10)));
    QVERIFY(store->savePtzInfo(row(7, 1, 5, QStringLiteral("Yard"), 0, 20)));
    QVERIFY(store->savePtzInfo(row(7, 1, 4, QStringLiteral("Door"), 0, 30)));

    // Channel 0 and time 0 differ from the stored 3 and 9 on purpose. The save must still find the
    // old row, so the channel is no part of the match, and only the name may change.
    const Telvo_PTZPresetInfo renamed = row(7, 0, 4, QStringLiteral("Front door"), 0, 0);
    QVERIFY(store->savePtzInfo(renamed));
    QVERIFY(store->renameTourPreset(renamed));

    const auto presets = rows(*store, 7, 0);
    QCOMPARE(presets->count, 1);
    QCOMPARE(presetName(presets->records[0]), QStringLiteral("Front door"));
    QCOMPARE(presets->records[0].ChannelID, 3); // the first save's values stay
    QCOMPARE(presets->records[0].Time, 9);
    QCOMPARE(presets->records[0].id, 0); // preset rows carry no id

    const auto tour = rows(*store, 7, 1);
    QCOMPARE(tour->count, 3);
    // Both points of preset 4 take the new name while preset 5 between them keeps its own; the
    // order of saving is kept.
    const QStringList expectedNames = {"Front door", "Yard", "Front door"};
    const QList<int> expectedTimes = {10, 20, 30};
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(presetName(tour->records[i]), expectedNames[i]);
        QCOMPARE(tour->records[i].Time, expectedTimes[i]);
        QVERIFY(tour->records[i].id > 0);
    }
    // The id is the only way to tell apart two points that use the same preset, and deleting a
    // single point depends on it.
    QVERIFY(tour->records[0].id != tour->records[2].id);
}

void tst_SqlPtzManager::deleteVariants_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("presetNo");
    QTest::addColumn<int>("pointIndex"); // which tour point's id to pass, -1: pass rowId
    QTest::addColumn<int>("rowId");
    QTest::addColumn<QList<int>>("presetsLeft");
    QTest::addColumn<QList<int>>("tourLeft");

    // Device 10: presets 4, 5; tour 4, 4, 5, 4. Device 11 holds the same numbers.
    QTest::newRow("preset") << 0 << 4 << -1 << -1 << QList<int>{5} << QList<int>{4, 4, 5, 4};
    // Preset number -1 together with row id 0 clears the whole tour of the device; the presets
    // stay.
    QTest::newRow("whole tour") << 1 << -1 << -1 << 0 << QList<int>{4, 5} << QList<int>{};
    // Row id -1 means no single point is chosen, so all three points of preset 4 go and only 5 is
    // left.
    QTest::newRow("every point of one preset")
        << 1 << 4 << -1 << -1 << QList<int>{4, 5} << QList<int>{5};
    // Index 1 is the second 4 in 4, 4, 5, 4. Its id replaces the 0 in the row id column before the
    // call, and 4, 5, 4 remains.
    QTest::newRow("one point by its id")
        << 1 << 4 << 1 << 0 << QList<int>{4, 5} << QList<int>{4, 5, 4};
    // Index 2 is the point of preset 5, while the call names preset 4. Id and preset number must
    // both match, so nothing goes.
    QTest::newRow("id of another preset's point removes nothing")
        << 1 << 4 << 2 << 0 << QList<int>{4, 5} << QList<int>{4, 4, 5, 4};
    QTest::newRow("unknown table")
        << 2 << 4 << -1 << -1 << QList<int>{4, 5} << QList<int>{4, 4, 5, 4};
}

void tst_SqlPtzManager::deleteVariants()
{
    QFETCH(int, table);
    QFETCH(int, presetNo);
    QFETCH(int, pointIndex);
    QFETCH(int, rowId);
    QFETCH(QList<int>, presetsLeft);
    QFETCH(QList<int>, tourLeft);

    auto store = openStore();
    QVERIFY(store);
    for (int device : {10, 11}) {
        for (int no : {4, 5})
            QVERIFY(store->savePtzInfo(row(device, 0, no, QStringLiteral("P%1").arg(no))));
        for (int no : {4, 4, 5, 4})
            QVERIFY(store->savePtzInfo(row(device, 1, no, QStringLiteral("P%1").arg(no), 0, 5)));
    }
    // Ids are handed out by the database, so the data table can only name a position; the real id
    // is read here, after the inserts.
    if (pointIndex >= 0)
        rowId = rows(*store, 10, 1)->records[pointIndex].id;

    // The return value is left unchecked; the rows that remain decide the result, also for the
    // unknown table.
    store->deletePtzInfo(10, rowId, table, presetNo);

    QCOMPARE(presetNumbers(*store, 10, 0), presetsLeft);
    QCOMPARE(presetNumbers(*store, 10, 1), tourLeft);
    // Device 11 holds the same preset numbers, so a delete that forgot the device would show up
    // here.
    QCOMPARE(presetNumbers(*store, 11, 0), (QList<int>{4, 5}));
    QCOMPARE(presetNumbers(*store, 11, 1), (QList<int>{4, 4, 5, 4}));
}

void tst_SqlPtzManager::queryAllDeliversOnlyTheDevicesRows()
{
    auto store = openStore();
    QVERIFY(store);
    QVERIFY(store->savePtzInfo(row(1, 0, 4, QStringLiteral("one"))));
    QVERIFY(store->savePtzInfo(row(2, 0, 4, QStringLiteral("two"))));
    QVERIFY(store->savePtzInfo(row(1, 0, 9, QStringLiteral("nine"))));

    QList<Telvo_PTZPresetInfo> listed;
    // Sender and receiver live in the same thread, so the lambda runs directly inside queryAll and
    // the list is complete when the call returns.
    connect(store.get(), &CSqlPtzManager::queryPtzInfoResult, this,
            [&listed](Telvo_PTZPresetInfo r) { listed << r; });
    store->queryAll(1, 0);
    QCOMPARE(listed.size(), 2); // synchronously, during the call
    const Telvo_PTZPresetInfo first = listed.at(0);
    const Telvo_PTZPresetInfo second = listed.at(1);
    QCOMPARE(presetName(first), QStringLiteral("one"));
    QCOMPARE(presetName(second), QStringLiteral("nine"));
    QCOMPARE(second.PtzPresetNo, 9);

    Telvo_PTZPresetInfo found;
    // Preset 9 exists, but only for device 1, so the lookup for device 2 must miss.
    QVERIFY(!store->queryPresets(2, 0, 9, &found));
    QVERIFY(store->queryPresets(2, 0, 4, &found));
    QCOMPARE(presetName(found), QStringLiteral("two"));
}

void tst_SqlPtzManager::namesAreStoredAsText_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("single quote") << QStringLiteral("O'Brien's gate");
    QTest::newRow("double quote") << QStringLiteral("\"Main\" door");
    // If the name were pasted into the SQL text, this one would close the string and drop the tour
    // table.
    QTest::newRow("statement") << QStringLiteral("x'); drop table ptzTourInfo; --");
    // Looks like named bind placeholders, which must not be filled in when they occur inside a
    // value.
    QTest::newRow("placeholder") << QStringLiteral(":name :id :No");
    QTest::newRow("wildcards") << QStringLiteral("100% _done_ *");
    QTest::newRow("non-Latin") << QStringLiteral("Ворота №1");
}

void tst_SqlPtzManager::namesAreStoredAsText()
{
    QFETCH(QString, name);
    auto store = openStore();
    QVERIFY(store);
    // The tour point starts under another name, so finding the new one later proves that the
    // rename wrote it.
    QVERIFY(store->savePtzInfo(row(3, 1, 6, QStringLiteral("old"), 0, 5)));
    const Telvo_PTZPresetInfo preset = row(3, 0, 6, name);
    QVERIFY(store->savePtzInfo(preset));
    QVERIFY(store->renameTourPreset(preset));
    QVERIFY(store->savePtzInfo(preset)); // the update path binds the name too

    Telvo_PTZPresetInfo found;
    QVERIFY(store->queryPresets(3, 0, 6, &found));
    QCOMPARE(presetName(found), name);
    const auto tour = rows(*store, 3, 1);
    QCOMPARE(tour->count, 1);
    QCOMPARE(presetName(tour->records[0]), name);
    // The second save of the preset must have updated the row, not added another.
    QCOMPARE(rows(*store, 3, 0)->count, 1);
}

void tst_SqlPtzManager::tourListHoldsAtMost255Points()
{
    auto store = openStore();
    QVERIFY(store);
    QSqlDatabase db = QSqlDatabase::database(store->connectionName());
    // The store writes over this same named connection, so its inserts join the transaction.
    // Without it every one of the 256 would be committed to disk separately.
    QVERIFY(db.transaction());
    for (int i = 0; i < 256; ++i)
        QVERIFY(store->savePtzInfo(row(5, 1, i % 10, QString(), 0, 3)));
    QVERIFY(db.commit());
    const auto tour = rows(*store, 5, 1);
    // One row more than the list can take was saved successfully; reading stops at the capacity
    // and does not write past the array.
    QCOMPARE(tour->count, Telvo_PTZPresetList::kCapacity);
    QCOMPARE(tour->deviceId, 5);
}

void tst_SqlPtzManager::unusableFileIsReportedNotFatal_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("folder blocked by a file") << QStringLiteral("blocked");
    QTest::newRow("file is not a database") << QStringLiteral("garbage");
    // Matches neither branch of the test, so the path stays empty.
    QTest::newRow("no user names the folder") << QStringLiteral("nouser");
}

void tst_SqlPtzManager::unusableFileIsReportedNotFatal()
{
    QFETCH(QString, kind);
    QString path;
    if (kind == QLatin1String("blocked")) {
        QFile blocker(m_dir.filePath(QStringLiteral("blocker")));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        // The path runs through a plain file as if it were a folder, so the folders below it
        // cannot be created.
        path = blocker.fileName() + QStringLiteral("/User/admin/ptzs.db");
    } else if (kind == QLatin1String("garbage")) {
        QFile garbage(m_dir.filePath(QStringLiteral("garbage.db")));
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        // These bytes lack the SQLite file header. SQLite may notice that only on first reading
        // the file, so a bare open is not proof enough. The file is closed at the end of this
        // block, before the store uses it.
        garbage.write(QByteArray(4096, 'x'));
        path = garbage.fileName();
    }

    ++m_connections;
    // Built directly and not through openStore, which would discard the store on failure; the
    // checks below need it alive.
    CSqlPtzManager store(path, QStringLiteral("ptzs-test-%1").arg(m_connections));
    // Must exist before openDatabase, because the box it catches comes up during that call.
    ModalBoxCatcher boxes;
    QCOMPARE(store.openDatabase(), -2);
    QCOMPARE(boxes.count(), 1);
    QCOMPARE(boxes.title(), QStringLiteral("Cannot open database"));
    QVERIFY(boxes.text().startsWith(QStringLiteral("Unable to establish a database connection.")));
    QVERIFY(!store.isOpen());

    // Later operations fail plainly and say so; nothing is listed.
    QSignalSpy failed(&store, &CSqlPtzManager::storeFailed);
    QVERIFY(!store.savePtzInfo(row(1, 0, 1, QStringLiteral("a"))));
    QCOMPARE(failed.count(), 1);
    QCOMPARE(rows(store, 1, 0)->count, 0);
    int listed = 0;
    connect(&store, &CSqlPtzManager::queryPtzInfoResult, this, [&listed] { ++listed; });
    store.queryAll(1, 0);
    QCOMPARE(listed, 0);
}

void tst_SqlPtzManager::failedWriteIsReported()
{
    auto store = openStore();
    QVERIFY(store);
    // Another program took the tour table away.
    QSqlQuery(QSqlDatabase::database(store->connectionName()))
        .exec(QStringLiteral("drop table ptzTourInfo"));

    QSignalSpy failed(store.get(), &CSqlPtzManager::storeFailed);
    QVERIFY(!store->savePtzInfo(row(1, 1, 2, QStringLiteral("p"), 0, 5)));
    // Preset number -1 asks for the whole tour, which needs the dropped table as well, so this is
    // the second failure.
    QVERIFY(!store->deletePtzInfo(1, -1, 1, -1));
    QCOMPARE(failed.count(), 2);
    const QString text = failed.at(0).at(0).toString();
    QVERIFY2(text.startsWith(QStringLiteral("The PTZ presets and tours could not be saved")),
             qPrintable(text));
    // The shared box shows the message of the latest failure, the delete, and not that of the save
    // before it.
    QCOMPARE(FancyMessageBox::instance()->text(), failed.at(1).at(0).toString());
    QVERIFY(store->savePtzInfo(row(1, 0, 2, QStringLiteral("p")))); // presets still work
}

// The moc include that follows is needed because a class with Q_OBJECT is defined in this source
// file and not in a header.
QTEST_MAIN(tst_SqlPtzManager)
#include "tst_sqlptzmanager.moc"
