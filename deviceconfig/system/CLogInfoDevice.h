// The device log page (type 63, never fetched): a time span and a log type,
// Search, and the device's answer one page at a time with Previous Page and
// Next Page as the device allows them, while the form still shows the search
// whose rows are listed.
#pragma once

#include "deviceconfig/CConfigPageBase.h"
#include "telvo/TelvoClient.h"

#include <QDateTime>

class QComboBox;
class QDateTimeEdit;
class QStandardItemModel;
class QTableView;
class QToolButton;

class CLogInfoDevice : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CLogInfoDevice(QWidget* parent = nullptr);

    QStandardItemModel* model() const { return m_model; }
    QToolButton* searchButton() const { return m_search; }
    QToolButton* previousButton() const { return m_previous; }
    QToolButton* nextButton() const { return m_next; }
    QComboBox* typeCombo() const { return m_type; }
    QDateTimeEdit* beginEdit() const { return m_begin; }
    QDateTimeEdit* endEdit() const { return m_end; }

public slots:
    void onsearchDeviceLogInfo();
    void onSearchPreviousLogInfo();
    void onSearchNextLogInfo();
    void onDeviceLogInfoSearch(int count, Telvo_LogInfo entry);
    void onDeviceLogInfoSearchState(int state);
    void ongetBtnState(long device, int previous, int next);
    void onCurrenIndexDeviceName(int index);
    void onCurrenIndexType(int index);
    void onDateTimeChangedEnd(const QDateTime& value);
    void onDateTimeChangedBegin(const QDateTime& value);
    void onClearLogInfo();

private:
    // False (Search usable again, a message shown) when the library refused the query.
    bool query(int type, const QDateTime& begin, const QDateTime& end, int mode);
    void applyFormRule();

    QDateTimeEdit* m_begin;
    QDateTimeEdit* m_end;
    QComboBox* m_type;
    QComboBox* m_device;
    QToolButton* m_search;
    QToolButton* m_previous;
    QToolButton* m_next;
    QTableView* m_table;
    QStandardItemModel* m_model;
    QDateTime m_queryBegin;
    QDateTime m_queryEnd;
    int m_queryType = -1;
    int m_queryDevice = -1;
    bool m_previousAllowed = false;
    bool m_nextAllowed = false;
    QDateTime m_lastValidBegin;
    QDateTime m_lastValidEnd;
    void* m_record = nullptr;
};
