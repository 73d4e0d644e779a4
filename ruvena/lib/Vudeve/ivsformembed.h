#pragma once

class QWidget;

// Puts a form loaded from a form file into its host: the form goes into the host's layout (a vertical box
// when the host has none yet), with zero margins, and the host's on_<child>_<signal> slots are connected
// to the form's children. Call it once the form's children have been found, after every load.
void EmbedIvsForm(QWidget* host, QWidget* form);
