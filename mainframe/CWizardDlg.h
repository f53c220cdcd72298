#pragma once

#include <QDialog>

#include <memory>

class CWaitingWidget;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

// The first-run "Wizard": the operator chooses between adding nearby devices
// automatically (a count-down, then every device of the LAN search is added) and adding
// devices by hand (the device manager). Cancel closes it as accepted.
//
// The wizard does not add devices itself: sig_addAllNearbyDevice() asks its opener to add
// every device of the LAN search list (CClient's addLanDevices(-1, 0)); sig_action(0)
// asks for the device manager (the main window's action 0).
class CWizardDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CWizardDlg(QWidget* parent = nullptr);
    ~CWizardDlg() override;

    // Shows or hides "Do not show next time".
    void setTipVisible(bool visible);

    // The count-down box the automatic way runs (for its owner and tests).
    CWaitingWidget* waitingWidget() const { return m_waiting.get(); }

signals:
    void sig_action(int action);
    void sig_addAllNearbyDevice();

public slots:
    void onNext();
    void onAddAllNearbyDevice();

private:
    void setupUi();
    void retranslateUi();

    std::unique_ptr<CWaitingWidget> m_waiting;
    QLabel* m_labelTip = nullptr;
    QRadioButton* m_radioButtonAutoAdd = nullptr;
    QRadioButton* m_radioButtonManualAdd = nullptr;
    QCheckBox* m_checkBoxDontShow = nullptr;
    QPushButton* m_pushButtonNext = nullptr;
    QPushButton* m_pushButtonCancel = nullptr;
};
