#pragma once

#include <QWidget>

// Stand-in for the main window, which a later change brings: a window titled with the
// application name that offers only "Restart" and "Exit". The real main window
// replaces this class in the start-up.
class StandInMainWindow : public QWidget
{
    Q_OBJECT
public:
    explicit StandInMainWindow(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void retranslateUi();

    class QLabel* m_titleLabel = nullptr;
    class QLabel* m_noteLabel = nullptr;
    class QPushButton* m_restartButton = nullptr;
    class QPushButton* m_exitButton = nullptr;
};
