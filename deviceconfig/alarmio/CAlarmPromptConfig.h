// The client's own alarm-sound settings: a WAVE file for each of six alarm
// events, "Loop Play" and the stream of linked video, kept for the current
// user in <program>/data/users/<user>/Config.ini under "AlarmSoundPath". Each
// file is chosen with Browse and previewed with Listen. No window places this
// page yet and nothing else reads its keys.
#pragma once

#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QSound;

// The settings file of `user`; empty for a name that is not a plain folder name.
QString alarmSoundSettingsFile(const QString& user);

class CAlarmPromptConfig : public QWidget
{
    Q_OBJECT
public:
    explicit CAlarmPromptConfig(QWidget* parent = nullptr);
    ~CAlarmPromptConfig() override;

    // The preview player of the last Listen (null before the first).
    const QSound* player() const { return m_player.get(); }

    static constexpr int kEvents = 6;

public slots:
    void onOpenCameraMaskingFilePath() { browse(0); }
    void onOpenMotionDetectFilePath() { browse(1); }
    void onOpenVideoLossFilePath() { browse(2); }
    void onOpenDiskFullFilePath() { browse(3); }
    void onOpenDiskErrorFilePath() { browse(4); }
    void onOpenExternalFilePath() { browse(5); }
    void onListenSoundCameraMasking() { listen(0); }
    void onListenSoundMotionDetect() { listen(1); }
    void onListenSoundVideoLoss() { listen(2); }
    void onListenSoundDiskFull() { listen(3); }
    void onListenSoundDiskError() { listen(4); }
    void onListenSoundExternal() { listen(5); }
    void onApply();
    void onsettingDefault() {}

private:
    void browse(int event);
    void listen(int event);

    QComboBox* m_stream;
    QCheckBox* m_loop;
    QLineEdit* m_paths[kEvents];
    // Kept until the next Listen or the page's end, so the sound plays out.
    std::unique_ptr<QSound> m_player;
};
