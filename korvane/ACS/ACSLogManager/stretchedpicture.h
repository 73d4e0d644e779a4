#pragma once

#include <QString>

class QLabel;

// Shows the picture file stretched to the label's current size (aspect ratio ignored, fast scaling). False,
// with the label left as it was, for an empty path or a file that does not load.
bool ShowStretchedPicture(QLabel* label, const QString& path);
