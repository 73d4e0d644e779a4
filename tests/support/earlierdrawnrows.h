#pragma once

#include <QString>
#include <QStringList>

// The access records of a store as the client's earlier version drew them: a record of a controller that names
// no door or alarm-input channel (its chassis, a local alarm) kept no controller (DEVICE_ID 0, no controller
// name), and a card that was no card number of at least 8 letters and digits was dropped, and with it the
// person found by that card (the controller names no person for a card it does not hold).
namespace EarlierDrawnRows {
// Turns the drawn rows of the store file into that form; the number of rows changed, -1 when the store
// cannot be written.
int Rewrite(const QString& storePath);
// Turns every row of the store file into the form of the version before the client kept what the controller
// named of the person (the card and person are the holder's when the row was stored); the number of rows
// changed, -1 when the store cannot be written.
int ForgetReported(const QString& storePath);
// How many rows the store holds; -1 when it cannot be read.
int Count(const QString& storePath);
// Every row of the store in the order stored, "ID|DEVICE_ID|CARD_NO|PERSON_ID|EVENT_TIME"; empty when the
// store cannot be read.
QStringList Rows(const QString& storePath);
} // namespace EarlierDrawnRows
