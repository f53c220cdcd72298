#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "Add Device": adds a device by its cloud ID (10, 12 or 16 hexadecimal digits) with
// the device's login name and password. A refused add keeps the dialog open with
// what was typed; a successful one closes it.
class CAddDeviceDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CAddDeviceDlg(QWidget* parent = nullptr);
    ~CAddDeviceDlg() override;

public slots:
    void onAccept();
    void onCancel();

private:
    void setupUi();
    void retranslateUi();

    QLabel* m_label = nullptr;
    QLineEdit* m_cloudId = nullptr;
    QLabel* m_label2 = nullptr;
    QLineEdit* m_userName = nullptr;
    QLabel* m_label3 = nullptr;
    QLineEdit* m_password = nullptr;
    QPushButton* m_acceptBtn = nullptr;
    QPushButton* m_cancelBtn = nullptr;
};
