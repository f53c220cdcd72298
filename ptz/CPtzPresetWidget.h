#pragma once

#include "ptz/PtzPresetInfo.h"

#include <QModelIndex>
#include <QString>
#include <QWidget>

class CSqlPtzManager;
class QComboBox;
class QLabel;
class QLineEdit;
class QStandardItemModel;
class QTableView;
class QToolButton;

// The "Preset" tab of the PTZ panel: stores the camera's position under a preset number
// (1..255) with a name, calls and removes presets, and lists the device's presets from
// the PTZ store. The device keeps the positions; the panel sends the commands.
class CPtzPresetWidget : public QWidget
{
    Q_OBJECT
public:
    // Item data roles of a table row's first cell.
    enum Role {
        DeviceIdRole = 53,
        ChannelIdRole = 54,
        PtzTypeRole = 55,
        PresetNoRole = 61,
        NameRole = 65,
    };

    explicit CPtzPresetWidget(QWidget* parent = nullptr);

    // The name a preset has until the user gives it one: "Preset(n)" for preset number n.
    static QString defaultName(int number);

    // Binds the tab to the panel's window and device and reloads it from the store.
    void setChannel(int window, long device);

    // The preset box index: the preset number the panel sends, minus one.
    int presetIndex() const;

    QComboBox* presetBox() const { return m_presetBox; }
    QLineEdit* nameEdit() const { return m_nameEdit; }
    QTableView* table() const { return m_table; }
    QStandardItemModel* model() const { return m_model; }
    QToolButton* addButton() const { return m_btnAdd; }
    QToolButton* deleteButton() const { return m_btnDel; }
    QToolButton* goButton() const { return m_btnGo; }

signals:
    void ptzControl(int command, int value);

public slots:
    void onbtnAdd();
    void onbtnDel();
    void onbtnGo();
    void onPresetChanged(int index);
    void onPresetTextChanged(const QString& text);
    void onClickedRow(const QModelIndex& index);
    void onQueryPtzInfoResult(Telvo_PTZPresetInfo row);

private:
    void setupUi();
    void retranslateUi();
    void fitNameEdit();
    void reloadTable();

    CSqlPtzManager* m_store = nullptr;
    int m_window = 0;
    long m_device = -1;
    long m_lastDevice = -1;
    int m_clickedRow = -1;
    int m_rowToReselect = -1;
    QString m_lastAcceptedName;
    bool m_loading = false;

    QLabel* m_presetLabel = nullptr;
    QLabel* m_nameLabel = nullptr;
    QComboBox* m_presetBox = nullptr;
    QLineEdit* m_nameEdit = nullptr;
    QToolButton* m_btnAdd = nullptr;
    QToolButton* m_btnDel = nullptr;
    QToolButton* m_btnGo = nullptr;
    QTableView* m_table = nullptr;
    QStandardItemModel* m_model = nullptr;
};
