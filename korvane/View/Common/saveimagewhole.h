#pragma once

class QImage;
class QString;

// Writes the picture to a file beside the target and puts it in the target's place, so that a failed save
// (no room, no right, a format no writer knows) leaves an existing file as it was. The format follows the
// target's suffix; quality -1 is the writer's default. False when nothing was written, with the writer's
// or the file system's reason in error when given.
bool SaveImageWhole(const QImage& picture, const QString& path, QString* error = nullptr, int quality = -1);
