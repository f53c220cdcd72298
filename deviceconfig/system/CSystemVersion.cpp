/*
 * Fills a read-only page of caption and value labels from one device record. The constructor
 * builds the labels from a table and registers the record's type and size with the base page. When
 * an update arrives, onUpdateConfig first checks that it belongs to this type and to the current
 * device and channel, then decodes the buffer field by field into label texts. The two halves meet
 * through the labels' object names, so a name in the table and the name used to look it up must
 * stay equal.
 */
#include "CSystemVersion.h"

#include "core/TimeTexts.h"
#include "deviceconfig/ConfigLogging.h"
#include "deviceconfig/CurrentDevice.h"
#include "telvo/wire/RecordLayouts.h"

#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

using namespace kova::layout;

namespace {

constexpr kova::wire::ConfigType kVersionType = kova::wire::ConfigType::SystemVersion;

struct RowSpec
{
    const char* caption;
    const char* valueName;
};
// Entry r becomes grid row r, so the order here is the order on screen.
const RowSpec kRows[] = {
    {QT_TRANSLATE_NOOP("CSystemVersion", "Version"), "labelVersionInfo"},
    {QT_TRANSLATE_NOOP("CSystemVersion", "Cloud ID"), "labelCloudID"},
    {QT_TRANSLATE_NOOP("CSystemVersion", "Build Time"), "labelBuilTimeInfo"},
    {QT_TRANSLATE_NOOP("CSystemVersion", "Run Status"), "labelRunStatusInfo"},
    {QT_TRANSLATE_NOOP("CSystemVersion", "Record Channels"), "labelRecordChansInfo"},
    {QT_TRANSLATE_NOOP("CSystemVersion", "Expansion Channels"), "labelExChansInfo"},
    {QT_TRANSLATE_NOOP("CSystemVersion", "Alarm In Channels"), "labelAlarmInChannels"},
    {QT_TRANSLATE_NOOP("CSystemVersion", "Alarm Out Channels"), "labelAlarmOutChannels"},
    {QT_TRANSLATE_NOOP("CSystemVersion", "Nat Status"), "labelNatStatus"},
};
// Index into kRows, counted from zero. A row inserted above "Expansion Channels" must raise it, or
// the constructor hides the wrong pair.
constexpr int kExpansionRow = 5;

// Indexed by the record's natState: 0 gives "Disabled", 3 gives "Connected".
const char* const kNatStates[] = {
    QT_TRANSLATE_NOOP("CSystemVersion", "Disabled"),
    QT_TRANSLATE_NOOP("CSystemVersion", "Detecting DNS"),
    QT_TRANSLATE_NOOP("CSystemVersion", "Connecting"),
    QT_TRANSLATE_NOOP("CSystemVersion", "Connected"),
};

// A text field, read within its bytes with or without a terminating zero.
QByteArray fieldBytes(const kova::wire::RecordView& v, kova::wire::Field f)
{
    return QByteArray::fromStdString(v.text(f));
}

} // namespace

CSystemVersion::CSystemVersion(QWidget* parent) : CConfigPageBase(parent)
{
    // The size given here is also the bound of the view that onUpdateConfig reads through, so the
    // two must name the same layout.
    setConfigType(kVersionType, &m_record, SystemInfo::size);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(20);
    grid->setContentsMargins(40, 40, 40, 40);
    for (int r = 0; r < int(std::size(kRows)); ++r) {
        auto* caption = new QLabel(tr(kRows[r].caption), this);
        auto* value = new QLabel(this);
        value->setObjectName(QString::fromLatin1(kRows[r].valueName));
        grid->addWidget(caption, r, 0);
        grid->addWidget(value, r, 1);
        if (r == kExpansionRow) {
            caption->hide();
            value->hide();
        }
    }
    // The nine label rows fill rows 0 to 8, so the empty row 9 takes the spare height and keeps
    // them at the top; column 4 takes the spare width.
    grid->setColumnStretch(4, 1);
    grid->setRowStretch(9, 1);
    auto* ok = new QToolButton(this);
    ok->setObjectName(QStringLiteral("toolButtonOK"));
    ok->setText(tr("OK"));
    ok->setMinimumSize(80, 35);
    ok->hide();
    grid->addWidget(ok, 10, 4);
    connect(ok, &QToolButton::clicked, this, &CSystemVersion::returnToMainPanel);
}

QLabel* CSystemVersion::value(const char* name) const
{
    // findChild gives null for an unknown name, and onUpdateConfig uses the result directly, so
    // the names it passes must be in kRows.
    return findChild<QLabel*>(QLatin1String(name));
}

void CSystemVersion::onUpdateConfig(ConfigType type, long device, int channel)
{
    const CurrentDevice& current = currentDevice();
    // An update for another type, device or channel leaves the labels as they are; without this
    // test it would overwrite the current device's values.
    if (type != kVersionType || device != current.deviceId || channel != current.channel)
        return;
    qCDebug(lcConfig) << "Update System Version";
    const kova::wire::RecordView v(buffer(), size_t(SystemInfo::size));
    const auto number = [&](kova::wire::Field f) { return v.integer(f); };
    value("labelVersionInfo")->setText(QString::fromLatin1(fieldBytes(v, SystemInfo::version)));
    // The device's own words for its build time, not a moment of this PC's clock: in
    // local time an hour the clocks skip would be invalid and show nothing.
    const QDateTime built(
        QDate(int(number(SystemInfo::buildYear)), int(number(SystemInfo::buildMonth)),
              int(number(SystemInfo::buildDay))),
        QTime(int(number(SystemInfo::buildHour)), int(number(SystemInfo::buildMinute)),
              int(number(SystemInfo::buildSecond))),
        Qt::UTC);
    value("labelBuilTimeInfo")->setText(timeText(built, QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    // The value is taken as a signed 32-bit number and the division drops the remainder: 179 shows
    // as 2.
    value("labelRunStatusInfo")
        ->setText(QString::number(int32_t(number(SystemInfo::runTime)) / 60));
    value("labelRecordChansInfo")
        ->setText(
            QString::number(number(SystemInfo::channelCountA) + number(SystemInfo::channelCountB)));
    // A fixed text, not read from the record; its row is the one the constructor hides.
    value("labelExChansInfo")->setText(QStringLiteral("0"));
    value("labelAlarmInChannels")->setText(QString::number(number(SystemInfo::alarmInCount)));
    value("labelAlarmOutChannels")->setText(QString::number(number(SystemInfo::alarmOutCount)));
    // The check field serves only as a switch: any text in it selects the record's own cloud ID,
    // an empty one falls back to the current device's serial text.
    const bool checked = !fieldBytes(v, SystemInfo::cloudIdCheck).isEmpty();
    value("labelCloudID")
        ->setText(checked ? QString::fromLocal8Bit(fieldBytes(v, SystemInfo::cloudId))
                          : current.serialText());
    const int nat = int(number(SystemInfo::natState));
    // A state outside the table gives an empty text instead of an index past its end. The label
    // then ends in the slash: "abc" with state 3 shows "abc/Connected", with state 7 "abc/".
    const QString natState =
        nat >= 0 && nat < int(std::size(kNatStates)) ? tr(kNatStates[nat]) : QString();
    // Both texts go into one arg call, which replaces the two markers in a single pass, so a "%2"
    // inside the device's text stays as it is.
    value("labelNatStatus")
        ->setText(QStringLiteral("%1/%2").arg(
            QString::fromLatin1(fieldBytes(v, SystemInfo::natText)), natState));
    CConfigPageBase::onUpdateConfig(type, device, channel);
}

#include "moc_CSystemVersion.cpp"
