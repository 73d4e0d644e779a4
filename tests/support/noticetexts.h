#pragma once

#include <QStringList>

// The texts of the notifications shown so far, oldest first (until the history is cleared).
QStringList NoticeTexts();
