/*
 * Rebuilds both choosers from empty, so a repeated call gives the same 24 hours and two minutes;
 * each combo parents its new list view.
 */
#include "Traffic/halfhourcombos.h"

#include <QComboBox>
#include <QListView>
#include <QString>

void FillHalfHourCombos(QComboBox* hour, QComboBox* minute)
{
    hour->setView(new QListView(hour));
    minute->setView(new QListView(minute));
    hour->clear();
    for (int h = 0; h < 24; ++h)
        hour->addItem(QString::number(h), h);
    minute->clear();
    minute->addItem(QStringLiteral("0"), 0);
    minute->addItem(QStringLiteral("30"), 30);
}
