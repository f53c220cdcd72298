/*
 * Shows one captured picture with its facts and lets the operator save it or close the dialog.
 * setCaptureInfo starts the work: it remembers the device, window and path, fills the texts known
 * at once and asks the loader for the picture. The result arrives in onPictureLoaded, which fills
 * the remaining fields or turns to refusePicture. The pixels need both a loaded image and a
 * visible dialog, so showPicture is called from the load result and from the show event, and
 * whichever comes last puts the picture up.
 */
#include "tools/CCaptureDialog.h"

#include "core/CClient.h"
#include "core/ClientTexts.h"
#include "core/DeviceLookup.h"
#include "core/ProgramValues.h"
#include "core/TimeTexts.h"
#include "tools/CaptureInfo.h"
#include "tools/PictureLoader.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/FramelessDialogFrame.h"
#include "widgets/TextFit.h"

#include "telvo/TelvoClient.h"

#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Picture store kinds of a live and of a playback picture.
constexpr int kLivePicture = 1;
constexpr int kPlaybackPicture = 2;

QLabel* addPictureLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

CCaptureDialog::CCaptureDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("CCaptureDialog"));
    new FramelessDialogFrame(this);
    setupUi();
    retranslateUi();
    m_loader = new PictureLoader(this);
    // Connected before setCaptureInfo can start a load, so the first result finds its receiver.
    connect(m_loader, &PictureLoader::loaded, this, &CCaptureDialog::onPictureLoaded);
    connect(m_toolButtonSave, &QToolButton::clicked, this, &CCaptureDialog::onSavePicure);
    connect(m_toolButtonCancel, &QToolButton::clicked, this, &CCaptureDialog::onCancel);
}

CCaptureDialog::~CCaptureDialog() = default;

void CCaptureDialog::setupUi()
{
    QFont f = font();
    f.setPointSize(10);
    setFont(f);
    // The dialog cannot be resized, which is why the areas below can use fixed geometry.
    setFixedSize(731, 525);

    m_groupBoxPic = new QGroupBox(this);
    m_groupBoxPic->setObjectName(QStringLiteral("groupBoxPic"));
    m_groupBoxPic->setGeometry(10, 60, 491, 411);
    m_pictureArea = new QWidget(m_groupBoxPic);
    // This area's size is the box the picture is fitted into, both by the loader and by shownSize.
    m_pictureArea->setGeometry(10, 20, 471, 381);
    auto* pictureLayout = new QVBoxLayout(m_pictureArea);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    pictureLayout->setSpacing(6);
    m_picture = addPictureLabel(m_pictureArea, "Picture");
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setWordWrap(true); // a refusal's text
    pictureLayout->addWidget(m_picture);

    auto* infoArea = new QWidget(this);
    // A little wider than the picture's neighbour column needs by default: the time
    // and a 16-character cloud ID fit beside their captions.
    infoArea->setGeometry(506, 110, 219, 271);
    auto* grid = new QGridLayout(infoArea);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(20);
    m_labelCaptureWnd = addPictureLabel(infoArea, "labelCaptureWnd");
    m_label11 = addPictureLabel(infoArea, "label_11");
    m_labelDeviceName = addPictureLabel(infoArea, "labelDeviceName");
    m_label13 = addPictureLabel(infoArea, "label_13");
    m_labelChannel = addPictureLabel(infoArea, "labelChannel");
    m_label = addPictureLabel(infoArea, "label");
    m_labelDateTime = addPictureLabel(infoArea, "labelDateTime");
    m_label3 = addPictureLabel(infoArea, "label_3");
    m_labelFormat = addPictureLabel(infoArea, "labelFormat");
    m_label5 = addPictureLabel(infoArea, "label_5");
    m_labelSize = addPictureLabel(infoArea, "labelSize");
    grid->addWidget(m_labelCaptureWnd, 0, 0, 1, 2);
    // Caption and value pairs for grid rows 1 to 5; row 0 holds the channel heading across both
    // columns.
    const QList<QPair<QLabel*, QLabel*>> rows = {{m_label11, m_labelDeviceName},
                                                 {m_label13, m_labelChannel},
                                                 {m_label, m_labelDateTime},
                                                 {m_label3, m_labelFormat},
                                                 {m_label5, m_labelSize}};
    for (int r = 0; r < rows.size(); ++r) {
        grid->addWidget(rows[r].first, r + 1, 0);
        grid->addWidget(rows[r].second, r + 1, 1);
    }
    grid->setColumnStretch(1, 1);
    // The device's name takes the room its column has, whatever its length (see
    // setCaptureInfo).
    m_labelDeviceName->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto* bottomArea = new QWidget(this);
    bottomArea->setGeometry(10, 480, 701, 32);
    auto* bottom = new QHBoxLayout(bottomArea);
    bottom->setContentsMargins(0, 0, 0, 0);
    m_label10 = addPictureLabel(bottomArea, "label_10");
    m_lineEditSavePath = new QLineEdit(bottomArea);
    textfit::keepWholeTextInTooltip(m_lineEditSavePath);
    m_lineEditSavePath->setObjectName(QStringLiteral("lineEditSavePath"));
    m_lineEditSavePath->setReadOnly(true);
    m_lineEditSavePath->setContextMenuPolicy(Qt::NoContextMenu);
    m_lineEditSavePath->setMinimumWidth(300);
    m_toolButtonSave = new QToolButton(bottomArea);
    m_toolButtonSave->setObjectName(QStringLiteral("toolButtonSave"));
    m_toolButtonCancel = new QToolButton(bottomArea);
    m_toolButtonCancel->setObjectName(QStringLiteral("toolButtonCancel"));
    for (QToolButton* b : {m_toolButtonSave, m_toolButtonCancel})
        b->setMinimumSize(75, 30);
    bottom->addWidget(m_label10);
    bottom->addWidget(m_lineEditSavePath, 1);
    bottom->addWidget(m_toolButtonSave);
    bottom->addWidget(m_toolButtonCancel);
}

