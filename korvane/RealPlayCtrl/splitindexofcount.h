#pragma once

// The split-mode index of a window count the live and record tool bars offer (1, 4, 6, 8, 9, 16, 25, 36 and
// 64 windows); -1 for any other count.
int SplitIndexOfCount(int count);
