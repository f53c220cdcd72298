/*
 * Lets the user divide a disk between two parts by typing either size, with the other one
 * following. The caller sets recordSize, pictureSize and total before exec(), and showEvent puts
 * them into the edits. From then on each text change goes through disktable::couple(), which
 * yields both sizes for the public fields and the edits. The two armed flags keep these writes
 * from setting off the handlers again. OK checks the fields, not the texts, and the caller reads
 * them back only after acceptance.
 */
#include "CDiskPartitionWidget.h"

#include "DiskTable.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/FramelessDialogFrame.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

CDiskPartitionWidget::CDiskPartitionWidget(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_recordEdit(new QLineEdit(this)),
      m_pictureEdit(new QLineEdit(this))
{
    setWindowTitle(tr("Partiton"));
    resize(365, 180);
    // The window has no native frame, so its bar, border, corner radius and title colour are
    // chosen here.
    FramelessDialogFrame::Style light;
    light.gradientTop = QColor(0xE9, 0xE9, 0xE9);
    light.gradientBottom = QColor(0x97, 0x97, 0x97);
    light.gradientHeight = 65;
    light.roundedBorder = false;
    light.maskRadius = 15;
    // White would stand out 1.4 : 1 from the light bar.
    light.title = QColor(0x1a, 0x1a, 0x1a);
    new FramelessDialogFrame(this, light);

    m_recordEdit->setObjectName(QStringLiteral("lineEditRecordPartition"));
    m_pictureEdit->setObjectName(QStringLiteral("lineEditPicturePartition"));
    auto* outer = new QGridLayout(this);
    outer->setContentsMargins(20, 45, 20, 20);
    outer->setSpacing(10);
    auto* fields = new QGridLayout;
    fields->setContentsMargins(10, 10, 10, 10);
    fields->setSpacing(10);
    auto* recordLabel = new QLabel(tr("Record Partition"), this);
    recordLabel->setObjectName(QStringLiteral("labelRecordPartition"));
    auto* pictureLabel = new QLabel(tr("Picture Partition"), this);
    pictureLabel->setObjectName(QStringLiteral("labelPicturePartition"));
    fields->addWidget(recordLabel, 0, 0);
    fields->addWidget(m_recordEdit, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("M"), this), 0, 2);
    fields->addWidget(pictureLabel, 1, 0);
    fields->addWidget(m_pictureEdit, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("M"), this), 1, 2);
    outer->addLayout(fields, 0, 0);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    auto* ok = new QToolButton(this);
    ok->setObjectName(QStringLiteral("toolButtonOK"));
    ok->setText(tr("OK"));
    auto* cancel = new QToolButton(this);
    cancel->setObjectName(QStringLiteral("toolButtonCancel"));
    cancel->setText(tr("Cancel"));
    for (QToolButton* b : {ok, cancel})
        b->setMinimumSize(75, 30);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addStretch();
    outer->addLayout(buttons, 1, 0);

    // textChanged also fires for setText(), unlike textEdited. showEvent relies on that, and the
    // handlers need their flags because of it.
    connect(m_recordEdit, &QLineEdit::textChanged, this,
            &CDiskPartitionWidget::onRecPartitionChanged);
    connect(m_pictureEdit, &QLineEdit::textChanged, this,
            &CDiskPartitionWidget::onPicPartitionChanged);
    connect(ok, &QToolButton::clicked, this, &CDiskPartitionWidget::onBtnOK);
    connect(cancel, &QToolButton::clicked, this, &CDiskPartitionWidget::onBtnCancel);
}

// Fills the edits from the caller's fields. The first setText() already runs
// onRecPartitionChanged, which sets pictureSize and the picture edit from the total: with total
// 10000 and recordSize 6000, the picture part becomes 4000. The second setText() then writes the
// text already there and signals nothing.
void CDiskPartitionWidget::showEvent(QShowEvent* event)
{
    m_recordArmed = m_pictureArmed = true;
    m_recordEdit->setText(QStringLiteral("%1").arg(recordSize));
    m_pictureEdit->setText(QStringLiteral("%1").arg(pictureSize));
    QDialog::showEvent(event);
}

// Takes the typed record size and derives the picture size from the total. setText() signals
// before it returns, so without the flags the picture handler would run in the middle of this one
// and write back into the edit being typed in.
void CDiskPartitionWidget::onRecPartitionChanged(const QString& text)
{
    if (!m_recordArmed)
        return;
    // Writing the edits below runs neither handler again.
    m_recordArmed = m_pictureArmed = false;
    const disktable::Coupled c = disktable::couple(text, total);
    recordSize = c.thisMb;
    pictureSize = c.otherMb;
    // The typed edit is rewritten only when couple() asks for it, since setText() moves the cursor
    // to the end and would disturb normal typing.
    if (c.rewriteBoth)
        m_recordEdit->setText(QStringLiteral("%1").arg(recordSize));
    m_pictureEdit->setText(QStringLiteral("%1").arg(pictureSize));
    m_recordArmed = m_pictureArmed = true;
}

// The mirror of onRecPartitionChanged: here thisMb is the picture part and otherMb the record
// part.
void CDiskPartitionWidget::onPicPartitionChanged(const QString& text)
{
    if (!m_pictureArmed)
        return;
    m_recordArmed = m_pictureArmed = false;
    const disktable::Coupled c = disktable::couple(text, total);
    pictureSize = c.thisMb;
    recordSize = c.otherMb;
    if (c.rewriteBoth)
        m_pictureEdit->setText(QStringLiteral("%1").arg(pictureSize));
    m_recordEdit->setText(QStringLiteral("%1").arg(recordSize));
    m_recordArmed = m_pictureArmed = true;
}

// Closes the dialog only if both parts reach the minimum: 1024 passes, 1023 does not. The record
// part is checked first, so one message appears at a time and the dialog stays open for a
// correction.
void CDiskPartitionWidget::onBtnOK()
{
    if (recordSize < kMinimumPartMb) {
        FancyMessageBox::showText(tr("Record partition size can not be less than 1G"));
        return;
    }
    if (pictureSize < kMinimumPartMb) {
        FancyMessageBox::showText(tr("Snap partition size can not be less than 1G"));
        return;
    }
    accept();
}

void CDiskPartitionWidget::onBtnCancel()
{
    // The size fields keep whatever was typed last, so a caller must check the result of exec()
    // before using them.
    reject();
}

#include "moc_CDiskPartitionWidget.cpp"
