#include "nexa/foreignstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "facetta/damagedstores.h"
#include "wkl/dprintlog.h"

namespace Nexa {

bool SetAsideForeignStore(const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    const QString aside = Facetta::DamagedStores::SetAside(path);
    if (aside.isEmpty()) {
        WKL_ERROR("Store %s cannot be used and cannot be set aside", QFile::encodeName(path).constData());
        Facetta::DamagedStores::Note(QCoreApplication::translate(
            "Nexa", "The database %1 cannot be used by the client and could not be set aside. It was left as "
                    "it is, and nothing is saved to it until the file is mended or removed.")
                                         .arg(shown));
        return false;
    }
    // Its journals belong to it: left behind, they would be played into the new store.
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const QString side = path + QLatin1String(suffix);
        if (QFileInfo::exists(side) && !QFile::rename(side, aside + QLatin1String(suffix)) && !QFile::remove(side))
            WKL_ERROR("Journal %s of a set-aside store cannot be moved", QFile::encodeName(side).constData());
    }
    WKL_ERROR("Store %s cannot be used; set aside as %s, a new store is started",
              QFile::encodeName(path).constData(), QFile::encodeName(aside).constData());
    Facetta::DamagedStores::Note(QCoreApplication::translate(
        "Nexa", "The database %1 cannot be used by the client: it is damaged or belongs to another program. It "
                "was kept as %2, and a new empty database was started in its place.")
                                     .arg(shown, QDir::toNativeSeparators(aside)));
    return true;
}

} // namespace Nexa