void CCaptureDialog::retranslateUi()
{
    setWindowTitle(tr("Capture Infomation"));
    m_labelCaptureWnd->setText(tr("Channel"));
    m_label11->setText(tr("Device:"));
    m_label13->setText(tr("CloudID:"));
    m_label->setText(tr("Time:"));
    m_label3->setText(tr("Format:"));
    m_label5->setText(tr("Size:"));
    m_label10->setText(tr("Save Path:"));
    m_toolButtonSave->setText(tr("Save"));
    m_toolButtonCancel->setText(tr("Cancel"));
    // Sample texts until a picture is shown.
    m_groupBoxPic->setTitle(QStringLiteral("20150112_0101.bmp"));
    m_labelDateTime->setText(QStringLiteral("2015-01-21,23:34:29"));
    m_labelFormat->setText(QStringLiteral("BMP"));
    m_labelSize->setText(QStringLiteral("1080*720"));
    m_labelChannel->setText(QStringLiteral("1"));
}

// Can be called again for another picture. m_path must be set before the load starts, because
// onPictureLoaded compares the result's path with it. The second parameter is not used.
void CCaptureDialog::setCaptureInfo(long device, int, int window, const QString& path)
{
    m_window = window;
    m_device = device;
    m_path = path;

    QString name;
    QString cloudId;
    if (device != -1) {
        Telvo_DeviceInfoRecord record;
        // A device the library does not know leaves both texts empty.
        if (devicelookup::readDevice(device, record)) {
            name = libraryText(record.name, int(sizeof record.name));
            cloudId = libraryText(record.serial, int(sizeof record.serial));
        }
    }
    // arg() works on the "%1:" part alone, before the translated word is joined on; channel number
    // 3 gives "Channel3:" when untranslated.
    m_labelCaptureWnd->setText(tr("Channel") + QStringLiteral("%1:").arg(captureinfo::channelNumber(
                                                   window, g_roundRobinRunning)));
    // Device -1 stands for a picture without a device, as in onSavePicure; the name and cloud ID
    // rows are then hidden with their captions.
    const bool live = device != -1;
    for (QLabel* l : {m_label11, m_labelDeviceName, m_label13, m_labelChannel})
        l->setVisible(live);
    // m_labelChannel holds the cloud ID, matching the caption in m_label13; the channel number is
    // in the heading m_labelCaptureWnd.
    m_labelChannel->setText(cloudId);
    // A name longer than its room ends in "…"; the tool tip holds it whole.
    m_labelDeviceName->parentWidget()->layout()->activate();
    // Activating the layout first settles the column widths after the visibility changes above, so
    // the name is cut to the label's real room and not to an outdated width.
    textfit::showElided(m_labelDeviceName, name);

    // The picture's facts and pixels come from the loader, read on a worker thread:
    // nothing of the previous picture stays beside this one meanwhile.
    m_loaded = false;
    // With the image gone and m_loaded false, a show event that comes before the result leaves the
    // picture label empty.
    clearPictureFields();
    // The loader gets the same area and fitting function that shownSize uses, so an image it has
    // already fitted needs no second scaling in showPicture.
    m_loader->load(path, m_pictureArea->size(), &captureinfo::fittedToWidth);
}

QSize CCaptureDialog::shownSize() const
{
    // Works from the size reported for the picture, not from m_image.size(), since the decoded
    // image may already be scaled.
    return captureinfo::fittedToWidth(m_pictureSize, m_pictureArea->size());
}

