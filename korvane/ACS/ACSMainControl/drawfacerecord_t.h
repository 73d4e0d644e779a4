#pragma once

#include <QString>

// One person's face data drawn from an access controller.
struct DrawFaceRecord_t
{
    QString index;             // empty when handed over; column 0's text when collected from the table
    quint32 personKey = 0;     // the person's number in the store; 0 when handed over
    QString jobNumber;         // the person ID the controller answered for
    QString name;              // empty when handed over
    QString department;        // empty when handed over
    QString faceData;
    bool hasLocalFace = false; // the store held face data of the person when the row was made
};
