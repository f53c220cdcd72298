#pragma once

#include <QDate>
#include <QDialog>

class CPlaybackRecordList;
class QComboBox;
class QPushButton;

// "PlayFile Backup": the record files of one day for one channel at a time, chosen in
// a combo box; the rows come from CClient's record query as it runs. A frameless dialog
// with the program's title bar; "Close" (or Escape) rejects it.
class CPlaybackRecordListDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CPlaybackRecordListDlg(QWidget* parent = nullptr);

    // Sets the day and refills the channel choice (which queries channel 0 at once).
    void prepare(const QDate& day);

    QComboBox* channelBox() const { return m_channelBox; }
    CPlaybackRecordList* recordList() const { return m_recordList; }
    QPushButton* closeButton() const { return m_closeButton; }
    QDate queryDate() const { return m_queryDate; }
    int currentChannel() const { return m_currentChannel; }

public slots:
    void onChannelChanged(int index);

private:
    QComboBox* m_channelBox = nullptr;
    CPlaybackRecordList* m_recordList = nullptr;
    QPushButton* m_closeButton = nullptr;
    QDate m_queryDate;
    int m_currentChannel = -1;
};
