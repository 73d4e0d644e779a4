#pragma once

#include <functional>

#include <QString>
#include <QStringList>

namespace Facetta {

// What became of the client's stores that could not be read: each store that sets a damaged file aside
// (and restores it from its backup copy or starts afresh) leaves one text here, and the client shows them
// to the operator: those of the start-up in one box once the stores are read, a later one when it is left
// (SetNoteListener). Texts may be left from any thread.
namespace DamagedStores {

// Moves a damaged file out of the way as "<path>.damaged-YYYYMMDD-hhmmss" (a number added when that name is
// taken), so that what it held is never overwritten. The new path, or an empty string when the file could
// not be moved (the caller must then not write over it).
QString SetAside(const QString& path);

// Leaves a text for the operator (already translated).
void Note(const QString& text);
// Leaves a note whose text is made (and translated) when the notes are taken, for a note that may be left
// before the translations are loaded. makeText may be called on another thread than the one leaving it.
void NoteWhenShown(std::function<QString()> makeText);

// For a fault met at every open of a file (a folder in its place): true the first time it is asked for the
// path in this run, so that the operator reads of it once. Safe from any thread.
bool FirstTimeTold(const QString& path);

// The texts left since the last call, in the order they were left; the list is emptied.
QStringList TakeNotes();

// Called after each note is left, on the thread that leaves it, so that a note left by a store opened
// after start-up showed its notes reaches the operator when it is left. One listener; an empty function
// takes it off.
void SetNoteListener(std::function<void()> listener);

} // namespace DamagedStores
} // namespace Facetta
