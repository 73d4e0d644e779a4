#pragma once

#include <QString>

// Why a device refused a live or recorded stream (codes 18 to 22 of its failure report), to follow the
// caller's own failure text; empty for any other code.
QString StreamRefusalReason(int code);
