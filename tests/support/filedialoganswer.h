#pragma once

#include <QString>

// The next file dialogs the client opens choose the path (empty: they are cancelled); other dialogs are
// rejected. Undone by LXGUI::LXModalHook::SetDialogAnswerer(nullptr).
void AnswerFileDialogs(const QString& path);
