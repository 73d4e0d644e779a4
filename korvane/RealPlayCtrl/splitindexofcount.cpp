/*
 * Turns a window count into its split index; counts without a case, such as 5, give -1.
 */
#include "RealPlayCtrl/splitindexofcount.h"

int SplitIndexOfCount(int count)
{
    switch (count) {
    case 1: return 0;
    case 4: return 1;
    case 6: return 2;
    case 8: return 3;
    case 9: return 4;
    case 16: return 6;
    case 25: return 8;
    case 36: return 9;
    case 64: return 11;
    default: return -1;
    }
}
