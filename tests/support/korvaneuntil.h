#pragma once

#include <QByteArray>

class KorvaneTestEnv;

// Starts the real program as the operator starts it (StartKorvane) and lets it run until its output holds the
// text, or, with no text, until it waits for the operator; then stops it, also when the wait fails. What it
// wrote goes to output. False when it did not start, ended by itself, or did not get there in time.
bool RunKorvaneUntil(KorvaneTestEnv& env, const char* text, QByteArray* output);
