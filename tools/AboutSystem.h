#pragma once

#include "tools/AboutFile.h"

#include <QDialog>

class QLabel;
class QToolButton;

// "About system": the system's name, version, the number of devices it manages and
// the copyright, in the current language. The texts are the dialog's own unless
// AboutSysterm.txt beside the programs gives others for the GUI language (read once,
// when the dialog is made; see AboutFile.h). Without the file the version reads
// "Obtain Failed!".
class AboutSystem : public QDialog
{
    Q_OBJECT
public:
    explicit AboutSystem(QWidget* parent = nullptr);
    ~AboutSystem() override;

    // The texts the dialog shows before the file is read.
    static AboutTexts defaultTexts();

    QLabel* systemNameInfo() const { return m_systemNameInfo; }
    QLabel* systemVersionInfo() const { return m_systemVersionInfo; }
    QLabel* devNumInfo() const { return m_devNumInfo; }
    QLabel* copyright() const { return m_copyright; }
    QLabel* copyrightInfo() const { return m_copyrightInfo; }
    QToolButton* closeButton() const { return m_btnClose; }

public slots:
    void onBtnClose();
    // Esc and the desktop's close leave as the close button does, with its entry.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setupUi();
    void retranslateUi();
    void showTexts(const AboutTexts& texts);

    QLabel* m_systemName = nullptr;
    QLabel* m_systemNameInfo = nullptr;
    QLabel* m_systemVersion = nullptr;
    QLabel* m_systemVersionInfo = nullptr;
    QLabel* m_manDevNum = nullptr;
    QLabel* m_devNumInfo = nullptr;
    QLabel* m_copyright = nullptr;
    QLabel* m_copyrightInfo = nullptr;
    QToolButton* m_btnClose = nullptr;
};
