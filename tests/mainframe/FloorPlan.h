// A plain floor plan for the digital map: rooms drawn as walls on a light ground.
#pragma once

#include <QImage>

QImage floorPlan();
