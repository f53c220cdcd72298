// The base of every device configuration page: the page's 1,536,000-byte
// record buffer, its configuration type and record size, the request when it
// is shown, the save through the page's RecordBinding table, and the result
// toasts. A page builds its form, calls setConfigType and fills binding() in
// its constructor; it writes no fill or save of its own.
#pragma once

#include "CLoadingWidget.h"
#include "RecordBinding.h"
#include "core/ConfigTypeMeta.h"

#include <cstdlib>
#include <memory>

// Reverses the byte order of a 32-bit value on this little-endian host (a
// value written big-endian, read back native); applying it twice gives the value.
int toBigEndianInt(int value);

class CConfigPageBase : public CLoadingWidget
{
    Q_OBJECT
public:
    static constexpr int kBufferSize = 1536000;

    explicit CConfigPageBase(QWidget* parent = nullptr);
    ~CConfigPageBase() override;

    using ConfigType = kova::wire::ConfigType;
    // Once per page constructor; a null record pointer changes nothing.
    void setConfigType(ConfigType type, void** recordPointer, int size);
    ConfigType configType() const { return m_type; }
    int recordSize() const { return m_size; }
    char* buffer() const { return m_buffer.get(); }
    RecordBinding& binding();
    // True once a record of this page's type arrived for the present binding.
    bool isLoaded() const;
    // The toast name of a type ("TCP/IP", "Motion Detect", ... or empty).
    static QString pageName(ConfigType type);
    // The text of a library result as the pages show it: the client's result
    // texts, where 0 (a failure with no text of its own) reads "Failed".
    static QString resultText(int result);

signals:
    void getConfig(kova::wire::ConfigType type, char* buffer, int size);
    void saveConfig(kova::wire::ConfigType type, char* buffer, int size);
    // A page that shows a picture of the bound play window (the motion region)
    // asks for a snapshot; its host relays the file's path to onUpdateCapturePic.
    void catchPicture();

public slots:
    virtual void onUpdateConfig(kova::wire::ConfigType type, long device, int channel);
    virtual void onSaveConfig();
    virtual void onNotifyUpdateResult(kova::wire::ConfigType type, int result);
    virtual void onNotifySavedResult(kova::wire::ConfigType type, int result);
    virtual void onUpdateCapturePic(QString path) { Q_UNUSED(path) }

protected:
    void showEvent(QShowEvent* event) override;
    // Writes the form into the record when a record of this binding is there and
    // the form passes its checks; otherwise shows why not and returns false.
    bool writeForm();
    // Enables the page (hides the overlay).
    void setReady() { setDisabled(false); }
    // True when a record of `type` for `device` and `channel` is this page's:
    // its own type, for the device and channel the window is bound to.
    bool isForThisPage(ConfigType type, long device, int channel) const;

private:
    void linkToWindow();

    ConfigType m_type = ConfigType::DeviceAbility;
    int m_size = kBufferSize;
    // Zeroed by calloc: a block this large comes straight from the system as zero pages,
    // so a page pays only for the bytes its record uses, not for clearing all of it.
    struct FreeBuffer
    {
        void operator()(char* buffer) const { std::free(buffer); }
    };
    std::unique_ptr<char[], FreeBuffer> m_buffer;
    std::unique_ptr<RecordBinding> m_binding;
    long m_loadedDevice = 0;
    int m_loadedChannel = -1;
    quint64 m_loadedGeneration = 0; // 0: nothing loaded
};
