#pragma once

#include "ptz/PtzPanelLogic.h"
#include "ptz/PtzPresetInfo.h"

#include <QModelIndex>
#include <QWidget>

#include <memory>

class CSqlPtzManager;
class QComboBox;
class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;
class QToolButton;

// The "Tour" tab of the PTZ panel: builds the device's preset tour (points of a stored
// preset and a dwell time), sends each change through the panel and mirrors it in the PTZ
// store. Whether a tour runs is kept per play window as the enable state of the five
// buttons (see TourStateStore.h); start and stop change it only when the device reports.
class CPtzTourWidget : public QWidget
{
    Q_OBJECT
public:
    // Item data roles of a table row's first cell.
    enum Role {
        RowIdRole = 52,
        DeviceIdRole = 53,
        ChannelIdRole = 54,
        PtzTypeRole = 55,
        PresetNoRole = 61,
        TimeRole = 62,
        NameRole = 65,
    };
    static constexpr int kMinInterval = 3;
    static constexpr int kMaxInterval = 120;
    // The tour preset box's least width; it grows to show its longest default item.
    static constexpr int kPresetBoxWidth = 112;

    explicit CPtzTourWidget(QWidget* parent = nullptr);
    ~CPtzTourWidget() override;

    // Binds the tab to the panel's window and device and reloads it from the store.
    void setChannel(int window, long device);
    // Reloads the table and applies the window's button state.
    void updateTourList();
    // Applies the window's button state.
    void updateButtons();

    // The preset index of the tour preset box's item (its user-role data), -1 when empty.
    int tourPresetIndex() const;
    // The interval field as a decimal int (0 when it holds no number).
    int interval() const;

    QComboBox* presetBox() const { return m_presetBox; }
    QLineEdit* intervalEdit() const { return m_intervalEdit; }
    QTableView* table() const { return m_table; }
    QStandardItemModel* model() const { return m_model; }
    QToolButton* clearButton() const { return m_btnClear; }
    QToolButton* addButton() const { return m_btnAdd; }
    QToolButton* deleteButton() const { return m_btnDel; }
    QToolButton* startButton() const { return m_btnStart; }
    QToolButton* stopButton() const { return m_btnStop; }
    // The buttons' present enable state, in the order of TourButtonState.
    TourButtonState shownState() const;

signals:
    void ptzControl(int command, int value);

public slots:
    void onbtnAdd();
    void onbtnDel();
    void onbtnStart();
    void onbtnStop();
    void onbtnClear();
    void onClickedRow(const QModelIndex& index);

private:
    void setupUi();
    void retranslateUi();
    // Keeps every column of the tour table in sight.
    void fitTableToColumns();
    void fitPresetBox();
    // No tour row chosen, none highlighted.
    void forgetChosenRow();

    CSqlPtzManager* m_store = nullptr;
    int m_window = 0;
    long m_device = 0;
    std::unique_ptr<Telvo_PTZPresetList> m_presets;
    int m_selectedRow = -1;

    QLabel* m_tourLabel = nullptr;
    QLabel* m_intervalLabel = nullptr;
    QLabel* m_secondsLabel = nullptr;
    QComboBox* m_presetBox = nullptr;
    QLineEdit* m_intervalEdit = nullptr;
    QToolButton* m_btnClear = nullptr;
    QToolButton* m_btnAdd = nullptr;
    QToolButton* m_btnDel = nullptr;
    QToolButton* m_btnStart = nullptr;
    QToolButton* m_btnStop = nullptr;
    QTableView* m_table = nullptr;
    QStandardItemModel* m_model = nullptr;
};
