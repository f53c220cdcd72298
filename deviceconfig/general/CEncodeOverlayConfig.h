// "Overlay" (type 38): the channel title and the date-and-time title, up to
// four privacy masks over a fresh picture of the channel, the transparency and
// the record, alarm and anti-shake flags. Positions go to the device in
// 1/8192 of the picture; the channel title also goes as a one-bit bitmap.
#pragma once

#include "deviceconfig/CConfigPageBase.h"

#include <array>

class COverplayOSDWidget;
class CRegionalCoverageWidget;
class QCheckBox;
class QLabel;
class QLineEdit;
class QSlider;
class QToolButton;

class CEncodeOverlayConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CEncodeOverlayConfig(QWidget* parent = nullptr);

    // The picture's rectangle in page coordinates.
    QRect pictureRect() const;
    COverplayOSDWidget* titleItem(int kind) const { return m_titles[size_t(kind)]; }
    CRegionalCoverageWidget* mask(int i) const { return m_masks[size_t(i)]; }
    QString picturePath() const { return m_picturePath; }

signals:
    void saveBuf(kova::wire::ConfigType type, char* buffer, int size);
    void capture();

public slots:
    void onUpdateConfig(ConfigType type, long device, int channel) override;
    void onSaveConfig() override;
    void onUpdateCapturePic(QString path) override;
    void onSliderValueChanged(int value);
    void onAddReginMask();
    void onReginMaskStateChanged(int state);
    void onChannelStateChanegd(int state);
    void onTimeStateChanged(int state);
    void onChannelNameChanged(const QString& text);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void buildForm();
    void bindRecord();
    void bindTitles(RecordBinding& f);
    void bindMasks(RecordBinding& f);
    COverplayOSDWidget* ensureTitle(int kind);
    void placeTitleItem(int kind, const kova::wire::RecordView& record);
    void placeMasks(const kova::wire::RecordView& record);
    void deleteCapturedPicture();
    // Takes `text` as the last accepted name and shows it on the channel title.
    void acceptName(const QString& text);

    void* m_record = nullptr;
    QLabel* m_picture = nullptr;
    QLineEdit* m_name = nullptr;
    QCheckBox* m_channelShown = nullptr;
    QCheckBox* m_timeShown = nullptr;
    QCheckBox* m_masksOn = nullptr;
    QToolButton* m_addMask = nullptr;
    QSlider* m_transparency = nullptr;
    QLabel* m_transparencyValue = nullptr;
    std::array<COverplayOSDWidget*, 2> m_titles{};
    std::array<CRegionalCoverageWidget*, 4> m_masks{};
    std::array<QRect, 4> m_filledMasks;   // geometry the record holds (last fill or write)
    std::array<bool, 4> m_filledMaskOn{}; // enabled with that geometry
    std::array<QPoint, 2> m_filledTitles; // positions the record holds (last fill or write)
    QString m_acceptedName;
    QString m_picturePath;
    int m_bitmapDraws = 0;
};
