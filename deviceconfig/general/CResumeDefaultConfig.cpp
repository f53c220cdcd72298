/*
 * Shows one tick box per setting group plus "AllDefault", and writes the ticks as one flag byte
 * per group. The boxes are kept in the order of kGroups, and that order fixes which byte each one
 * writes. Ticks pass both ways between "AllDefault" and the groups, and two flags, one for each
 * direction, stop a change from echoing back. Saving goes on to the base class unless a loaded
 * page has no group ticked.
 */
#include "CResumeDefaultConfig.h"

#include "telvo/wire/RecordLayouts.h"
#include "widgets/FancyMessageBox.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace Restore = kova::layout::RestoreDefault;
using binding::Scope;
using kova::wire::RecordView;

namespace {

// One group's box. Its place in kGroups decides its byte, while row and column only place it on
// the form: NetService is at index 3 and writes byte 3 + 3 = 6, though it stands to the right of
// NetCommonConfig.
struct Group
{
    const char* name; // object name checkBox<name>, caption <name>
    int row, column;
};

// In record order (bytes 3..12).
const Group kGroups[Restore::groupCount] = {{"GeneralConfig", 1, 0},   {"EncodeConfig", 1, 1},
                                            {"RecordConfig", 2, 0},    {"NetService", 3, 1},
                                            {"NetCommonConfig", 3, 0}, {"AlarmConfig", 2, 1},
                                            {"CommConfig", 5, 0},      {"UserManager", 4, 1},
                                            {"DisplayConfig", 4, 0},   {"CameraPara", 5, 1}};

// The constructor passes names from kGroups to tr(), where the translation tools can't see them as
// literals. This list marks them for extraction and is not read at run time.
const char* const kCaptions[] = {QT_TRANSLATE_NOOP("CResumeDefaultConfig", "AllDefault"),
                                 QT_TRANSLATE_NOOP("CResumeDefaultConfig", "GeneralConfig"),
                                 QT_TRANSLATE_NOOP("CResumeDefaultConfig", "EncodeConfig"),
                                 QT_TRANSLATE_NOOP("CResumeDefaultConfig", "RecordConfig"),
                                 QT_TRANSLATE_NOOP("CResumeDefaultConfig", "NetService"),
                                 QT_TRANSLATE_NOOP("CResumeDefaultConfig", "NetCommonConfig"),
                                 QT_TRANSLATE_NOOP("CResumeDefaultConfig", "AlarmConfig"),
                                 QT_TRANSLATE_NOOP("CResumeDefaultConfig", "CommConfig"),
                                 QT_TRANSLATE_NOOP("CResumeDefaultConfig", "UserManager"),
                                 QT_TRANSLATE_NOOP("CResumeDefaultConfig", "DisplayConfig"),
                                 QT_TRANSLATE_NOOP("CResumeDefaultConfig", "CameraPara")};

const char* const kPrompt = QT_TRANSLATE_NOOP(
    "CResumeDefaultConfig", "Please select the items you want to restore default!");

} // namespace

