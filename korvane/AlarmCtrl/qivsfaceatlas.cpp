#include "AlarmCtrl/qivsfaceatlas.h"

#include "AlarmCtrl/qivspicwidget.h"

QIvsFaceAtlas::QIvsFaceAtlas(QWidget* parent)
    : QIvsAlarmAtlas(CellLook{QStringLiteral("Skin/theme1/Ivs/InvalidFace.bmp"), QIvsPicWidget::ModeStretched,
                              QRect(110, 20, 240, 220), 260, false},
                     parent)
{
}
