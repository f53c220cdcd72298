// The emulated camera's picture: a field of numbered coloured tiles seen
// through the camera (pan, tilt and zoom move the view over it, the iris
// darkens or brightens it), with the device name, the channel, the stream,
// a running time within the clip and a sweeping bar drawn on top.
#pragma once

#include "Camera.h"

#include <QImage>
#include <QString>

namespace devsim {

struct SceneSpec
{
    QString deviceName;
    int channel = 0;
    int stream = 0; // 0 main, 1 extra
    int width = 704;
    int height = 576;
    ViewKey view;
};

class SceneRenderer
{
public:
    explicit SceneRenderer(const SceneSpec& spec);
    // Frame `index` of a clip of `count` frames at 25 per second (RGB32).
    QImage frame(int index, int count) const;

private:
    QImage m_background; // the view over the tiles, without the moving parts
    QImage m_texture;    // fine detail that moves like traffic through the picture
    SceneSpec m_spec;
};

} // namespace devsim
