#include "Fisheye/calibrationplanrow.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>

#include "MasterSlave/qspcombox.h"
#include "View/Common/pixmapbuttonex.h"

CalibrationPlanRow CalibrationPlanRow::Make(QWidget* frame, QGridLayout* grid, int n, const QString& caption,
                                            const QString& swatchStyle, MeridLogic::IDeviceManager* devices,
                                            MeridModel::GroupTreeModel* deviceTree)
{
    CalibrationPlanRow row;
    row.swatch = new QFrame(frame);
    row.swatch->setFixedSize(20, 20);
    row.swatch->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    row.label = new QLabel(caption, frame);
    row.label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    row.picker = new QSpComBox(devices, deviceTree, frame);
    row.remove = new PixmapButtonEx(frame);
    row.remove->setFixedSize(18, 18);
    row.remove->SetPixmapStrip(QStringLiteral("./Skin/theme1/real/delete_fishlink.png"), 4);
    row.Place(grid, n, swatchStyle);
    row.swatch->show();
    row.label->show();
    row.picker->show();
    row.remove->show();
    return row;
}

void CalibrationPlanRow::Place(QGridLayout* grid, int n, const QString& swatchStyle) const
{
    swatch->setStyleSheet(swatchStyle);
    grid->addWidget(swatch, n + 1, 0);
    grid->addWidget(label, n + 1, 1);
    grid->addWidget(picker, n + 1, 2);
    grid->addWidget(remove, n + 1, 3);
}

void CalibrationPlanRow::TakeOut(QGridLayout* grid) const
{
    for (QWidget* widget : {static_cast<QWidget*>(swatch), static_cast<QWidget*>(label),
                            static_cast<QWidget*>(picker), static_cast<QWidget*>(remove)})
        grid->removeWidget(widget);
}

void CalibrationPlanRow::Delete(QGridLayout* grid) const
{
    TakeOut(grid);
    swatch->deleteLater();
    label->deleteLater();
    picker->deleteLater();
    remove->deleteLater();
}
