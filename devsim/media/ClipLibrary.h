// The encoded clips of one emulated device, by channel, stream and camera
// view. A clip is encoded the first time a stream needs it, on a worker
// thread, and kept in memory and in the state folder; until it is ready the
// stream goes on with the clip it has.
#pragma once

#include "ClipEncoder.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>

namespace devsim {

using ClipPtr = std::shared_ptr<const EncodedClip>;

class ClipLibrary : public QObject
{
    Q_OBJECT
public:
    // folder empty: nothing is kept on disk. Emulators may share a folder: a clip's file
    // is named by everything that makes its pictures, the device's name included.
    ClipLibrary(const QString& deviceName, const QString& folder, QObject* parent = nullptr);

    // The clip, or null while it is being encoded (the encoding is started).
    ClipPtr clip(int channel, int stream, const ViewKey& view);
    // The clip, read or encoded on this thread when it is not there yet; null
    // when it cannot be encoded.
    ClipPtr clipNow(int channel, int stream, const ViewKey& view);
    // Picture size of a stream.
    static QSize streamSize(int stream);

    // Waits for every encoding of every library to end.
    static void waitForEncoders();

private:
    QString key(int channel, int stream, const ViewKey& view) const;
    SceneSpec sceneSpec(int channel, int stream, const ViewKey& view) const;
    // Where a clip is kept; empty: nowhere.
    QString file(const QString& key) const;
    void startEncoding(const QString& key, const SceneSpec& spec);
    void onEncoded(const QString& key, ClipPtr clip);

    QString m_deviceName;
    QString m_folder;
    QHash<QString, ClipPtr> m_clips;
    QSet<QString> m_encoding;
    QSet<QString> m_failed;
};

} // namespace devsim
