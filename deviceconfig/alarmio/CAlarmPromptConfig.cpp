/*
 * Edits the sound file for each alarm event together with the loop and linked-stream choices, and
 * keeps them in an INI file of the current user. The constructor reads the stored values into the
 * controls; from then on the controls hold the state, and nothing reaches the file until onApply
 * writes them back. An event is a plain index that selects the same row in the table of texts and
 * keys, the path fields and the two slot arrays, so these must keep one order.
 */
#include "CAlarmPromptConfig.h"

#include "core/ProgramValues.h"
#include "core/Settings.h"
#include "platform/PrivateFiles.h"
#include "widgets/FancyMessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSound>
#include <QToolButton>

namespace {

// The texts of one event and the place its path is stored. label and fileText hold untranslated
// source text, which tr() translates when it is used.
struct SoundEvent
{
    const char* label;
    // The part before the slash is the INI section: "AlarmSoundPath/DiskFullPath" is the key
    // DiskFullPath in [AlarmSoundPath].
    const char* key;
    const char* fileText;
};
// The position is the event number that the header's slots pass to browse() and listen(): 3 is
// Disk Full. Reordering rows here without the slots would attach a button to another event's file.
const SoundEvent kSoundEvents[CAlarmPromptConfig::kEvents] = {
    {QT_TRANSLATE_NOOP("CAlarmPromptConfig", "Camera Masking:"), "AlarmSoundPath/CameraMaskingPath",
     QT_TRANSLATE_NOOP("CAlarmPromptConfig", "Camera Masking File")},
    {QT_TRANSLATE_NOOP("CAlarmPromptConfig", "Motion Detect:"), "AlarmSoundPath/MotionDetectPath",
     QT_TRANSLATE_NOOP("CAlarmPromptConfig", "Motion Detect File")},
    {QT_TRANSLATE_NOOP("CAlarmPromptConfig", "Video Loss:"), "AlarmSoundPath/VideoLossPath",
     QT_TRANSLATE_NOOP("CAlarmPromptConfig", "Video Loss File")},
    {QT_TRANSLATE_NOOP("CAlarmPromptConfig", "Disk Full:"), "AlarmSoundPath/DiskFullPath",
     QT_TRANSLATE_NOOP("CAlarmPromptConfig", "Disk Full File")},
    {QT_TRANSLATE_NOOP("CAlarmPromptConfig", "Disk Error:"), "AlarmSoundPath/DiskErrorPath",
     QT_TRANSLATE_NOOP("CAlarmPromptConfig", "Disk Error File")},
    {QT_TRANSLATE_NOOP("CAlarmPromptConfig", "External:"), "AlarmSoundPath/ExternalPath",
     QT_TRANSLATE_NOOP("CAlarmPromptConfig", "External File")},
};
const char kLinkVideoType[] = "AlarmSoundPath/AlarmLinkVideoType";
const char kLoop[] = "AlarmSoundPath/isLoop";

// Empty widget that fills space in a layout. A positive width makes it fixed at width by height;
// with width 0 it expands sideways and height is ignored.
QWidget* spacer(QWidget* parent, int width = 0, int height = 0)
{
    auto* w = new QWidget(parent);
    if (width > 0)
        w->setFixedSize(width, height);
    else
        w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return w;
}

} // namespace

QString alarmSoundSettingsFile(const QString& user)
{
    // The name becomes a folder of the path, so it is checked before being joined. Callers must
    // treat the empty result as "no file".
    if (!isValidUserName(user))
        return QString();
    return programDir() + QStringLiteral("/data/users/") + user + QStringLiteral("/Config.ini");
}

