// The snapshot encoding page (type 39): size, quality and interval of the
// pictures the device takes, kept in the first block of a record laid out as
// the encode record. The sizes offered follow the device's snapshot mask and
// video standard, the intervals its kind (EncodeSnapshotMath.h).
#pragma once

#include "deviceconfig/CConfigPageBase.h"

class CEncodeSnapShotConfig : public CConfigPageBase
{
    Q_OBJECT
public:
    explicit CEncodeSnapShotConfig(QWidget* parent = nullptr);

private:
    void* m_record = nullptr;
};
