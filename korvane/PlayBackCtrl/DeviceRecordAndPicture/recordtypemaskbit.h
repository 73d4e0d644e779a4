#pragma once

// The bit of a record type in a query's record-type mask (general, alarm, motion, card, intelligent); 0 for
// a type no query asks for.
int RecordTypeMaskBit(int recordType);
