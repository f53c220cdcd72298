/*
 * Shows the device's alarm outputs as a grid of radio buttons, so that a mode can be set for one
 * output or for the whole list. The constructor creates the widgets and tells the record binding
 * which field each one stands for; loading and saving then go through the base class. An update
 * for this page must pass the count check in onUpdateConfig before the base class gets it. The
 * radio list is filled during construction and indexed by checkAllOutputs, so its order matters.
 */
#include "CAlarmOutputConfig.h"

#include "PageButtons.h"

#include "deviceconfig/CurrentDevice.h"
#include "telvo/wire/RecordLayouts.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>

namespace AlarmOutput = kova::layout::AlarmOutput;

namespace {

// Column labels "1".."8": label, label_2 .. label_8.
QString columnLabelName(int output)
{
    return output == 1 ? QStringLiteral("label") : QStringLiteral("label_%1").arg(output);
}

} // namespace

CAlarmOutputConfig::CAlarmOutputConfig(QWidget* parent) : CConfigPageBase(parent)
{
    setConfigType(ConfigType::AlarmOutput, &m_record, AlarmOutput::size);
    resize(500, 304);
    auto* grid = new QGridLayout(this);
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(15);
    auto label = [this, grid](const char* name, const char* text, int row, int column) {
        auto* l = new QLabel(tr(text), this);
        l->setObjectName(QLatin1String(name));
        grid->addWidget(l, row, column);
        return l;
    };
    label("labelAlarmMode", "AlarmMode", 0, 0);
    label("labelAll", "All", 0, 1);
    const char* rows[3][2] = {
        {"labelAuto", "Auto"}, {"labelManual", "Manual"}, {"labelClosed", "Closed"}};
    for (int r = 0; r < 3; ++r)
        label(rows[r][0], rows[r][1], r + 1, 0);
    label("labelStatus", "Status", 4, 0);

    QList<QStringList> columns;
    QList<QStringList> columnWidgets;
    for (int c = 0; c < kColumns; ++c) {
        // One group per column: the radio buttons share a parent, and without groups Qt would
        // allow just one checked button on the whole page.
        auto* group = new QButtonGroup(this);
        QStringList names;
        for (int r = 0; r < 3; ++r) {
            auto* radio = new QRadioButton(this);
            radio->setObjectName(QStringLiteral("radioButton%1_%2").arg(c).arg(r + 1));
            group->addButton(radio);
            grid->addWidget(radio, r + 1, c + 1);
            // Appended column by column, which checkAllOutputs relies on: radioButton2_2 (column
            // 2, r = 1) lands at index 3 * 2 + 1 = 7.
            m_radios << radio;
            names << radio->objectName();
        }
        // The "All" column has no status box and stays out of the lists given to the table, so the
        // first entry of columns is output 1.
        if (c == 0)
            continue;
        auto* header = new QLabel(QString::number(c), this);
        header->setObjectName(columnLabelName(c));
        grid->addWidget(header, 0, c + 1);
        auto* status = new QCheckBox(this);
        status->setObjectName(QStringLiteral("checkBox%1").arg(c));
        status->setEnabled(false);
        grid->addWidget(status, 4, c + 1);
        columns << names;
        columnWidgets << QStringList{header->objectName(), status->objectName()};
    }

    const PageButtons buttons = hiddenPageButtons(this);
    grid->addLayout(buttons.row, 6, 0, 1, 12);
    grid->setRowStretch(5, 1);
    grid->setColumnStretch(10, 1);

    // The table: one radio column per output, its status box read-only, and
    // the status words written 0 whenever the page writes.
    RecordBinding& f = binding();
    const binding::Count outputs = binding::countOf(AlarmOutput::outputCount);
    // The "All" column's buttons set every listed output's mode.
    f.radioGrid(columns, AlarmOutput::mode(0), AlarmOutput::entrySize, {0, 1, 2}, outputs,
                columnWidgets)
        .editedWith({m_radios.at(0), m_radios.at(1), m_radios.at(2)});
    // The count decides the columns; the table names it and never writes it.
    f.custom({{}, {}, {}, {}, {AlarmOutput::outputCount}});
    for (int i = 0; i < AlarmOutput::maxShown; ++i) {
        const binding::Condition listed = binding::countAbove(outputs, i);
        f.flag(qPrintable(QStringLiteral("checkBox%1").arg(i + 1)), AlarmOutput::status(i))
            .readOnly()
            .shownWhen(listed);
        f.constant(AlarmOutput::status(i), 0).shownWhen(listed);
    }

    connect(buttons.ok, &QToolButton::clicked, this, &CAlarmOutputConfig::onOK);
    connect(buttons.cancel, &QToolButton::clicked, this, &CAlarmOutputConfig::returnToMainPanel);
    connect(buttons.apply, &QToolButton::clicked, this, &CAlarmOutputConfig::onApply);
    // Connected to clicked, which setChecked does not emit, so checking an "All" button from code
    // leaves the output columns as they are.
    connect(m_radios[0], &QAbstractButton::clicked, this, &CAlarmOutputConfig::onbtnRadio1);
    connect(m_radios[1], &QAbstractButton::clicked, this, &CAlarmOutputConfig::onbtnRadio2);
    connect(m_radios[2], &QAbstractButton::clicked, this, &CAlarmOutputConfig::onbtnRadio3);
}

int CAlarmOutputConfig::shownOutputs() const
{
    // The range is tested on the 64-bit value before the cast, so a huge count cannot wrap into
    // 1..8. A count of 9 or -1 gives 0.
    const kova::wire::RecordView v(buffer(), size_t(recordSize()));
    const int64_t count = v.integer(AlarmOutput::outputCount);
    return count >= 1 && count <= AlarmOutput::maxShown ? int(count) : 0;
}

// The count is judged for a record of this page's type, device and channel; other updates go
// straight to the base class.
void CAlarmOutputConfig::onUpdateConfig(ConfigType type, long device, int channel)
{
    // A count the form cannot show leaves the page waiting, unloaded.
    if (type == configType() && device == currentDevice().deviceId &&
        channel == currentDevice().channel && shownOutputs() == 0)
        return;
    CConfigPageBase::onUpdateConfig(type, device, channel);
}

void CAlarmOutputConfig::checkAllOutputs(int mode)
{
    // With three outputs and mode 1 this checks indexes 4, 7 and 10, and each column's group
    // clears the earlier choice. A count of 0 changes nothing.
    for (int c = 1; c <= shownOutputs(); ++c)
        m_radios[3 * c + mode]->setChecked(true);
}

void CAlarmOutputConfig::onOK()
{
    onSaveConfig();
    emit returnToMainPanel();
}

#include "moc_CAlarmOutputConfig.cpp"
