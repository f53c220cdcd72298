#pragma once

#include "telvo/TelvoClient.h"
#include "tools/FileChooser.h"

#include <QDialog>
#include <QList>

class QDateEdit;
class QStandardItemModel;
class QTableView;
class QToolButton;

// "Client log": the client's own operation log of one day (time, the user who did it,
// what was done) and its backup to a text file the operator chooses. Each backup
// appends one line per entry, "1.2024-02-10 08:00:00,admin,Open Image Manager Widget".
//
// The main window creates it once and, per opening, writes the opening entry and runs
// exec(); "Close" writes the closing entry.
class CClientLogWidget : public QDialog
{
    Q_OBJECT
public:
    enum Column { ColumnNumber = 0, ColumnTime, ColumnUser, ColumnRemark, ColumnCount };

    explicit CClientLogWidget(QWidget* parent = nullptr);
    ~CClientLogWidget() override;

    void setFileChooser(const FileChooser& chooser) { m_files = chooser; }

    QDateEdit* dateEdit() const { return m_dateEdit; }
    QStandardItemModel* logModel() const { return m_logModel; }
    QTableView* tableView() const { return m_tableView; }
    QToolButton* searchButton() const { return m_btnSearch; }
    QToolButton* closeButton() const { return m_btnClose; }
    // The path the last backup wrote to, as chosen.
    QString backupPath() const { return m_backupPath; }

public slots:
    void onBtnSearch();
    void onBtnBackup();
    void onBtnClose();
    // Esc and the desktop's close leave as the close button does, with its entry.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setupUi();
    void retranslateUi();

    QDateEdit* m_dateEdit = nullptr;
    QToolButton* m_btnSearch = nullptr;
    QToolButton* m_btnBackup = nullptr;
    QToolButton* m_btnClose = nullptr;
    QTableView* m_tableView = nullptr;
    QStandardItemModel* m_logModel = nullptr;

    FileChooser m_files = FileChooser::dialogs();
    QList<Telvo_LogInfo> m_logList;
    QList<Telvo_LogInfo> m_backupList;
    QString m_backupName;
    QString m_backupFileName;
    QString m_backupPath;
};
