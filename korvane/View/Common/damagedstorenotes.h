#pragma once

class QWidget;

// Shows the operator, in one message box, every note the stores left since the last call about a damaged
// file they set aside (Facetta::DamagedStores); nothing when there is none. Start-up calls it once the
// stores are read; a page calls it after opening a store of its own. GUI thread only.
void ShowDamagedStoreNotes(QWidget* parent = nullptr);
