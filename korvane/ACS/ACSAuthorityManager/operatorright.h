#pragma once

namespace Nexa {

// The pending operation of an authority row towards the devices; the list pages and their editors use the
// first three as their edit mode (view, add, modify).
enum OperatorRight_e
{
    OperatorNone = 0,
    OperatorAdd = 1,
    OperatorModify = 2,
    OperatorDelete = 3,
};

} // namespace Nexa
