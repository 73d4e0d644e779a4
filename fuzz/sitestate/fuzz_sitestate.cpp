// The simulated site's own kept state (SimSite/site.state.xml, with its last good copy) as the site reads
// it when it starts a run: the number of the next card read at a reader that no controller holds. The
// input's pieces (see fuzzpieces.h) are the file, its copy, and the card numbers the site's controllers
// hold, one a line; a file without a piece is not there. Whatever the files held, a run gives numbers that
// were never given before and no controller holds, and the next run goes on past them.
#include <cstdlib>
#include <set>
#include <string>

#include <QDir>
#include <QFile>
#include <pugixml.hpp>

#include "facetta/damagedstores.h"
#include "facetta/vudevefun.h"
#include "fuzzenv.h"
#include "fuzzpieces.h"
#include "sim/simdevicestate.h"
#include "sim/simunknowncards.h"

namespace {
const unsigned long long kMostCounter = 1ULL << 48;

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::abort();
}

// The counter of a number the site gives: "E1" and at least six capital hexadecimal digits.
unsigned long long CounterOf(const std::string& number)
{
    if (number.size() < 8 || number.compare(0, 2, "E1") != 0
        || number.find_first_not_of("0123456789ABCDEF", 2) != std::string::npos)
        std::abort();
    return std::stoull(number.substr(2), nullptr, 16);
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
    QDir().mkpath(Sim::DeviceStateStore::Folder());
    const QString path = Sim::DeviceStateStore::SiteFile();
    const QString files[] = {path, Facetta::VudeveFun::BackupPathOf(path)};
    for (int i = 0; i < 2 && i < pieces.size(); ++i)
        Write(files[i], pieces.at(i));
    std::set<std::string> held;
    if (pieces.size() > 2) {
        for (const QByteArray& line : pieces.at(2).split('\n'))
            held.insert(line.toStdString());
    }
    const auto holds = [&held](const std::string& number) { return held.count(number) != 0; };

    unsigned long long last = 0;
    bool any = false;
    for (int run = 0; run < 2; ++run) {
        Sim::UnknownCards cards(holds);
        cards.Restart();
        for (int i = 0; i < 3; ++i) {
            const std::string number = cards.Next();
            const unsigned long long counter = CounterOf(number);
            if (holds(number) || (any && counter <= last))
                std::abort();
            last = counter;
            any = true;
        }
        // A count past 2^48 is one no site reaches: only a damaged file starts a run near it, and the site
        // takes such a kept number as damage, starting over.
        if (last >= kMostCounter)
            any = false;
        // What the run kept is a whole state file.
        QFile kept(path);
        pugi::xml_document document;
        if (!kept.open(QIODevice::ReadOnly) || !Sim::DeviceStateStore::Parse(kept.readAll(), &document))
            std::abort();
    }
    Facetta::DamagedStores::TakeNotes();
    FuzzEnv::ClearConfig();
    return 0;
}
