#pragma once

// Whether a person passed a door inwards (1) or outwards (2), from the reader's direction code in the event
// record, the controller's door and alarm-input counts, whether the door has a reader on each side and the
// door's reader flag (its stored reader record's first flag).
int AcsReaderDirection(int doorCount, int inputCount, bool twoWay, bool readerFlag, int directionCode);
