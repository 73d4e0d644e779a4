#include "meridcomponent/ccurrentstate.h"

CCurrentState* CCurrentState::Instance()
{
    static CCurrentState state;
    return &state;
}
