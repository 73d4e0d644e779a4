/*
 * Reads the marks from a local record of the controller; if two cards name the same person, the
 * later one's mark stays.
 */
#include "support/cardfirstentermarks.h"

#include "sim/simsite.h"

QMap<QString, int> CardFirstEnterMarks(const char* serial)
{
    QMap<QString, int> marks;
    Sim::DeviceRecord controller;
    if (!Sim::Site::Instance()->FindBySerial(serial, &controller))
        return marks;
    for (const Sim::SimCard& card : controller.cards)
        marks.insert(QString::fromStdString(card.personId), card.firstEnter);
    return marks;
}
