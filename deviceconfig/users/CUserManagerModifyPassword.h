// "Modify Password": changes a device user's password (operation 55).
#pragma once

#include "CUserSubDialog.h"

class QComboBox;
class QLineEdit;
class QToolButton;

class CUserManagerModifyPassword : public CUserSubDialog
{
    Q_OBJECT
public:
    explicit CUserManagerModifyPassword(QWidget* parent);
    // -1 when `table` is null, else 1.
    int setUserTable(long device, int channel, int code, char* table);

    // Each item shows the decoded name and carries the name's bytes as its data.
    QComboBox* comboBoxUserName;
    QLineEdit* lineEditOldPassword;
    QLineEdit* lineEditNewPassword;
    // Compared with the new password when the form is saved, but not sent.
    QLineEdit* lineEditConfirmPassword;
    QToolButton* toolButtonOK;
    QToolButton* toolButtonCancel;

public slots:
    void onbtnOK();
    void onbtnCancel();
    void onUpdateModifyPasswordResult(int result);

protected:
    // Empties the record and the three password fields; setUserTable also calls it.
    void clearSecrets() override;

private:
    BoundRecord m_body; // operation 55
};
