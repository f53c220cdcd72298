#pragma once

#include <QFrame>

class QLabel;
class QLineEdit;
class QPushButton;

// A cloud-account form that no window opens yet. It remembers the account name in the
// current user's settings (Cloud/account) and switches between a login layout and a
// register layout. The password is never written to the settings: it would lie there
// in clear, and nothing reads it back.
class CMyCloud : public QFrame
{
    Q_OBJECT
public:
    explicit CMyCloud(QWidget* parent = nullptr);

    bool isRegisterLayout() const { return m_registerMode; }

public slots:
    void onBtnLogin();
    void onBtnCancel();
    void onBtnRegister();

private:
    void setupUi();
    void retranslateUi();
    void setRegisterWidgetsVisible(bool visible);

    bool m_registerMode = false;
    QLabel* m_label = nullptr;
    QLabel* m_label2 = nullptr;
    QLineEdit* m_lineEditCloudAccount = nullptr;
    QLineEdit* m_lineEditCloudPassword = nullptr;
    QPushButton* m_pushButtonLogin = nullptr;
    QLabel* m_label3 = nullptr;
    QLineEdit* m_lineEditCloudRepassword = nullptr;
    QPushButton* m_pushButtonRegister = nullptr;
    QLabel* m_label4 = nullptr;
    QLineEdit* m_lineEditEmail = nullptr;
    QPushButton* m_pushButtonCancel = nullptr;
};
