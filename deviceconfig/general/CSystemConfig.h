// "General" (type 35): time zone, date and time, daylight saving on or off,
// display formats, menu language, disk-full action, video standard, standby.
#pragma once

#include "deviceconfig/CConfigPageBase.h"

#include <QDateTime>
#include <QElapsedTimer>

#include <functional>

class QCheckBox;
class QDialog;
class QToolButton;

class CSystemConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CSystemConfig(QWidget* parent = nullptr);

    // The time since the answer arrived (ms); tests put a clock of their own.
    void setElapsedClock(std::function<qint64()> elapsedSinceFill);

public slots:
    void onUpdateConfig(ConfigType type, long device, int channel) override;
    void onEnableDst(int state);
    // Opens "DST setting" on the record's two rules.
    void onBtnDstSetting();

signals:
    // The rules dialog is about to run (tests drive it from here).
    void dstDialogOpened(QDialog* dialog);

private:
    void buildForm();
    void bindRows();
    void bindClock(RecordBinding& f);
    // The time a save writes: the one shown, or the device's moved on since taken.
    QDateTime clockToSave(const QDateTime& shown) const;

    void* m_record = nullptr;
    QCheckBox* m_dst = nullptr;
    QToolButton* m_dstSetting = nullptr;
    QDateTime m_fetchedClock;  // the device's clock, as fetched or last saved
    QDateTime m_shownClock;    // what the fields showed when m_fetchedClock was taken
    qint64 m_clockTakenAt = 0; // ms since the fill when m_fetchedClock was taken
    QElapsedTimer m_sinceFill;
    std::function<qint64()> m_elapsed;
};
