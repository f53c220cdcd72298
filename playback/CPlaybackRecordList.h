#pragma once

#include "LibraryJobs.h"

#include "core/CClient.h"

#include <QList>
#include <QWidget>

#include <functional>

class QButtonGroup;
class QStandardItem;
class QStandardItemModel;
class QTableView;
class QToolButton;

// The record files of one channel and day, one row each: channel, type, begin, end,
// length and size, and the row's operations. Every row offers "Backup" (a copy of a
// record on this PC, or the library's download of a device's record) and "H264 to AVI"
// (the library's conversion); a record on this PC also offers "Go to File", and so does
// a finished backup or conversion on its own button. The library's progress (2/12:
// -2 waiting, per mille, 1000 and more done, -1 failed) is drawn into the length column.
// A row's operation cell is made when the row is first shown, or its buttons are asked
// for: cells on each of a day's thousands of rows took the view seconds to lay out and
// paint, at a cost growing with the square of their number.
class CPlaybackRecordList : public QWidget
{
    Q_OBJECT
public:
    enum Role {
        OperationStateRole = Qt::UserRole,
        ChannelRole = 52,
        RecordWord0Role = 53,
        RecordWord1Role = 54,
        RecordTypeRole = 55,
        BeginTimeRole = 56,
        EndTimeRole = 57,
        FileSizeRole = 58,
        RecordSourceRole = 59,
        FilePathRole = 65,
        ConvertedPathRole = 66,
        DownloadValueRole = 67,
        DownloadActiveRole = 68,
        JobOperationRole = 69, // which button (1 backup, 2 conversion) started the row's job
        RecordOriginRole = 70, // the record's own source field: 0 on this PC
    };
    enum Operation { GoToFile = 0, Backup = 1, Convert = 2 };
    static constexpr int kLengthColumn = 4;
    static constexpr int kOperationColumn = 5;

    // Asks for a target file: (caption, initial path, filter) -> the answer, empty when
    // cancelled. The default is the save-file dialog, which confirms replacing a file.
    using SaveFileAsker = std::function<QString(const QString&, const QString&, const QString&)>;

    explicit CPlaybackRecordList(QWidget* parent = nullptr);

    // A record's row: its texts and the roles the operations read (no operation cell).
    static QList<QStandardItem*> rowItems(const Telvo_RecordInfo& record, int recordSource);

    QStandardItemModel* model() const { return m_model; }
    QTableView* view() const { return m_view; }
    // Makes the row's cell when it has none yet. Null for an operation the row does not
    // offer.
    QToolButton* operationButton(int row, int operation);
    void setSaveFileAsker(SaveFileAsker asker) { m_askSaveFile = std::move(asker); }

    // Between these two rows come without cells; the rows shown get theirs at the end: a
    // view with cells lays them all out again for every row added to it.
    void beginFill();
    void endFill();

signals:
    void playRecords(QList<Telvo_RecordInfo> records);
    void playbackStoped(bool stopped);
    void playbackPaused(bool paused);
    void emitSetPos(int a, int b);
    // A local backup copy ended (empty reason: success). For whoever waits on it.
    void backupFinished(QString target, QString reason);

public slots:
    void onRecordSearched(Telvo_RecordInfo record);
    void onClearRecordList();
    void onDoubleClickedRow(const QModelIndex& index);
    void onRecordTypeSearch(int type);
    void onGetRecordSource(int source);
    void onPlayRecord(int unused);
    void onRecordOperation(int id);
    void onUpdateConverFilePos(int value, QString source, QString target);

private:
    // The cells of the rows the view shows (none while a fill runs).
    void addShownCells();
    void addOperationCell(int row);
    bool eventFilter(QObject* watched, QEvent* event) override;
    QToolButton* addButton(QWidget* cell, int id, const QString& icon, const QString& tip);
    Telvo_RecordInfo recordOfRow(int row) const;
    void setRowState(int row, int state);
    void restoreJobButton(int row, int operation);
    void showCancelButton(int row, int operation);
    // A row of a source whose job runs on takes the job back.
    void takeBackJob(int row);
    QString askTarget(const QString& key, const QString& name, const QString& suffix,
                      const QString& filter);
    void rememberFolder(const QString& key, const QString& target);
    // Where a save-file dialog opens before any backup was made: the documents folder.
    static QString defaultFolder();
    void backupRow(int row);
    void startLibraryJob(int row, int operation);
    void cancelLibraryJob(int row, int operation);

    int m_recordType = 0;
    int m_recordSource = 0;
    bool m_filling = false;
    QStandardItemModel* m_model = nullptr;
    QTableView* m_view = nullptr;
    QButtonGroup* m_buttons = nullptr;
    SaveFileAsker m_askSaveFile;
    LibraryJobs m_jobs;
};
