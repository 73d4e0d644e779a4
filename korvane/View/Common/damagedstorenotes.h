#pragma once

class QWidget;

// Shows the operator, in one message box, every note the stores left since the last call about a damaged
// file they set aside (Facetta::DamagedStores); nothing when there is none. Start-up calls it once the
// stores are read; a page calls it after opening a store of its own. GUI thread only.
void ShowDamagedStoreNotes(QWidget* parent = nullptr);

// From now on a note that a store leaves later (one opened after start-up, on any thread) is shown when
// it is left: as soon as the GUI thread's event loop runs, in one box with the notes left until then, over
// the active window. Start-up calls it once it showed its own notes; StopShowingLateDamagedStoreNotes
// ends it before the client's objects go.
void ShowLateDamagedStoreNotes();
void StopShowingLateDamagedStoreNotes();
