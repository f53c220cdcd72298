// The "Partiton" dialog: splits one disk's capacity between a record and a
// picture partition; the two edits stay coupled so that they add up to the
// total, and OK takes only parts of at least 1024 MB.
#pragma once

#include <QDialog>

class QLineEdit;
class QToolButton;

class CDiskPartitionWidget : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kMinimumPartMb = 1024;

    explicit CDiskPartitionWidget(QWidget* parent = nullptr);

    // Set by the disk page before exec(); read back after acceptance.
    int recordSize = 0;
    int pictureSize = 0;
    int total = 0;

    QLineEdit* recordEdit() const { return m_recordEdit; }
    QLineEdit* pictureEdit() const { return m_pictureEdit; }

public slots:
    void onRecPartitionChanged(const QString& text);
    void onPicPartitionChanged(const QString& text);
    void onBtnOK();
    void onBtnCancel();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool m_recordArmed = true;
    bool m_pictureArmed = true;
    QLineEdit* m_recordEdit;
    QLineEdit* m_pictureEdit;
};
