/*
 * Lays out the motion detection page and ties its region editor to the record. A custom binding
 * copies the 32 row masks into the editor on load and back out of it on store. The region button
 * doesn't open the editor itself: it emits catchPicture, and the editor is shown once
 * onUpdateCapturePic receives the path of a picture.
 */
#include "CVDMotionDetect.h"

#include "CAreaSelect.h"
#include "telvo/wire/RecordLayouts.h"
#include "widgets/RangeIntValidator.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace Motion = kova::layout::Motion;
namespace L = kova::layout::Linkage;

CVDMotionDetect::CVDMotionDetect(QWidget* parent) : CAlarmDetectPage(parent)
{
    setConfigType(ConfigType::VDMotionDetect, &m_record, Motion::size);
    m_region = new CAreaSelect(this);
    m_region->hide();

    addEnableRow(Motion::enabled);
    addSensitivityRow(1, Motion::sensitivity);
    m_regionButton = addSettingRow(1, 3, "label_3", "Region", "toolButtonRegionSetting");
    // Starts grey because no record has said yet whether there is a region to edit;
    // afterMasterSwitch decides from then on.
    m_regionButton->setEnabled(false);
    addSettingRow(2, 0, "label_2", "Period", "toolButtonPeriodSetting");
    auto* intervalLabel = new QLabel(trPage("Interval"), this);
    intervalLabel->setObjectName(QStringLiteral("label_4"));
    auto* interval = new QLineEdit(this);
    interval->setObjectName(QStringLiteral("lineEditInterval"));
    interval->setValidator(new RangeIntValidator(0, 600, interval));
    interval->setContextMenuPolicy(Qt::NoContextMenu);
    interval->setFixedWidth(80);
    auto* seconds = new QLabel(trPage("Seconds"), this);
    seconds->setObjectName(QStringLiteral("label_5"));
    grid()->addWidget(intervalLabel, 3, 0);
    grid()->addWidget(interval, 3, 1);
    grid()->addWidget(seconds, 3, 2);

    RecordBinding& f = binding();
    f.number("lineEditInterval", Motion::linkage + L::interval);
    LinkageNames names;
    names.secondsAlarmOut = "labelSecondsAlarmOut";
    names.secondsRecord = "labelSecondsRecord";
    using namespace linkageswitch;
    addLinkage(4, Motion::linkage, Motion::caps,
               {{showMessage, sendEmail, writeLog}, {buzzer, ftp, phoneReport}}, names);

    // The region: the editor holds the 32 row masks between a fill and a save.
    binding::Custom region;
    region.load = [this](const binding::Scope& s) {
        motionregion::Masks masks{};
        for (int r = 0; r < Motion::regionRowSlots; ++r)
            masks[size_t(r)] = uint32_t(s.record.integer(Motion::regionRow(r)));
        // With regionValid at 0 the editor gets a 0 x 0 region but still all 32 masks, so that a
        // later store can hand them back as received.
        const bool valid = s.record.integer(Motion::regionValid) != 0;
        const int64_t rowCount = s.record.integer(Motion::regionRowCount);
        const int64_t columnCount = s.record.integer(Motion::regionColumnCount);
        // An open editor shows the previous record's picture and cells until
        // its next show: it closes before it takes this region.
        m_region->hide();
        m_region->setRegion(valid ? rowCount : 0, valid ? columnCount : 0, masks.data());
        m_regionOffered = rowCount > 0 && columnCount > 0;
    };
    region.state = [this] {
        motionregion::Masks masks{};
        m_region->getRegion(masks.data());
        // QByteArray copies the bytes, so the returned value outlives the local array.
        return QVariant(QByteArray(reinterpret_cast<const char*>(masks.data()), sizeof masks));
    };
    region.store = [this](kova::wire::RecordView& record, const binding::Scope&) {
        motionregion::Masks masks{};
        m_region->getRegion(masks.data());
        // Writes all the row slots, also those past the region's row count: getRegion returns
        // these as they were loaded, so the record keeps them.
        for (int r = 0; r < Motion::regionRowSlots; ++r)
            record.setInteger(Motion::regionRow(r), masks[size_t(r)]);
    };
    region.fields = {Motion::regionMasks};
    f.custom(region).editedWith({m_regionButton});

    connect(m_regionButton, &QToolButton::clicked, this, &CVDMotionDetect::onBtnRegionSetting);
}

void CVDMotionDetect::onBtnRegionSetting()
{
    emit catchPicture();
}

void CVDMotionDetect::onUpdateCapturePic(QString path)
{
    if (!isVisible() || m_region->isVisible())
        return; // another tab is shown, or the editor is open: the picture is dropped
    // The picture goes in before the show, so that the editor opens over the new one.
    m_region->setPicture(path);
    m_region->show();
}

// The editor is a child of this page too, so it has to be named here to stay enabled with the
// children the base class spares.
bool CVDMotionDetect::keepsEnabled(const QWidget* child) const
{
    return child == m_region || CAlarmDetectPage::keepsEnabled(child);
}

void CVDMotionDetect::afterMasterSwitch(bool on)
{
    // Both conditions must hold: with the switch on and counts of 0 x 16 the button stays grey.
    m_regionButton->setEnabled(on && m_regionOffered);
}

#include "moc_CVDMotionDetect.cpp"
