#pragma once

#include "telvo/TelvoClient.h"
#include "tools/FileChooser.h"
#include "tools/PictureFile.h"

#include <QDialog>
#include <QModelIndex>
#include <QSize>
#include <QStringList>
#include <QVector>

class PictureLoader;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QStandardItemModel;
class QTableView;
class QToolButton;

// "Image manager": the pictures the library keeps in its picture store, by channel,
// type and day (or month). A click on a row previews its picture; "Open Picture" shows
// a bitmap from disk; "Save As" copies the clicked row's picture to a folder (never
// over an existing file); "Delete" asks the library to delete the ticked pictures,
// records and files, and the rows go when it answers that all of them went.
//
// Nothing acts on a row that is gone or on another picture: after every search, and
// after a deletion that removed rows, no row is current until one is clicked.
//
// A preview is read and decoded on a worker thread at the size it is shown at and
// replaces the previous one when ready; the dialog stays usable meanwhile. A picture
// that cannot be shown (see picturefile::Verdict: too large, another format, damaged,
// a link or a special file) is not: the preview says why.
class CImageCaputure : public QDialog
{
    Q_OBJECT
public:
    enum Column {
        ColumnNumber = 0,
        ColumnChannel,
        ColumnDevice,
        ColumnTime,
        ColumnPath,
        ColumnCount
    };

    explicit CImageCaputure(QWidget* parent = nullptr);
    ~CImageCaputure() override;

    void setFileChooser(const FileChooser& chooser) { m_files = chooser; }

    // The row last clicked; -1 for none.
    int currentRow() const { return m_currentRow; }
    QSize previewBox() const { return QSize(m_previewWidth, m_previewHeight); }
    bool deletionPending() const { return m_deletionPending; }
    // Whether a preview asked for has not been shown yet.
    bool previewPending() const;

    QDateEdit* dateEdit() const { return m_dateEdit; }
    QComboBox* channelBox() const { return m_channelBox; }
    QComboBox* typeBox() const { return m_typeBox; }
    QCheckBox* monthlyBox() const { return m_monthly; }
    QCheckBox* selectAllBox() const { return m_selectAll; }
    QToolButton* searchButton() const { return m_btnSearch; }
    QToolButton* saveAsButton() const { return m_btnSaveAs; }
    QToolButton* deleteButton() const { return m_btnDelete; }
    QToolButton* closeButton() const { return m_btnClose; }
    QTableView* tableView() const { return m_tableView; }
    QStandardItemModel* model() const { return m_model; }
    QLabel* previewLabel() const { return m_preview; }

public slots:
    void onCImageCaputureSearch();
    void onImageTabClicked(const QModelIndex& index);
    void onCImageCaputureOpenPictrue();
    void onCImageCaputureSavePath();
    void onCImageCaputureDelete();
    void onUpdateDeletePicResult(int result);
    void onSelectAllChanged(int state);
    void onCImageCaputurePassChanged(int index);
    void onCImageCaputureOpenPath();
    void onBtnClose();
    // Esc and the desktop's close leave as the close button does, with its entry.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setupUi();
    void retranslateUi();
    void applyColumnWidths();
    void fillRows();
    // The highlighted row of the view is the row acted on.
    void followCurrentRow();
    void fillLists();
    void previewCurrentRow();
    void showPreview(const QString& file);
    void onPreviewLoaded(const QString& file, const picturefile::Decoded& picture);
    void refusePreview(picturefile::Verdict verdict, const QSize& size);
    void setDeleteControlsEnabled(bool enabled);
    void renumberRows();
    QString pathOfRow(int row) const;

    QDateEdit* m_dateEdit = nullptr;
    QLabel* m_dateLabel = nullptr;
    QLabel* m_channelLabel = nullptr;
    QLabel* m_typeLabel = nullptr;
    QComboBox* m_channelBox = nullptr;
    QComboBox* m_typeBox = nullptr;
    QCheckBox* m_monthly = nullptr;
    QCheckBox* m_selectAll = nullptr;
    QToolButton* m_btnSearch = nullptr;
    QToolButton* m_btnOpenPicture = nullptr;
    QToolButton* m_btnSaveAs = nullptr;
    QToolButton* m_btnDelete = nullptr;
    QToolButton* m_btnClose = nullptr;
    QGroupBox* m_previewGroup = nullptr;
    QLabel* m_preview = nullptr;
    QTableView* m_tableView = nullptr;
    QStandardItemModel* m_model = nullptr;

    FileChooser m_files = FileChooser::dialogs();
    PictureLoader* m_previewLoader = nullptr;
    int m_currentRow = -1;
    int m_previewWidth = 0;
    int m_previewHeight = 0;
    bool m_shownOnce = false;
    bool m_deletionPending = false;
    QVector<Telvo_PictureInfo> m_pictures;
    QStringList m_deleteList;
};
