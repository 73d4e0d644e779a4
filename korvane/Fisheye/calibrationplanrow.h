#pragma once

#include <QString>

class PixmapButtonEx;
class QFrame;
class QGridLayout;
class QLabel;
class QSpComBox;
class QWidget;

namespace MeridLogic {
class IDeviceManager;
}
namespace MeridModel {
class GroupTreeModel;
}

// One speed dome's row of a calibration plan grid (fisheye linkage, master-slave): its colour swatch,
// caption, channel picker and delete button, row n of the plan at grid row n + 1.
struct CalibrationPlanRow
{
    QFrame* swatch = nullptr;
    QLabel* label = nullptr;
    QSpComBox* picker = nullptr;
    PixmapButtonEx* remove = nullptr;

    // Creates the row's widgets in frame, places them as row n with the swatch's style and shows them; the
    // caller connects the delete button.
    static CalibrationPlanRow Make(QWidget* frame, QGridLayout* grid, int n, const QString& caption,
                                   const QString& swatchStyle, MeridLogic::IDeviceManager* devices,
                                   MeridModel::GroupTreeModel* deviceTree);
    void Place(QGridLayout* grid, int n, const QString& swatchStyle) const;
    void TakeOut(QGridLayout* grid) const;
    // Takes the row out of the grid and lets its widgets go.
    void Delete(QGridLayout* grid) const;
};
