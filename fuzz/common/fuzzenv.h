#pragma once

#include <cstddef>
#include <cstdint>

#include <QByteArrayList>
#include <QString>

// What every fuzz target shares: a fresh configuration folder for the process, an application object, and
// the file each input is written to before the reader under test opens it.
namespace FuzzEnv {

// From LLVMFuzzerInitialize, once: a fresh folder (removed when the process ends) whose "config" sub-folder
// is KORVANE_CONFIG_DIR, offscreen and quiet, and the application object.
void Init(int* argc, char*** argv);
// As Init, with a widget application object, for readers that live in widgets.
void InitGui(int* argc, char*** argv);
QString ConfigDir();
// Writes the input whole to a file of that name outside the configuration folder; returns its path.
QString WriteInput(const QString& name, const uint8_t* data, size_t size);
// Writes the input whole to a file of that name in the configuration folder, where the client keeps its
// stores; returns its path.
QString WriteConfig(const QString& name, const uint8_t* data, size_t size);
// Writes a store of the configuration folder from the input's first piece and its backup copy from the
// second (see fuzzpieces.h); a file without a piece is not written.
void WriteConfigAndCopy(const QString& name, const QByteArrayList& pieces);
// Empties the fresh folder but for the inputs, so that no input sees what an earlier one left behind.
void ClearConfig();

} // namespace FuzzEnv
