#pragma once

#include <QString>

// What became of a card held to a simulated controller's reader while the client runs.
namespace StoredSwipes {
// When the controller saw the card last, as the record pages show times; empty when it never did.
QString LastSwipeTime(const char* controllerSerial, const char* card);
// Whether the client's access-record store holds a swipe of the card (among its newest hundred).
bool Stored(const char* card);
// How many of those swipes of the card name a person.
int OfAPerson(const char* card);
} // namespace StoredSwipes