void CCaptureDialog::onPictureLoaded(const QString& path, const picturefile::Decoded& picture)
{
    // A late result for a picture that has since been replaced carries another path and is
    // dropped.
    if (path != m_path)
        return;
    if (picture.verdict != picturefile::Verdict::Fine) {
        // m_loaded stays false on this path, so showPicture will not draw anything over the
        // refusal text.
        refusePicture(picture.verdict, picture.size);
        return;
    }
    m_loaded = true;
    m_pictureSize = picture.size;
    m_image = picture.image;
    m_groupBoxPic->setTitle(captureinfo::fileTitle(path));
    // This is the moment the loaded picture arrives here, not a time taken from the file.
    m_labelDateTime->setText(
        timeText(QDateTime::currentDateTime(), QStringLiteral("yyyy-MM-dd,hh:mm:ss")));
    m_labelFormat->setText(captureinfo::formatText(path));
    m_labelSize->setText(
        QStringLiteral("%1*%2").arg(m_pictureSize.width()).arg(m_pictureSize.height()));
    m_lineEditSavePath->setText(captureinfo::saveFolder(path));
    // If the dialog is still hidden, showEvent calls showPicture later.
    if (isVisible())
        showPicture();
}

void CCaptureDialog::refusePicture(picturefile::Verdict verdict, const QSize& size)
{
    m_loader->cancel();
    clearPictureFields();
    // An earlier showPicture may have fixed the label to a smaller picture's size; the text gets
    // the whole area to wrap in.
    m_picture->setFixedSize(m_pictureArea->size());
    m_picture->setText(picturefile::refusalText(verdict, size));
}

// Resets what belongs to one picture. m_path, m_device, m_window and m_loaded are left alone, so
// setCaptureInfo resets m_loaded itself.
void CCaptureDialog::clearPictureFields()
{
    m_image = QImage();
    m_pictureSize = QSize();
    m_groupBoxPic->setTitle(QString());
    m_labelDateTime->clear();
    m_labelFormat->clear();
    m_labelSize->clear();
    m_lineEditSavePath->clear();
    // Removes the label's pixmap as well as a refusal text, whichever it holds.
    m_picture->clear();
}

void CCaptureDialog::showPicture()
{
    // Reached without an image when the dialog is shown before the load has finished or after a
    // refusal.
    if (m_image.isNull() || !m_loaded)
        return;
    const QSize size = shownSize();
    m_picture->setFixedSize(size);
    // An image that already has the shown size is used as it is. Otherwise it is scaled to exactly
    // that size; the aspect ratio is ignored because shownSize has already settled both sides.
    m_picture->setPixmap(QPixmap::fromImage(
        m_image.size() == size
            ? m_image
            : m_image.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation)));
}

void CCaptureDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    showPicture();
}

void CCaptureDialog::onSavePicure()
{
    // The kind follows from the device alone: -1 means a playback picture, any other value a live
    // one.
    const int kind = m_device == -1 ? kPlaybackPicture : kLivePicture;
    // A result of 0 counts as a failure, just like a negative one.
    if (CClient::Instance()->saveCapturedPicture(m_device, m_window, m_path, kind) <= 0) {
        FancyMessageBox::showText(tr("Save failed!"));
        return; // stays open: the operator may try again or cancel
    }
    FancyMessageBox::showText(tr("Save success!"));
    accept();
}

void CCaptureDialog::onBrowseSavePath()
{
    const QString folder = QFileDialog::getExistingDirectory(
        this, tr("Open Directory"), m_lineEditSavePath->text(),
        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    // The chooser returns an empty string when it is cancelled; the folder shown before then
    // stays.
    if (!folder.isEmpty())
        m_lineEditSavePath->setText(folder);
}

void CCaptureDialog::onCancel()
{
    // close() on a visible QDialog ends in reject(), so the caller gets the rejected result, while
    // a successful save gives the accepted one.
    close();
}

// Deletes a picture file, but only one inside the capture folder. An empty path, a folder that
// cannot be obtained, a path outside it or a failed removal gives false.
bool CCaptureDialog::discardPicture(const QString& path)
{
    char folder[256] = {};
    // Despite its name, the call is used here to obtain the folder: the buffer goes in empty and
    // is read afterwards. The empty path is tested first, so the library is not called for it.
    if (path.isEmpty() || Telvo_Client_SetCapturePath(folder, sizeof folder, 0) <= 0)
        return false;
    // Keeps a path that points elsewhere from being deleted, so this test must stay ahead of the
    // removal.
    if (!captureinfo::isInsideFolder(path, QString::fromUtf8(folder)))
        return false;
    return QFile::remove(path);
}

#include "moc_CCaptureDialog.cpp"