CResumeDefaultConfig::CResumeDefaultConfig(QWidget* parent) : CConfigPageBase(parent)
{
    Q_UNUSED(kCaptions)
    setConfigType(ConfigType::ResumeDefault, &m_record, Restore::size);
    setWindowTitle(QStringLiteral("CResumeDefaultConfig"));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->addWidget(new QLabel(tr(kPrompt), this));
    auto* grid = new QGridLayout;
    column->addLayout(grid);
    column->addStretch(1);
    m_all = new QCheckBox(tr("AllDefault"), this);
    m_all->setObjectName(QStringLiteral("checkBoxAllDefault"));
    grid->addWidget(m_all, 0, 0);
    connect(m_all, &QCheckBox::stateChanged, this, &CResumeDefaultConfig::onStateChangedAllDefault);
    for (const Group& g : kGroups) {
        auto* box = new QCheckBox(tr(g.name), this);
        box->setObjectName(QStringLiteral("checkBox") + QLatin1String(g.name));
        grid->addWidget(box, g.row, g.column);
        // The box joins m_groups in the order of kGroups; the fixed indexes and the byte offsets
        // below rely on it.
        connect(box, &QCheckBox::stateChanged, this, &CResumeDefaultConfig::onGroupStateChanged);
        m_groups << box;
    }

    // One row for the whole page: every answer starts from an empty choice and
    // shows the optional groups the device offers; a save writes all ten flags,
    // hidden groups included. Bytes 0-2 go back as received.
    binding()
        .custom({[this](const Scope& s) {
                     m_itemsUpdating = false;
                     // Indexes 6, 9 and 1 are CommConfig, CameraPara and EncodeConfig in kGroups,
                     // so a change of order there must be followed here.
                     m_groups.at(6)->setVisible(s.record.integer(Restore::offersComm) != 0);
                     m_groups.at(9)->setVisible(s.record.integer(Restore::offersCamera) != 0);
                     m_groups.at(1)->setVisible(s.record.integer(Restore::offersEncode) != 0);
                     // The flag keeps the loop from calling into onGroupStateChanged's work. If
                     // "AllDefault" was ticked, unticking it already runs setAllGroups(false),
                     // which clears the groups and lowers the flag; the loop then finds nothing to
                     // change and sends no signals.
                     m_allUpdating = true;
                     m_all->setChecked(false);
                     for (QCheckBox* box : qAsConst(m_groups))
                         box->setChecked(false);
                     m_allUpdating = false;
                 },
                 [this] {
                     QVariantList ticks;
                     for (QCheckBox* box : m_groups)
                         ticks << box->isChecked();
                     return QVariant(ticks);
                 },
                 {},
                 [this](RecordView& r, const Scope&) {
                     // Box i goes to byte firstGroup + i, so CameraPara at index 9 lands in byte
                     // 12.
                     for (int i = 0; i < m_groups.size(); ++i)
                         r.setInteger(kova::wire::u8(Restore::firstGroup + i),
                                      m_groups.at(i)->isChecked() ? 1 : 0);
                 },
                 {kova::wire::bytes(Restore::firstGroup, Restore::groupCount)}})
        .editedWith(QList<QWidget*>{m_all} + QList<QWidget*>(m_groups.cbegin(), m_groups.cend()));
}

void CResumeDefaultConfig::onSaveConfig()
{
    // Before an answer has loaded, the prompt is skipped and the base class handles the call.
    if (isLoaded() && std::none_of(m_groups.cbegin(), m_groups.cend(),
                                   [](const QCheckBox* box) { return box->isChecked(); })) {
        FancyMessageBox::showText(tr(kPrompt));
        return;
    }
    CConfigPageBase::onSaveConfig();
}

void CResumeDefaultConfig::setAllGroups(bool ticked)
{
    // Without the flag, ticking the first group would run onGroupStateChanged while the other nine
    // are still unticked, and that would untick "AllDefault" again.
    m_allUpdating = true;
    for (QCheckBox* box : qAsConst(m_groups))
        box->setChecked(ticked);
    m_allUpdating = false;
}

void CResumeDefaultConfig::onStateChangedAllDefault(int state)
{
    // The change came from onGroupStateChanged. Passing it on would make unticking one group of
    // ten clear the other nine as well.
    if (m_itemsUpdating)
        return;
    setAllGroups(state == Qt::Checked);
}

void CResumeDefaultConfig::onGroupStateChanged(int state)
{
    if (m_allUpdating)
        return;
    m_itemsUpdating = true;
    const bool all = std::all_of(m_groups.cbegin(), m_groups.cend(),
                                 [](const QCheckBox* box) { return box->isChecked(); });
    // Ticking the last open group ticks "AllDefault", and unticking any one clears it.
    m_all->setChecked(state == Qt::Checked && all);
    m_itemsUpdating = false;
}

#include "moc_CResumeDefaultConfig.cpp"
