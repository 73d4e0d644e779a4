// The preset names (PresetName.txt, with its backup copy) as the start-up's restore pass and the wall
// window's PTZ dialog read them, and as the dialog writes them when the operator names or clears a preset.
// The input's pieces (see fuzzpieces.h) are the file and its copy, in that order; a file without a piece is
// not there. Whatever the file held, the names read are written and read back the same, by a fresh dialog
// and by the left bar that adds what it reads to what it holds; a name set is there after the next read,
// with every other name kept, and a name cleared is gone.
#include <cstdlib>

#include "VideoWall/presetnamefile.h"
#include "facetta/damagedstores.h"
#include "fuzzenv.h"
#include "fuzzpieces.h"
#include "qtalclientapp.h"

namespace {
using Names = QMap<QString, QMap<int, QString>>;

Names AllOf(const PresetNameFile& file, const QStringList& channels)
{
    Names names;
    for (const QString& channel : channels) {
        const QMap<int, QString> ofChannel = file.NamesOf(channel);
        if (!ofChannel.isEmpty())
            names.insert(channel, ofChannel);
    }
    return names;
}

// The channels of the file as the reader gives them back (it lists them only through NamesOf).
QStringList ChannelsOf(const Names& parsed)
{
    return parsed.keys();
}

Names ReadAgain(const QStringList& channels)
{
    PresetNameFile file(PresetNameFile::DialogFilePath());
    file.Load();
    return AllOf(file, channels);
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::Init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayList pieces = FuzzPieces::Split(data, size);
    FuzzEnv::WriteConfigAndCopy(QStringLiteral("PresetName.txt"), pieces);
    TalClientApp().RestoreConfigFiles();

    PresetNameFile dialog(PresetNameFile::DialogFilePath());
    dialog.Load();
    // Every channel the input could name: those the parse of any piece finds, and one it never names.
    QStringList channels;
    for (const QByteArray& piece : pieces)
        channels += ChannelsOf(PresetNameFile::Parse(piece));
    channels << QStringLiteral("4294967360$1$0$0");
    channels.removeDuplicates();
    const Names read = AllOf(dialog, channels);

    // Written as read, read back the same, by the dialog and by a left bar that already holds them.
    if (!dialog.Save() || ReadAgain(channels) != read)
        std::abort();
    PresetNameFile bar(PresetNameFile::DialogFilePath());
    bar.Load();
    bar.LoadAdding();
    if (AllOf(bar, channels) != read)
        std::abort();

    // The operator names a preset of the first channel, then clears another: each saved at once.
    const QString channel = channels.first();
    const int named = read.value(channel).isEmpty() ? 0 : (read.value(channel).lastKey() + 1) % 128;
    const QString name = QStringLiteral("Gate, north");
    dialog.SetName(channel, named, name);
    if (!dialog.Save())
        std::abort();
    Names expected = read;
    expected[channel][named] = name;
    if (ReadAgain(channels) != expected)
        std::abort();
    if (!read.value(channel).isEmpty()) {
        const int cleared = read.value(channel).firstKey();
        dialog.RemoveName(channel, cleared);
        if (!dialog.Save())
            std::abort();
        expected[channel].remove(cleared);
        if (expected[channel].isEmpty())
            expected.remove(channel);
        if (ReadAgain(channels) != expected)
            std::abort();
    }
    Facetta::DamagedStores::TakeNotes();
    FuzzEnv::ClearConfig();
    return 0;
}
