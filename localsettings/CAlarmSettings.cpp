/*
 * Edits, per channel and alarm kind, how the client reacts to an alarm. All work happens on
 * m_record, the record of the shown channel: choosing a channel loads it, choosing a type copies
 * one of its entries into the widgets, and the widgets' signals write edits straight back into
 * that entry. Nothing reaches the library before Apply, which stores the record for the shown
 * channel, or All Apply, which stores it for each listed channel. The channel list is reloaded on
 * showing for a permitted user and on device updates while visible, and that drops edits not yet
 * applied.
 */
#include "localsettings/CAlarmSettings.h"

#include "core/ClientTexts.h"
#include "core/DeviceLookup.h"
#include "core/ProgramValues.h"
#include "core/RightsGate.h"
#include "core/Settings.h"
#include "localsettings/LocalSettingsLogic.h"
#include "widgets/FancyMessageBox.h"
#include "widgets/TextFit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstring>

using telvo::LogCode;

namespace {

constexpr int kAlarmRight = 4;
constexpr int kIoAlarmKind = 1;

// The kinds the type list offers, in kind order, with this tab's own names: kind 1 is
// the "IO Alarm" here (the operation log calls it "Sensor").
struct ListedKind
{
    int kind;
    const char* text;
};
// Kind 3 is not offered, so position in the list and kind differ from there on: position 3 is kind
// 4 and position 4 is kind 5. The kind is therefore kept as the item's data and must not be taken
// from the index.
const ListedKind kListedKinds[] = {
    {0, QT_TRANSLATE_NOOP("CAlarmSettings", "Video Loss")},
    {1, QT_TRANSLATE_NOOP("CAlarmSettings", "IO Alarm")},
    {2, QT_TRANSLATE_NOOP("CAlarmSettings", "Motion Detect")},
    {4, QT_TRANSLATE_NOOP("CAlarmSettings", "Video Blind")},
    {5, QT_TRANSLATE_NOOP("CAlarmSettings", "Disk Full")},
};

} // namespace

CAlarmSettings::CAlarmSettings(QWidget* parent) : QWidget(parent)
{
    buildForm();
    for (const ListedKind& listed : kListedKinds)
        comboBoxAlarmType->addItem(tr(listed.text), listed.kind);
    comboBoxCatchPicNum->hide();
    grabRow->hide();
    // The defaults and channel 0 are loaded by direct calls before any signal is connected, so
    // filling the widgets here runs none of the slots.
    resetRecord();
    onCurrentChannel(0);

    connect(listWidget, &QListWidget::currentRowChanged, this, &CAlarmSettings::onCurrentChannel);
    connect(comboBoxAlarmType, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CAlarmSettings::onCurrentType);
    connect(checkBoxAlarmEnable, &QCheckBox::stateChanged, this, &CAlarmSettings::onEnableChanged);
    connect(checkBoxAlarmSound, &QCheckBox::stateChanged, this,
            &CAlarmSettings::onSoundEnableChanged);
    connect(checkBoxMaxWindow, &QCheckBox::stateChanged, this, &CAlarmSettings::onMaxWndChanged);
    connect(checkBoxCatchPicture, &QCheckBox::stateChanged, this,
            &CAlarmSettings::onCatchPictureEnableChanged);
    connect(lineEditSoundFile, &QLineEdit::textChanged, this, &CAlarmSettings::onSoundFileChanged);
    connect(toolButtonBrowse, &QToolButton::clicked, this, &CAlarmSettings::onBrowseSoundFile);
    connect(pushButtonApply, &QPushButton::clicked, this, &CAlarmSettings::onApply);
    connect(pushButtonAllApply, &QPushButton::clicked, this, &CAlarmSettings::onAllApply);
    connect(comboBoxCatchPicNum, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CAlarmSettings::onCatchPicNumChanged);
}

