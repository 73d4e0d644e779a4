#include "PlayBackCtrl/Query/qweeklabel.h"

#include <QLabel>

QWeekLabel::QWeekLabel(QWidget* parent) : QWidget(parent)
{
    const QString days[] = {tr("SUN"), tr("MON"), tr("TUE"), tr("WED"), tr("THU"), tr("FRI"), tr("SAT")};
    for (int i = 0; i < 7; ++i) {
        auto* label = new QLabel(days[i], this);
        label->setGeometry(23 * i, 0, 23, 22);
        label->setAlignment(Qt::AlignCenter);
    }
    setFixedSize(161, 22);
    setStyleSheet(QStringLiteral("color: white; background-color: #3A3E43;"));
}