CAlarmPromptConfig::CAlarmPromptConfig(QWidget* parent) : QWidget(parent)
{
    QString file = alarmSoundSettingsFile(g_currentUser);
    // A refused user name, or a file that may not be used, reads nothing: every control
    // starts empty.
    if (!file.isEmpty() && !isUsableSettingsFile(file))
        file.clear();
    QSettings settings(file, QSettings::IniFormat);
    // Bypasses the settings object when there is no file and hands back the caller's default, so
    // the controls need no separate path for that case.
    const auto read = [&](const char* key, const QVariant& absent) {
        return file.isEmpty() ? absent : settings.value(QLatin1String(key), absent);
    };

    auto* grid = new QGridLayout(this);
    auto* streamLabel = new QLabel(tr("Link video type:"), this);
    streamLabel->setMinimumSize(150, 25);
    m_stream = new QComboBox(this);
    m_stream->setMinimumSize(100, 35);
    m_stream->addItems({tr("Main Stream"), tr("Sub Stream")});
    // Any value other than 1 selects Main Stream: a stored 7, or text that is not a number, gives
    // index 0, so the index stays within the two items.
    m_stream->setCurrentIndex(read(kLinkVideoType, 0).toInt() == 1 ? 1 : 0);
    grid->addWidget(streamLabel, 0, 0);
    grid->addWidget(m_stream, 0, 1);
    grid->addWidget(spacer(this), 0, 2, 1, 3);

    grid->addWidget(spacer(this, 150, 25), 1, 0);
    grid->addWidget(new QCheckBox(tr("Open Video"), this), 1, 1);
    m_loop = new QCheckBox(tr("Loop Play"), this);
    m_loop->setChecked(read(kLoop, 0).toInt() != 0);
    grid->addWidget(m_loop, 1, 2);
    grid->addWidget(spacer(this), 1, 3, 1, 3);

    // Indexed by event like kSoundEvents; the loop below connects entry i to the buttons of row i.
    void (CAlarmPromptConfig::*const browseSlots[kEvents])() = {
        &CAlarmPromptConfig::onOpenCameraMaskingFilePath,
        &CAlarmPromptConfig::onOpenMotionDetectFilePath,
        &CAlarmPromptConfig::onOpenVideoLossFilePath,
        &CAlarmPromptConfig::onOpenDiskFullFilePath,
        &CAlarmPromptConfig::onOpenDiskErrorFilePath,
        &CAlarmPromptConfig::onOpenExternalFilePath};
    void (CAlarmPromptConfig::*const listenSlots[kEvents])() = {
        &CAlarmPromptConfig::onListenSoundCameraMasking,
        &CAlarmPromptConfig::onListenSoundMotionDetect,
        &CAlarmPromptConfig::onListenSoundVideoLoss,
        &CAlarmPromptConfig::onListenSoundDiskFull,
        &CAlarmPromptConfig::onListenSoundDiskError,
        &CAlarmPromptConfig::onListenSoundExternal};
    for (int i = 0; i < kEvents; ++i) {
        // Six events take rows 2 to 7. The spacers and buttons below sit at fixed rows 8, 9 and
        // 10, so adding an event means moving them too.
        const int row = 2 + i;
        auto* label = new QLabel(tr(kSoundEvents[i].label), this);
        label->setMinimumSize(150, 25);
        m_paths[i] = new QLineEdit(read(kSoundEvents[i].key, QString()).toString(), this);
        m_paths[i]->setObjectName(QStringLiteral("lineEditSoundPath%1").arg(i));
        auto* browse = new QPushButton(tr("Browse"), this);
        browse->setObjectName(QStringLiteral("pushButtonBrowse%1").arg(i));
        browse->setMinimumSize(80, 35);
        auto* listen = new QToolButton(this);
        listen->setObjectName(QStringLiteral("toolButtonListen%1").arg(i));
        listen->setText(tr("Listen"));
        listen->setMinimumSize(80, 35);
        grid->addWidget(label, row, 0);
        grid->addWidget(m_paths[i], row, 1, 1, 2);
        grid->addWidget(browse, row, 3);
        grid->addWidget(listen, row, 4);
        connect(browse, &QPushButton::clicked, this, browseSlots[i]);
        connect(listen, &QToolButton::clicked, this, listenSlots[i]);
    }
    grid->addWidget(spacer(this), 8, 0, 1, 3);
    grid->addWidget(spacer(this), 9, 0, 1, 3);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(spacer(this));
    auto* apply = new QToolButton(this);
    apply->setObjectName(QStringLiteral("CommonToolButton"));
    apply->setText(tr("Apply"));
    apply->setMinimumSize(80, 35);
    auto* reset = new QToolButton(this);
    reset->setObjectName(QStringLiteral("CommonToolButton"));
    reset->setText(tr("Default"));
    reset->setMinimumSize(80, 35);
    buttons->addWidget(apply);
    buttons->addWidget(reset);
    buttons->addWidget(spacer(this));
    grid->addLayout(buttons, 10, 0, 1, 4);
    connect(apply, &QToolButton::clicked, this, &CAlarmPromptConfig::onApply);
    connect(reset, &QToolButton::clicked, this, &CAlarmPromptConfig::onsettingDefault);
}

// Defined here, where QSound is a complete type; the header only forward-declares it, and
// unique_ptr needs the full type to delete the player.
CAlarmPromptConfig::~CAlarmPromptConfig() = default;

void CAlarmPromptConfig::browse(int event)
{
    const QString filter = tr(kSoundEvents[event].fileText) + QStringLiteral("(*.wav)");
    // A cancelled dialog returns an empty path, and the field then keeps its text. A chosen path
    // is stored only on Apply.
    const QString path = QFileDialog::getOpenFileName(this, tr("Open File"), QString(), filter);
    if (!path.isEmpty())
        m_paths[event]->setText(path);
}

void CAlarmPromptConfig::listen(int event)
{
    // Plays what the field shows, so a path can be heard before it is applied. An empty field
    // leaves the previous player untouched.
    const QString path = m_paths[event]->text();
    if (path.isEmpty())
        return;
    // Held in a member because a local QSound would be destroyed, and silenced, on return.
    // Replacing the player also stops a sound still running from the last Listen.
    m_player = std::make_unique<QSound>(path);
    m_player->play();
}

void CAlarmPromptConfig::onApply()
{
    // The order matters: the name is accepted first, then the folders are made, and the file is
    // prepared only once they exist. A failure at any step shows the message and writes nothing.
    const QString file = alarmSoundSettingsFile(g_currentUser);
    if (file.isEmpty() ||
        kova::platform::makePrivateFolders(QFileInfo(file).absolutePath()) !=
            kova::platform::FolderProblem::None ||
        !prepareSettingsFile(file)) {
        FancyMessageBox::showText(tr("The alarm sound settings cannot be saved for this user"));
        return;
    }
    QSettings settings(file, QSettings::IniFormat);
    settings.setValue(QLatin1String(kLinkVideoType), m_stream->currentIndex());
    settings.setValue(QLatin1String(kLoop), m_loop->isChecked() ? 1 : 0);
    for (int i = 0; i < kEvents; ++i)
        settings.setValue(QLatin1String(kSoundEvents[i].key), m_paths[i]->text());
    // Written out now so that status() reports the result of the write; otherwise QSettings would
    // write later and an error would pass unnoticed.
    settings.sync();
    if (settings.status() != QSettings::NoError)
        FancyMessageBox::showText(tr("The alarm sound settings cannot be saved for this user"));
}

#include "moc_CAlarmPromptConfig.cpp"