void CAlarmSettings::buildForm()
{
    auto* root = new QHBoxLayout(this);
    auto* channels = new QVBoxLayout;
    channels->addWidget(new QLabel(tr("Channel"), this));
    listWidget = new QListWidget(this);
    listWidget->setObjectName(QStringLiteral("listWidget"));
    listWidget->setMaximumWidth(140);
    channels->addWidget(listWidget);
    root->addLayout(channels);

    auto* form = new QFormLayout;
    comboBoxAlarmType = new QComboBox(this);
    comboBoxAlarmType->setObjectName(QStringLiteral("comboBoxAlarmType"));
    form->addRow(tr("Type"), comboBoxAlarmType);
    checkBoxAlarmEnable = new QCheckBox(this);
    checkBoxAlarmEnable->setObjectName(QStringLiteral("checkBoxAlarmEnable"));
    form->addRow(tr("Enable"), checkBoxAlarmEnable);
    checkBoxAlarmSound = new QCheckBox(this);
    checkBoxAlarmSound->setObjectName(QStringLiteral("checkBoxAlarmSound"));
    form->addRow(tr("AlarmSound"), checkBoxAlarmSound);
    auto* fileRow = new QHBoxLayout;
    lineEditSoundFile = new QLineEdit(this);
    textfit::keepWholeTextInTooltip(lineEditSoundFile);
    lineEditSoundFile->setObjectName(QStringLiteral("lineEditSoundFile"));
    lineEditSoundFile->setEnabled(false);
    toolButtonBrowse = new QToolButton(this);
    toolButtonBrowse->setObjectName(QStringLiteral("toolButtonBrowse"));
    toolButtonBrowse->setText(QStringLiteral("..."));
    fileRow->addWidget(lineEditSoundFile, 1);
    fileRow->addWidget(toolButtonBrowse);
    form->addRow(tr("SoundFile"), fileRow);
    checkBoxMaxWindow = new QCheckBox(this);
    checkBoxMaxWindow->setObjectName(QStringLiteral("checkBoxMaxWindow"));
    form->addRow(tr("Maximize the window"), checkBoxMaxWindow);
    labelCatchPicture = new QLabel(tr("CatchPicture"), this);
    checkBoxCatchPicture = new QCheckBox(this);
    form->addRow(labelCatchPicture, checkBoxCatchPicture);
    comboBoxCatchPicNum = new QComboBox(this);
    form->addRow(comboBoxCatchPicNum);
    grabRow = new QWidget(this);
    auto* grab = new QHBoxLayout(grabRow);
    grab->setContentsMargins(0, 0, 0, 0);
    grab->addWidget(new QLabel(tr("Grab interval"), grabRow));
    grab->addWidget(new QLineEdit(grabRow));
    grab->addWidget(new QLabel(tr("s"), grabRow));
    form->addRow(grabRow);

    auto* right = new QVBoxLayout;
    right->addLayout(form);
    right->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    pushButtonApply = new QPushButton(tr("Apply"), this);
    pushButtonApply->setObjectName(QStringLiteral("pushButtonApply"));
    pushButtonAllApply = new QPushButton(tr("All Apply"), this);
    pushButtonAllApply->setObjectName(QStringLiteral("pushButtonAllApply"));
    buttons->addWidget(pushButtonApply);
    buttons->addWidget(pushButtonAllApply);
    right->addLayout(buttons);
    root->addLayout(right, 1);
}

QString CAlarmSettings::defaultSoundPath(int kind)
{
    // Both parts are filled in by one arg call, so a percent sign inside the first text cannot be
    // taken for the second placeholder.
    return programDir() + QStringLiteral("/sound/%1/%2").arg(g_language, alarmSoundFile(kind));
}

// Gives every kind its default reaction: sound on, and everything else the form shows off. The
// sound file stays empty, which onCurrentType reads as "use the default file of this kind".
void CAlarmSettings::resetRecord()
{
    std::memset(&m_record, 0, sizeof m_record);
    for (int i = 0; i < TELVO_ALARM_KINDS; ++i) {
        Telvo_AlarmEntry& e = m_record.entries[i];
        e.kind = i;
        e.playSound = 1;
        e.value12 = 1;
    }
}

