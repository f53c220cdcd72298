#pragma once

#include "tools/PictureFile.h"

#include <QDialog>
#include <QImage>

class PictureLoader;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

// "Capture Infomation": shown right after a snapshot was written. It shows the picture,
// the device and its cloud ID (live pictures only), the channel, the time, the format,
// the size and the folder. "Save" enters the picture in the library's picture store and
// accepts; "Cancel" or closing rejects, and the opener then discards the file (see
// discardPicture).
//
// The picture is read on a worker thread, its header first and then its pixels at the
// size shown; its facts and pixels appear together when ready, the dialog usable
// meanwhile. A picture that cannot be shown (see picturefile::Verdict) is not: the
// picture's place says why.
class CCaptureDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CCaptureDialog(QWidget* parent = nullptr);
    ~CCaptureDialog() override;

    // Fills the dialog for one picture: device -1 for a playback picture; the second
    // argument is not read (the capture report's 0).
    void setCaptureInfo(long device, int unused, int window, const QString& path);

    // Deletes a rejected picture, but only one inside the library's capture folder;
    // false when nothing was deleted.
    static bool discardPicture(const QString& path);

    // Whether the picture was read and may be shown (false until the loader delivers).
    bool isLoaded() const { return m_loaded; }
    // Whether the picture's pixels arrived (after isLoaded, once decoded).
    bool hasPicture() const { return m_loaded && !m_image.isNull(); }
    QGroupBox* pictureBox() const { return m_groupBoxPic; }
    QLabel* pictureLabel() const { return m_picture; }
    QLabel* channelLabel() const { return m_labelCaptureWnd; }
    QLabel* deviceCaption() const { return m_label11; }
    QLabel* deviceNameLabel() const { return m_labelDeviceName; }
    QLabel* cloudIdCaption() const { return m_label13; }
    QLabel* cloudIdLabel() const { return m_labelChannel; }
    QLabel* timeLabel() const { return m_labelDateTime; }
    QLabel* formatLabel() const { return m_labelFormat; }
    QLabel* sizeLabel() const { return m_labelSize; }
    QLineEdit* savePathEdit() const { return m_lineEditSavePath; }
    QToolButton* saveButton() const { return m_toolButtonSave; }
    QToolButton* cancelButton() const { return m_toolButtonCancel; }

public slots:
    void onSavePicure();
    void onBrowseSavePath();
    void onCancel();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void setupUi();
    void retranslateUi();
    void clearPictureFields();
    // Clears the picture's fields and says in the picture's place why it is not shown.
    void refusePicture(picturefile::Verdict verdict, const QSize& size);
    void showPicture();
    void onPictureLoaded(const QString& path, const picturefile::Decoded& picture);
    // The size the picture is shown at: the picture area's width, in proportion.
    QSize shownSize() const;

    int m_window = 0;
    long m_device = -1;
    QString m_path;
    QImage m_image;      // decoded at the shown size
    QSize m_pictureSize; // the picture's own size
    bool m_loaded = false;
    PictureLoader* m_loader = nullptr;

    QGroupBox* m_groupBoxPic = nullptr;
    QWidget* m_pictureArea = nullptr;
    QLabel* m_picture = nullptr;
    QLabel* m_labelCaptureWnd = nullptr;
    QLabel* m_label11 = nullptr;
    QLabel* m_labelDeviceName = nullptr;
    QLabel* m_label13 = nullptr;
    QLabel* m_labelChannel = nullptr;
    QLabel* m_label = nullptr;
    QLabel* m_labelDateTime = nullptr;
    QLabel* m_label3 = nullptr;
    QLabel* m_labelFormat = nullptr;
    QLabel* m_label5 = nullptr;
    QLabel* m_labelSize = nullptr;
    QLabel* m_label10 = nullptr;
    QLineEdit* m_lineEditSavePath = nullptr;
    QToolButton* m_toolButtonSave = nullptr;
    QToolButton* m_toolButtonCancel = nullptr;
};
