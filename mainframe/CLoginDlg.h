#pragma once

#include <QDialog>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QToolButton;

// The modal "Authentication" dialog. At start-up it logs a client user in, shown to
// the operator or driven without being shown (automatic login); when the main window
// closes it asks the logged-in user for the password again (identification). On
// success it stores the login keys, makes the user the current user and loads that
// user's window and schedule settings.
//
// Drawn by the shared frameless-dialog frame.
class CLoginDlg : public QDialog
{
    Q_OBJECT
public:
    // loginResult() before any login was tried.
    static constexpr int kNotTried = -100;

    explicit CLoginDlg(QWidget* parent = nullptr);

    // loginMode true: a first login, anyone may log in. false: identification of the
    // user who is logged in already; another user is refused, and the password must be
    // typed (a remembered one is not filled in).
    void setIdentifyMode(bool loginMode);

    // The result of the last login the dialog tried (> 0 success).
    int loginResult() const { return m_loginResult; }

    // Whether the start-up logs the saved user in without showing the dialog:
    // (Login/AutoLoginTemp or Login/AutoLogin) and Login/Save, as loaded at start-up.
    static bool automaticLoginWanted();

    // The automatic login of the start-up: when it is wanted, tries the saved user and
    // password without showing the dialog. True when the user is logged in; otherwise
    // the dialog, with the saved name and password filled in, is to be shown.
    bool logInAutomatically();

public slots:
    // Logs the typed user in; closes the dialog with Accepted on success, else stays
    // open (with a fading message where the user can do something about it).
    void onAccept();
    void onCancel();

protected:
    // Says in the log that it is on screen ("Login dialog shown").
    void showEvent(QShowEvent* event) override;

private:
    void setupUi();
    void retranslateUi();
    void fillFromSettings();
    // The keyboard starts in the name when it is empty, else in the password.
    void focusFieldToFill();
    void storeLogin(const QString& user, const QString& password);
    static void loadUserSettings();

    QLabel* m_userLabel = nullptr;
    QLineEdit* m_userEdit = nullptr;
    QLabel* m_passwordLabel = nullptr;
    QLineEdit* m_passwordEdit = nullptr;
    QCheckBox* m_saveCheck = nullptr;
    QToolButton* m_acceptButton = nullptr;
    QToolButton* m_cancelButton = nullptr;

    int m_loginResult = kNotTried;
    bool m_loginMode = true;
};