int CAlarmSettings::currentKind() const
{
    // With nothing selected the data is an invalid variant, and toInt turns that into 0, a valid
    // kind. The test of the index below keeps an empty selection from passing as kind 0.
    const int kind = comboBoxAlarmType->currentData().toInt();
    return comboBoxAlarmType->currentIndex() >= 0 && kind >= 0 && kind < TELVO_ALARM_KINDS ? kind
                                                                                           : -1;
}

void CAlarmSettings::loadChannelList()
{
    // Clearing a list that has a current row signals row -1, which onCurrentChannel ignores. The
    // selection is not kept across a reload: the list always returns to the first channel.
    listWidget->clear();
    m_channelCount = qMax(0, devicelookup::deviceCount());
    for (int i = 0; i < m_channelCount; ++i)
        listWidget->addItem(tr("Channel%1").arg(i + 1));
    listWidget->setCurrentRow(0);
    // An empty list selects no row: the tab shows channel 0, as when it was made,
    // not what was left of a channel no longer listed (Apply would store it there).
    if (m_channelCount == 0)
        onCurrentChannel(0);
}

void CAlarmSettings::onUpdateDevices()
{
    // A hidden tab can skip the update because showEvent reloads the list anyway.
    if (isVisible())
        loadChannelList();
}

void CAlarmSettings::onCurrentChannel(int row)
{
    if (row < 0)
        return;
    // m_channel is what Apply stores to, so it changes together with the record loaded below.
    m_channel = row;
    // A channel whose settings cannot be read starts from the defaults instead of keeping the
    // entries of the channel shown before.
    if (Telvo_Client_GetAlarmSettings(row, &m_record) == -1)
        resetRecord();
    // The chosen type stays as it is, so the combo box sends no signal; the direct call is what
    // refreshes the widgets from the new record.
    onCurrentType(comboBoxAlarmType->currentIndex());
}

void CAlarmSettings::onCurrentType(int index)
{
    if (index < 0)
        return;
    const int kind = currentKind();
    if (kind < 0)
        return;
    // The setChecked calls below can trigger the slots that write into m_record. They hit the
    // entry of the same kind with the same on or off value, so showing an entry does not alter its
    // settings.
    const Telvo_AlarmEntry& e = m_record.entries[kind];
    checkBoxAlarmEnable->setChecked(e.enable);
    checkBoxAlarmSound->setChecked(e.playSound);
    checkBoxMaxWindow->setChecked(e.maximize);
    checkBoxCatchPicture->setChecked(e.snapshot);
    const QString file = libraryText(e.soundFile, TELVO_PATH_MAX);
    // The flag goes first: showing the default path must not store it.
    m_customFile = !file.isEmpty();
    lineEditSoundFile->setText(m_customFile ? file : defaultSoundPath(kind));
    labelCatchPicture->hide();
    checkBoxCatchPicture->hide();
}

// Like the two slots after it, this changes only the entry of the chosen kind in memory; store
// hands the whole record on later.
void CAlarmSettings::onEnableChanged(int state)
{
    const int kind = currentKind();
    if (kind >= 0)
        m_record.entries[kind].enable = state == Qt::Checked;
}

void CAlarmSettings::onSoundEnableChanged(int state)
{
    const int kind = currentKind();
    if (kind >= 0)
        m_record.entries[kind].playSound = state == Qt::Checked;
}

void CAlarmSettings::onMaxWndChanged(int state)
{
    const int kind = currentKind();
    if (kind >= 0)
        m_record.entries[kind].maximize = state == Qt::Checked;
}

