// The window layout file (WinRecover.dat) as the start-up reads it.
#include "View/MainForm/qrecoversubwnd.h"
#include "fuzzenv.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    FuzzEnv::Init(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ReadWindowLayoutFile(FuzzEnv::WriteInput(QStringLiteral("WinRecover.dat"), data, size));
    ClearWindowLayout();
    return 0;
}
