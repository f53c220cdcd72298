#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QTableView;

// Stand-in for the main window, which a later change brings: a window titled with the
// application name that shows the client's two device tables (devices found on the
// network, the client's own devices with their state) and offers "Search",
// "Add all", "Restart" and "Exit". The real main window replaces this class in the
// start-up.
class StandInMainWindow : public QWidget
{
    Q_OBJECT
public:
    explicit StandInMainWindow(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    // Closing asks the logged-in user to identify; refused, the window stays.
    void closeEvent(QCloseEvent* event) override;

private:
    void retranslateUi();

    QLabel* m_titleLabel = nullptr;
    QLabel* m_lanLabel = nullptr;
    QLabel* m_deviceLabel = nullptr;
    QTableView* m_lanView = nullptr;
    QTableView* m_deviceView = nullptr;
    QPushButton* m_searchButton = nullptr;
    QPushButton* m_addAllButton = nullptr;
    QPushButton* m_restartButton = nullptr;
    QPushButton* m_exitButton = nullptr;
    bool m_shownOnce = false;
};
