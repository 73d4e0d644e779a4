// ShowChannl.xml (each device's choice of which of its channels the trees show), as a backup puts it in the
// configuration folder and the client's start reads it, then written back as a change of the choice writes
// it. Whatever the file holds, the written file reads back as the same choices.
#include <cstdlib>

#include <QMap>

#include "RealPlayCtrl/showchannelmodemap.h"
#include "fuzzenv.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::Init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzEnv::ClearConfig();
    FuzzEnv::WriteConfig(QStringLiteral("ShowChannl.xml"), data, size);
    ShowChannelModeMap& map = ShowChannelModeMap::Instance();
    if (map.LoadShowChannelModes() != 0)
        return 0;
    const QMap<qint64, int> read = map.GetShowChannelModes();
    if (!map.SaveShowChannelModes())
        abort();
    // A read clears the map first, so what the second read holds came from the written file alone.
    if (map.LoadShowChannelModes() != 0 || map.GetShowChannelModes() != read)
        abort();
    return 0;
}
