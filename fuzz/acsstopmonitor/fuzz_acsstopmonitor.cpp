// The controllers whose real-time monitoring the ACS console stopped (AcsStopMonitor.txt, with its last good
// copy AcsStopMonitor.txt.bak), as the access-control module reads them when first asked. The input's pieces
// (see fuzzpieces.h) are the file and its copy, in that order; a file without a piece is not there. What a
// start took for stopped is what the next start takes for stopped: the module writes back what it kept of a
// damaged file, and the console's table lists each controller once.
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "facetta/damagedstores.h"
#include "fuzzenv.h"
#include "fuzzpieces.h"
#include "meridlogic/ilogicmodules.h"
#include "meridlogic/meridlogic.h"
#include "meridlogic/storefile.h"

namespace {
MeridLogic::IAccessControl* Access()
{
    return dynamic_cast<MeridLogic::IAccessControl*>(MeridLogic::MeridLogic::Instance()->GetLogicMdl(6));
}

// The console's table of one start of the library: the identifiers it lists, each checked as stopped.
std::set<std::string> StoppedOfOneStart()
{
    MeridLogic::MeridLogic::Instance()->Init(nullptr, "key");
    MeridLogic::IAccessControl* access = Access();
    if (!access)
        std::abort();
    access->SetDataPath(FuzzEnv::ConfigDir().toStdString(), std::string());
    int rows = -1;
    int columns = -1;
    const std::vector<std::vector<std::string>> table = access->GetStopMonitorTable(rows, columns);
    if (table.empty() || rows != int(table.size()) - 1 || columns != 3)
        std::abort();
    std::set<std::string> ids;
    for (size_t i = 1; i < table.size(); ++i) {
        if (table[i].size() != 3 || !ids.insert(table[i][1]).second)
            std::abort();
        if (!access->IsMonitorStopped(std::stoll(table[i][1])))
            std::abort();
    }
    MeridLogic::MeridLogic::UnInstance();
    return ids;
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
    const QString file = QStringLiteral("AcsStopMonitor.txt");
    const QString names[] = {file, MeridLogic::StoreFile::BackupPathOf(file)};
    for (int i = 0; i < pieces.size() && i < 2; ++i)
        FuzzEnv::WriteConfig(names[i], reinterpret_cast<const uint8_t*>(pieces.at(i).constData()),
                             size_t(pieces.at(i).size()));
    const std::set<std::string> first = StoppedOfOneStart();
    if (StoppedOfOneStart() != first)
        std::abort();
    Facetta::DamagedStores::TakeNotes();
    FuzzEnv::ClearConfig();
    return 0;
}