void CAlarmSettings::onCatchPictureEnableChanged(int state)
{
    const int kind = currentKind();
    // Kind 0 is left out here, unlike in the other slots, so its snapshot value stays as loaded.
    if (kind >= 1)
        m_record.entries[kind].snapshot = state == Qt::Checked;
}

void CAlarmSettings::onSoundFileChanged(const QString& text)
{
    const int kind = currentKind();
    // Without a custom file the field only displays the default path. Copying that into the entry
    // would turn it into a custom one, which would no longer follow the program's language.
    if (m_customFile && kind >= 0)
        copyTextField(m_record.entries[kind].soundFile, TELVO_PATH_MAX, text);
}

void CAlarmSettings::onBrowseSoundFile()
{
    const QString file = QFileDialog::getOpenFileName(
        this, tr("Open File"), lineEditSoundFile->text(), tr("Audios (*.mp3 *.wma *.wav)"));
    // A cancelled chooser returns an empty path, and the entry then keeps its present file.
    const int kind = currentKind();
    if (file.isEmpty() || kind < 0)
        return;
    // The entry keeps a terminating zero: a longer path would be stored cut and play nothing.
    if (!kova::localsettings::pathFits(file, TELVO_PATH_MAX - 1)) {
        // The sentence is looked up under the settings dialog's context, because that class uses
        // the same text.
        FancyMessageBox::showText(
            QCoreApplication::translate("CLocalSettingsDlg", "The path is too long!"));
        return;
    }
    // The entry is written directly and not left to the text signal. If the user picks the very
    // file already displayed as the default, the text does not change, no signal comes, and the
    // choice would be lost.
    copyTextField(m_record.entries[kind].soundFile, TELVO_PATH_MAX, file);
    m_customFile = true;
    lineEditSoundFile->setText(file);
}

// Makes m_record the record of the given channel and hands it over whole, with the entries of all
// kinds and not just the type on display. The attempt is logged whether it succeeds or not; a
// result above 0 counts as success.
int CAlarmSettings::store(int channel)
{
    m_record.channel = channel;
    m_record.reserved4 = 0;
    const int result = CClient::Instance()->onSetAlarmSetting(channel, m_record);
    emit setAlarmSetting(channel, m_record);
    // The IO alarm entry alone decides this call, whichever type the form is showing.
    if (!m_record.entries[kIoAlarmKind].enable)
        CClient::Instance()->raiseAlarmTip(channel);
    CClient::Instance()->writeLocalLog(-1, channel, LogCode::AlarmSettingChanged,
                                       result > 0 ? 1 : 0);
    return result;
}

void CAlarmSettings::onApply()
{
    const int result = store(m_channel);
    FancyMessageBox::showText(result > 0 ? tr("Save Success!") : CClient::resultText(result));
}

void CAlarmSettings::onAllApply()
{
    // The start value 1 stands for "no failure yet". The first result of 0 or less replaces it and
    // later ones are ignored, while the loop goes on to the remaining channels. With results 1, -3
    // and 0, the user is told about -3 and all three channels have been tried.
    int failure = 1;
    for (int c = 0; c < m_channelCount; ++c) {
        const int result = store(c);
        if (result <= 0 && failure > 0)
            failure = result;
    }
    FancyMessageBox::showText(failure > 0 ? tr("Save Success!") : CClient::resultText(failure));
}

void CAlarmSettings::onCatchPicNumChanged(int) {}

void CAlarmSettings::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    const bool permitted = RightsGate::loggedInUserHolds(kAlarmRight);
    // Direct children are enough, since disabling a widget also disables what lies inside it.
    for (QWidget* child : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        child->setEnabled(permitted);
    // The loop has just enabled this field along with the rest. It must go back to disabled,
    // because a path may only come in through the file chooser, where its length is checked.
    lineEditSoundFile->setEnabled(false);
    if (permitted)
        loadChannelList();
    else
        CClient::rightName(kAlarmRight, false);
}

#include "moc_CAlarmSettings.cpp"
